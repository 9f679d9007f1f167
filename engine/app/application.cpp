#include "engine/app/application.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/ad_overlay.h"
#include "engine/render/renderer.h"
#include "engine/resources/font_library.h"
#include "engine/resources/picture_library.h"
#include "engine/ui/button_list.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {
namespace {

Application* g_app = nullptr;
// Longest sleep of an idle window: work that nothing schedules is noticed at least this often.
constexpr double kIdleTick = 0.05;
volatile std::sig_atomic_t g_signalled = 0;

// SDL's own SIGINT/SIGTERM handlers, when it installed them: they make a window's event wait return
// at once with a quit event, where ours alone would leave it asleep until its timeout.
using SignalHandler = void (*)(int);
SignalHandler g_sdlOnInt = nullptr, g_sdlOnTerm = nullptr;

void OnSignal(int sig) {
  g_signalled = 1;
  // SDL takes only SIGINT and SIGTERM; a SIGHUP is passed to it as a SIGTERM, so that it wakes an
  // idle window's wait just the same.
  const int passed = sig == SIGINT ? SIGINT : SIGTERM;
  if (const SignalHandler sdl = passed == SIGINT ? g_sdlOnInt : g_sdlOnTerm) {
    sdl(passed);
    std::signal(passed, OnSignal);  // SDL's handler puts itself back in place
  }
}

// The rest of a busy frame, as SDL_Delay, but a stop request ends it at once: a signal interrupts
// both the event wait and the sleep, and the window's close is a quit event in the wait.
void RestOfFrame(Uint32 ms) {
  const Uint64 end = SDL_GetTicks64() + ms;
  const auto quitQueued = [] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0; };
  Uint64 now = SDL_GetTicks64();
  if (now < end && !g_signalled && SDL_WaitEventTimeout(nullptr, static_cast<int>(end - now)) == 0) return;
  // Some other event came (it is handled next frame, as it would have been): the rest is slept.
  while (!g_signalled && !quitQueued() && (now = SDL_GetTicks64()) < end) {
    const Uint64 left = end - now;
    timespec rest{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000L};
    nanosleep(&rest, nullptr);
  }
}

// Puts ours in place of the handler found; keeps the one found when it is SDL's (a second window
// of the same process finds ours and keeps what the first found).
void HandleSignal(int sig, SignalHandler& sdl) {
  const SignalHandler previous = std::signal(sig, OnSignal);
  if (previous == OnSignal) return;
  sdl = previous == SIG_DFL || previous == SIG_IGN || previous == SIG_ERR ? nullptr : previous;
}

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "quorvane").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "quorvane").string();
  return (fs::temp_directory_path() / "quorvane").string();
}

}  // namespace

Application::Application(AppOptions options) : onScreenResized(screen_.onResized), options_(std::move(options)) {
  g_app = this;
  if (options_.automation) drivenClock_ = std::make_unique<TimeSource::Driver>();
  dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  assetDir_ = options_.assetDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) Log::Error("cannot create the data folder " + dataDir_ + ": " + ec.message());
  // Taken before anything in the folder is opened: a second copy must not even read the store,
  // let alone move a file aside. A folder that cannot be opened to lock cannot hold a store either;
  // the game then plays without saving and says so.
  instanceLock_ = std::make_unique<InstanceLock>(dataDir_);
  if (instanceLock_->GetResult() == InstanceLock::Result::HeldElsewhere) {
    anotherInstance_ = true;
    prefs_ = PreferenceStore::InMemory(instanceLock_->Error());
  } else {
    if (instanceLock_->GetResult() == InstanceLock::Result::Unusable) Log::Warning(instanceLock_->Error());
    prefs_ = std::make_unique<PreferenceStore>(std::filesystem::path(dataDir_) / "prefs.sqlite");
    // What the game writes while it builds and shows its first frame is stored in one commit
    // after that frame (Step), not one disk flush per value before it.
    prefs_->HoldWrites();
  }

  if (options_.seed)
    Random::Seed(*options_.seed);
  else if (options_.headless)
    Random::Seed(1);
  else
    Random::Seed(std::random_device{}());

  if (options_.dpi > 0) screen_.SetDpi(options_.dpi);
  screen_.Start(options_.InitialScreenWidth(), options_.InitialScreenHeight());
  if (const std::optional<SafeAreaRect> given = options_.safeArea.empty() ? std::nullopt : ParseSafeArea(options_.safeArea))
    screen_.SetGivenSafeArea(RectF{given->x, given->y, given->width, given->height});
  screen_.Publish();
  PictureLibrary::SetApplicationAssetDir(assetDir_);
  scene_ = std::make_unique<Scene>();
  RegisterAutomationCommands();
}

