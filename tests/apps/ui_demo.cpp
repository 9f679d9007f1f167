// A small application on the UI runtime for end-to-end tests: a canvas with a few buttons (one
// behind a non-interactable group), a scroll list and a button that shows a video advert in the
// overlay. It takes the game's options; its "demo" state field reports what happened.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/input/input_system.h"
#include "engine/platform/ad_overlay.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"

// Last: the X headers it brings define macros (None, Status) that the headers above use as names.
#include <SDL2/SDL_syswm.h>

namespace {

using namespace engine;

struct DemoState {
  int playClicks = 0, lockedClicks = 0, rowClicks = 0, backs = 0, pauses = 0, resumes = 0;
  std::vector<bool> adResults;
};

// Counts back-key presses and pause notifications.
class Watcher : public Component {
 public:
  explicit Watcher(DemoState& s) : s_(s) {}

 protected:
  void OnFrame() override {
    if (auto* in = InputSystem::Current(); in && in->BackWentDown()) ++s_.backs;
  }
  void OnAppPause(bool paused) override { ++(paused ? s_.pauses : s_.resumes); }

 private:
  DemoState& s_;
};

SceneObject& MakeButton(SceneObject& parent, const char* name, const char* label, Vec2 pos, Color color) {
  SceneObject& b = parent.CreateChild(name);
  b.Rect().SetSizeDelta({400, 200});
  b.Rect().SetAnchoredPosition(pos);
  b.AddComponent<Image>()->SetColor(color);
  b.AddComponent<Button>();
  SceneObject& l = b.CreateChild("Label");
  l.Rect().Stretch();
  auto* t = l.AddComponent<Text>();
  t->SetText(label);
  t->SetFontSize(60);
  t->SetColor(Color::Black());
  return b;
}

void Build(Application& app, DemoState& st) {
  Scene& scene = app.GetScene();
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<Watcher>(st);
  SceneObject& bg = canvas.CreateChild("Background");
  bg.Rect().Stretch();
  bg.AddComponent<Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});

  SceneObject& menu = canvas.CreateChild("Menu");
  menu.Rect().Stretch();
  MakeButton(menu, "Play", "Play", {0, 300}, {0, 1, 0, 1}).GetComponent<Button>()->onClick.Add([&st] { ++st.playClicks; });
  SceneObject& lockedPanel = menu.CreateChild("LockedPanel");
  lockedPanel.Rect().Stretch();
  lockedPanel.AddComponent<VisibilityGroup>()->SetInteractable(false);
  MakeButton(lockedPanel, "Locked", "Locked", {0, 0}, {0.5f, 0.5f, 0.5f, 1})
      .GetComponent<Button>()
      ->onClick.Add([&st] { ++st.lockedClicks; });
  MakeButton(menu, "ShowAd", "Video", {0, -300}, {1, 0.8f, 0, 1}).GetComponent<Button>()->onClick.Add([&app, &st] {
    app.Ads()->Presenter()->PresentAd(AdFormat::RewardedVideo, "demo-video",
                                      [&st](bool watched) { st.adResults.push_back(watched); });
  });

  // A scroll list of rows at the bottom of the screen.
  SceneObject& view = canvas.CreateChild("List");
  view.Rect().SetAnchors({0, 0}, {1, 0});
  view.Rect().SetPivot({0.5f, 0});
  view.Rect().SetSizeDelta({0, 500});
  view.AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.2f, 1});
  SceneObject& content = view.CreateChild("Content");
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({0, 0});
  auto* group = content.AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(10);
  group->SetControlChildSize(true, false);
  content.AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 8; ++i) {
    SceneObject& row = content.CreateChild("Row" + std::to_string(i));
    row.Rect().SetSizeDelta({0, 150});
    row.AddComponent<Image>()->SetColor({0.8f, 0.8f, 0.8f, 1});
    row.AddComponent<Button>()->onClick.Add([&st] { ++st.rowClicks; });
  }
  view.AddComponent<ScrollView>()->SetContent(&content);
  LayoutRebuilder::RebuildNow(content);

  app.Automation().AddStateField("demo", [&st] {
    return nlohmann::json{{"playClicks", st.playClicks}, {"lockedClicks", st.lockedClicks},
                          {"rowClicks", st.rowClicks},   {"backs", st.backs},
                          {"pauses", st.pauses},         {"resumes", st.resumes},
                          {"adResults", st.adResults}};
  });
  // Test-only: resize the window from the script (a window manager would do it for a player).
  app.Automation().RegisterCommand("window_size", [&app](const nlohmann::json& r) -> nlohmann::json {
    if (!app.Window()) throw std::invalid_argument("no window");
    SDL_SetWindowSize(app.Window(), r.value("w", 400), r.value("h", 700));
    return {{"ok", true}};
  });
  // Test-only: resize the X window behind SDL's back, as a window system without a window manager
  // lets any client do; SDL's own minimum size is not asked.
  app.Automation().RegisterCommand("x_window_size", [&app](const nlohmann::json& r) -> nlohmann::json {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!app.Window() || !SDL_GetWindowWMInfo(app.Window(), &info) || info.subsystem != SDL_SYSWM_X11)
      throw std::invalid_argument("no X window");
    XResizeWindow(info.info.x11.display, info.info.x11.window, r.value("w", 400u), r.value("h", 700u));
    XSync(info.info.x11.display, False);
    return {{"ok", true}};
  });
  // Test-only: a window event as the window system would send it (handled in the next frame).
  app.Automation().RegisterCommand("window_event", [&app](const nlohmann::json& r) -> nlohmann::json {
    if (!app.Window()) throw std::invalid_argument("no window");
    const std::string name = r.value("event", "");
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(app.Window());
    if (name == "minimized") e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    else if (name == "restored") e.window.event = SDL_WINDOWEVENT_RESTORED;
    else if (name == "focus_lost") e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    else if (name == "focus_gained") e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    else throw std::invalid_argument("unknown window event: " + name);
    SDL_PushEvent(&e);
    return {{"ok", true}};
  });
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  if (auto error = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
    std::fprintf(stderr, "ui_demo: %s\n", error->c_str());
    return 2;
  }
  Application app(options);
  std::string error;
  if (!app.Open(error)) {
    std::fprintf(stderr, "ui_demo: %s\n", error.c_str());
    return 1;
  }
  DemoState state;
  Build(app, state);
  return app.Run();
}