Application::~Application() {
  Shutdown();
  scene_.reset();  // the renderer and its textures go with the scene's systems
  FontLibrary::Clear();
  PictureLibrary::Clear();
  if (libsStarted_) {
    TTF_Quit();
    IMG_Quit();
  }
  PictureLibrary::SetApplicationAssetDir("");
  screen_.SetWindow(nullptr);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
  if (g_app == this) g_app = nullptr;
}

Application* Application::Instance() { return g_app; }

void Application::FitWindowToDesktop(int& width, int& height, int usableWidth, int usableHeight) {
  if (width <= 0 || height <= 0) return;
  if (usableWidth > 0 && usableHeight > 0) {
    const double shrink = std::min({1.0, static_cast<double>(usableWidth) / width,
                                    static_cast<double>(usableHeight) / height});
    width = static_cast<int>(std::floor(width * shrink));
    height = static_cast<int>(std::floor(height * shrink));
  }
  width = std::max(width, kMinWindowWidth);
  height = std::max(height, kMinWindowHeight);
}

void Application::ScreenForDrawable(int& width, int& height) {
  if (width <= 0 || height <= 0) return;
  const double grow = std::max({1.0, static_cast<double>(kMinWindowWidth) / width,
                                static_cast<double>(kMinWindowHeight) / height});
  if (grow == 1.0) return;
  width = std::max(kMinWindowWidth, static_cast<int>(std::lround(width * grow)));
  height = std::max(kMinWindowHeight, static_cast<int>(std::lround(height * grow)));
}

void Application::KeepWindowAtMinimum() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  if (w >= kMinWindowWidth && h >= kMinWindowHeight) {
    refusedWidth_ = refusedHeight_ = 0;
    return;
  }
  // The minimum size given to SDL is only a hint to a window manager; without one (or with one
  // that ignores it) the window can be made any size, so it is put back here.
  if (w == refusedWidth_ && h == refusedHeight_) return;
  refusedWidth_ = w;
  refusedHeight_ = h;
  SDL_SetWindowSize(window_, std::max(w, kMinWindowWidth), std::max(h, kMinWindowHeight));
}

void Application::FollowDrawable() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  ScreenForDrawable(w, h);
  SetScreenSize(w, h);
}

bool Application::Open(std::string& error) {
  if (anotherInstance_) {
    error = instanceLock_->Error();
    return false;
  }
  if (options_.headless) {
    // Headless: offscreen video, no sound device. Set before SDL starts so it takes effect.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  const auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
  if (!options_.headless && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "cannot open a window (no display found); run with --headless to play without a display";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() +
            "); run with --headless to play without a display";
    return false;
  }
  sdlStarted_ = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (!options_.headless) {
    // Without a display SDL may fall back to a driver that draws nowhere; that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
      error = "cannot open a window (no display found); run with --headless to play without a display";
      return false;
    }
    // The window opens inside the desktop: its usable area (without panels), less room for the
    // window's own frame and title bar.
    constexpr int kFrameRoom = 48;
    int openWidth = screen_.Width(), openHeight = screen_.Height();
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
      FitWindowToDesktop(openWidth, openHeight, usable.w - kFrameRoom, usable.h - kFrameRoom);
    else
      FitWindowToDesktop(openWidth, openHeight, 0, 0);
    window_ = SDL_CreateWindow("Quorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, openWidth, openHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("cannot open a window (") + SDL_GetError() +
              "); run with --headless to play without a display";
      return false;
    }
    screen_.SetWindow(window_);
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    FollowDrawable();
    float ddpi = 0;
    if (options_.dpi <= 0 && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0)
      screen_.SetDpi(ddpi);
  }
  if (!AddSystems(error)) return false;
  // A stop asked by the system, by Ctrl-C or by the closed terminal ends the run through Quit.
  HandleSignal(SIGINT, g_sdlOnInt);
  HandleSignal(SIGTERM, g_sdlOnTerm);
  std::signal(SIGHUP, OnSignal);
  return true;
}

bool Application::AddSystems(std::string& error) {
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  libsStarted_ = true;
  std::unique_ptr<Renderer> renderer =
      window_ ? Renderer::ForWindow(window_, error) : Renderer::Offscreen(screen_.Width(), screen_.Height(), error);
  if (!renderer) return false;
  renderer->SetDrawOnDemand(!window_);
  if (window_) FollowDrawable();
  input_ = scene_->AddSystem(std::make_unique<InputSystem>());
  adOverlay_ = scene_->AddSystem(std::make_unique<AdOverlay>());
  if (!scene_->GetSystem<LayoutRebuilder>()) scene_->AddSystem(std::make_unique<LayoutRebuilder>());
  renderer_ = scene_->AddSystem(std::move(renderer));
  AddEventHandler([this](const SDL_Event& e) { input_->HandleEvent(e); });
  return true;
}

void Application::SetScreenSize(int w, int h) { screen_.SetSize(w, h); }

void Application::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_->SendAppPause(paused);
}

void Application::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
  eventHandlers_.push_back(std::move(handler));
}

void Application::Quit() {
  quitRequested_ = true;
  // An automation session ends with the game: the command being handled is the last answered.
  automation_.RequestQuit();
}

bool Application::StopAsked() {
  // A request that came during the frame or its rest (a signal, or the window's close already
  // queued) ends the run before another frame.
  if (g_signalled || (sdlStarted_ && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0)) Quit();
  return quitRequested_;
}

void Application::PumpEvents() {
  if (!sdlStarted_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) Quit();
    if (e.type == SDL_WINDOWEVENT && window_) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          KeepWindowAtMinimum();
          FollowDrawable();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          // The window lost its picture: the frame is sent again whole (its tiles are as drawn).
          if (renderer_) renderer_->ShowWholeFrameAgain();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(false);
          break;
        default:
          break;
      }
    }
    for (auto& h : eventHandlers_) Scene::Guarded("event handler", [&] { h(e); });
  }
  if (g_signalled) Quit();
}

void Application::Step(double dt) {
  if (drivenClock_) drivenClock_->Advance(dt);
  PumpEvents();
  scene_->RunFrame(dt);
  prefs_->ReleaseWrites();
}

int Application::Run() {
  if (options_.automation) {
    // A driver may act (and kill the game) before any frame: nothing it sees is held back.
    prefs_->ReleaseWrites();
    // Answers go to stdout, logs to stderr; time moves only on "advance".
    automation_.Serve(std::cin, std::cout);
  } else if (options_.headless) {
    for (long long frame = 0; !quitRequested_ && (options_.frames < 0 || frame < options_.frames); ++frame) {
      Step(kHeadlessStep);
      if (options_.frames < 0) SDL_Delay(static_cast<Uint32>(1000 * kHeadlessStep));
    }
  } else {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!StopAsked()) {
      const Uint64 now = SDL_GetPerformanceCounter();
      double dt = static_cast<double>(now - last) / freq;
      last = now;
      if (dt > 0.1) dt = 0.1;  // a stall (window drag, breakpoint) must not fast-forward the game
      Step(paused_ ? 0.0 : dt);
      if (StopAsked()) break;  // not one more sleep before the quit path
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
      const double frameTime = targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0;
      if (!scene_->FrameChanged()) {
        // Nothing new on screen: sleep until input, the next due work or the idle tick, whichever
        // comes first. The tick bounds how late every-frame work that is scheduled nowhere (the
        // main-thread queue, a countdown's caption) is noticed.
        const double work = paused_ ? kIdleTick : scene_->SecondsToNextWork();
        const double wait = std::max(frameTime - spent, std::min(kIdleTick, work));
        if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
      } else if (spent < frameTime) {
        RestOfFrame(static_cast<Uint32>((frameTime - spent) * 1000.0));
      }
    }
  }
  Shutdown();
  return 0;
}

void Application::Shutdown() {
  if (shutDown_ || !scene_) return;
  shutDown_ = true;
  onQuit.Raise();
  scene_->DestroyAll();
}

void Application::RegisterAutomationCommands() {
  automation_.AddStateField("time", [this] { return scene_->GetClock().Time(); });
  automation_.RegisterCommand("advance", [this](const nlohmann::json& r) -> nlohmann::json {
    const double seconds = AutomationServer::NumberField(r, "seconds", 0, AutomationServer::kMaxAdvanceSeconds);
    const auto frames = static_cast<long long>(std::llround(seconds / kHeadlessStep));
    for (long long i = 0; i < frames && !quitRequested_; ++i) Step(kHeadlessStep);
    nlohmann::json answer = {{"ok", true}, {"time", scene_->GetClock().Time()}};
    if (quitRequested_) answer["quit"] = true;  // the game quit during these frames
    return answer;
  });
  automation_.RegisterCommand("state", [this](const nlohmann::json&) { return automation_.State(); });
  automation_.AddStateField("buttons", [this] {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& b : ListButtons(scene_->Root(), screen_.Width(), screen_.Height()))
      list.push_back({{"path", b.path}, {"label", b.label}, {"x", b.screen.x}, {"y", b.screen.y},
                      {"w", b.screen.width}, {"h", b.screen.height}, {"interactable", b.interactable}});
    return list;
  });
  // The texts on the screen and their drawn size, apart from the state: it is only for looking.
  automation_.RegisterCommand("texts", [this](const nlohmann::json&) -> nlohmann::json {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& t : ListTexts(scene_->Root(), screen_.Width(), screen_.Height()))
      list.push_back({{"path", t.path}, {"text", t.text}, {"pixels", t.pixelSize}, {"x", t.screen.x},
                      {"y", t.screen.y}, {"w", t.screen.width}, {"h", t.screen.height}});
    return {{"ok", true}, {"texts", list}};
  });
  automation_.AddStateField("paused", [this] { return paused_; });
  automation_.AddStateField("store", [this] {
    const char* status = "ok";
    switch (prefs_->GetStatus()) {
      case PreferenceStore::Status::Ok: break;
      case PreferenceStore::Status::WritesFailing: status = "writesFailing"; break;
      case PreferenceStore::Status::Unavailable: status = "unavailable"; break;
    }
    return nlohmann::json{{"status", status},
                          {"pendingWrites", prefs_->HasPendingWrites()},
                          {"movedAside", prefs_->MovedAsideTo().string()}};
  });
  automation_.AddStateField("screenSize", [this] { return nlohmann::json{{"w", screen_.Width()}, {"h", screen_.Height()}}; });
  automation_.AddStateField("adOverlay", [this] { return adOverlay_ && adOverlay_->Showing(); });
  // Taps and keys go through the same input path as the mouse and keyboard, in the next frame.
  automation_.RegisterCommand("tap", [this](const nlohmann::json& r) -> nlohmann::json {
    if (!r.contains("x") || !r.contains("y") || !r["x"].is_number() || !r["y"].is_number())
      throw std::invalid_argument("tap needs \"x\" and \"y\": numbers (screen pixels, origin top left)");
    if (!input_) throw std::invalid_argument("no input: the application is not open");
    // A player can only touch the screen; a point off it would reach objects laid out off-screen.
    const double x = r["x"].get<double>(), y = r["y"].get<double>();
    if (!(x >= 0 && y >= 0 && x < screen_.Width() && y < screen_.Height()))
      throw std::invalid_argument("tap at (" + r["x"].dump() + ", " + r["y"].dump() + ") is outside the " +
                                  std::to_string(screen_.Width()) + "x" + std::to_string(screen_.Height()) + " screen");
    const Vec2 world{static_cast<float>(x), static_cast<float>(screen_.Height() - y)};
    input_->QueuePointerDown(world);
    input_->QueuePointerUp(world);
    return {{"ok", true}};
  });
  // A headless screen changes size the way a resized window does (a window is resized by its
  // user, not by automation).
  automation_.RegisterCommand("resize", [this](const nlohmann::json& r) -> nlohmann::json {
    if (window_) throw std::invalid_argument("resize works in headless runs only");
    // Checked as read: a width past the int range must not wrap into an accepted one.
    const auto w = AutomationServer::IntegerField(r, "w", kMinWindowWidth, 16384);
    const auto h = AutomationServer::IntegerField(r, "h", kMinWindowHeight, 16384);
    SetScreenSize(static_cast<int>(w), static_cast<int>(h));
    return {{"ok", true}, {"w", screen_.Width()}, {"h", screen_.Height()}};
  });
  automation_.RegisterCommand("key", [this](const nlohmann::json& r) -> nlohmann::json {
    if (!r.contains("key") || !r["key"].is_string()) throw std::invalid_argument("key needs \"key\": a string");
    if (!input_) throw std::invalid_argument("no input: the application is not open");
    const std::string name = r["key"].get<std::string>();
    SDL_Keycode key = name == "back" ? InputSystem::kBackKey : SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) throw std::invalid_argument("unknown key: " + name);
    input_->QueueKeyDown(key);
    input_->QueueKeyUp(key);
    return {{"ok", true}};
  });
  automation_.RegisterCommand("screenshot", [this](const nlohmann::json& r) -> nlohmann::json {
    const std::string path = AutomationServer::PathField(r, "path");
    if (!renderer_) throw std::invalid_argument("no renderer: the application is not open");
    // Draws the scene as it stands (time does not move) and answers once the file is written.
    renderer_->DrawScene(*scene_);
    std::string error;
    if (!renderer_->SaveFrame(path, error)) throw std::invalid_argument(error);
    return {{"ok", true}, {"path", path}, {"width", renderer_->Width()}, {"height", renderer_->Height()}};
  });
  automation_.RegisterCommand("pause", [this](const nlohmann::json& r) -> nlohmann::json {
    if (!r.contains("paused") || !r["paused"].is_boolean()) throw std::invalid_argument("pause needs \"paused\": true or false");
    SetPaused(r["paused"].get<bool>());
    return {{"ok", true}, {"paused", paused_}};
  });
  automation_.RegisterCommand("quit", [this](const nlohmann::json&) -> nlohmann::json {
    Quit();
    return {{"ok", true}};
  });
}

}  // namespace engine
