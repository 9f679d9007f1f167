#include "game/app/scene_widgets.h"
#include "game/app/screens_builder.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/particle_effect.h"
#include "engine/math/curve.h"
#include "engine/platform/application.h"
#include "engine/platform/automation.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "game/app/extras_builder.h"
#include "game/core/daily_challenge.h"
#include "game/core/game_manager.h"
#include "game/presentation/animation/button_click_effect.h"
#include "game/presentation/popups/daily_gift_popup.h"
#include "game/presentation/popups/extra_word_item.h"
#include "game/presentation/popups/extra_word_popup.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/setting_popup.h"
#include "game/presentation/popups/win_popup.h"
#include "game/presentation/screens/cell_grid.h"
#include "game/presentation/screens/game_screen_obj.h"
#include "game/presentation/screens/level_item.h"
#include "game/presentation/screens/levels_screen_obj.h"
#include "game/presentation/screens/menu_screen_obj.h"
#include "game/presentation/screens/pack_item.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/screens/theme_item.h"
#include "game/presentation/screens/theme_screen_obj.h"
#include "game/presentation/sound/sound_button.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kInk = Color::FromRgb(0x3A2A1A);
constexpr Color kCream = Color::FromRgb(0xFFF6E0);
constexpr Color kDim = Color::FromRgb(0x000000, 0.6f);

constexpr const char* kThemesScreenId = "themes";
constexpr float kHeaderHeight = 250;
constexpr float kFade = 0.25f;

// --- small widgets

using widgets::TopAnchored;

SceneObject& Centered(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
  SceneObject& o = parent.CreateChild(name);
  o.Rect().SetAnchoredPosition(at);
  o.Rect().SetSizeDelta(size);
  return o;
}

SceneObject& Stretched(SceneObject& parent, const std::string& name, float inset = 0) {
  SceneObject& o = parent.CreateChild(name);
  o.Rect().Stretch({inset, inset}, {-inset, -inset});
  return o;
}

engine::Image* AddImage(SceneObject& o, const std::string& picture, float border = 0, bool hits = false) {
  auto* image = widgets::AddImage(o, picture);
  if (border > 0) image->SetSlicedBorders({border, border, border, border});
  image->SetRaycastTarget(hits);
  return image;
}

engine::Text* AddText(SceneObject& o, const std::string& s, int size, Color color, bool bold = true) {
  return widgets::AddText(o, s, size, color, bold, 14);
}

engine::Text* Label(SceneObject& parent, const std::string& name, const std::string& s, int size, Color color,
                    bool bold = true, float inset = 0) {
  return AddText(Stretched(parent, name, inset), s, size, color, bold);
}

// A 9-slice button with a label, the click sound and the punch.
engine::Button* AddButton(SceneObject& o, const std::string& picture, const std::string& label, int fontSize,
                          std::function<void()> onClick) {
  AddImage(o, picture, 52, true);
  auto* button = o.AddComponent<engine::Button>();
  button->SetPressTint(Color::FromRgb(0xDDDDDD));
  o.AddComponent<SoundButton>();
  auto* punch = o.AddComponent<ButtonClickEffect>();
  button->onClick.Add([punch, onClick = std::move(onClick)] {
    punch->ClickEffect();
    if (onClick) onClick();
  });
  if (!label.empty()) Label(o, "Label", label, fontSize, Color::White(), true, 14);
  return button;
}

// A square icon button; `label` names it for automation and accessibility but is drawn small
// under the icon only when `caption` is set.
engine::Button* IconButton(SceneObject& o, const std::string& back, const std::string& icon, const std::string& label,
                           std::function<void()> onClick) {
  engine::Button* button = AddButton(o, back, "", 0, std::move(onClick));
  AddImage(Stretched(o, "Icon", 20), icon)->SetPreserveAspect(true);
  // The label is kept for automation and screen readers, drawn transparent.
  AddText(Stretched(o, "Label"), label, 10, Color::Clear());
  return button;
}

// The bar pictures are capsules 40 high: sliced only across, so any bar height keeps round ends.
engine::Image* ProgressBar(SceneObject& o) {
  AddImage(o, "progress_back")->SetSlicedBorders({20, 0, 20, 0});
  engine::Image* fill = AddImage(Stretched(o, "Fill", 4), "progress_fill");
  fill->SetSlicedBorders({20, 0, 20, 0});
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  return fill;
}

ScreenObj::TransitionInfo& Fade(ScreenObj::TransitionInfo& t) {
  t.animate = true;
  t.animationType = ScreenObj::TransitionInfo::Type::Fade;
  t.animationDuration = kFade;
  t.animationStyle = UIAnimation::Style::EaseOut;
  return t;
}

void SetTransitions(ScreenObj& screen) {
  Fade(screen.showTransition);
  Fade(screen.hideTransition);
}

// The area of a screen below the header band.
SceneObject& Body(SceneObject& screen) {
  SceneObject& body = screen.CreateChild("Body");
  body.Rect().Stretch({0, 0}, {0, -kHeaderHeight});
  return body;
}

ScreenObjManager* Screens() { return ScreenObjManager::Instance(); }

void ShowScreen(const std::string& id) {
  if (ScreenObjManager* screens = Screens()) screens->Show(id);
}

// The screens' back button: one step back, or the menu when there is nothing to go back to.
void GoBack() {
  ScreenObjManager* screens = Screens();
  if (!screens) return;
  if (!screens->BackStack().empty()) screens->Back(screens->BackStack().back());
  else screens->Show(ScreenObjManager::kMenuScreenId);
}

void BackButton(SceneObject& screen) {
  SceneObject& back = TopAnchored(screen, "BackButton", {-440, -90}, {120, 120});
  IconButton(back, "button_blue", "icon_back", "Back", GoBack);
}

// --- screens

MenuScreenObj* BuildMenu(SceneObject& root, engine::PreferenceStore* prefs) {
  SceneObject& obj = Stretched(root, "MenuScreen");
  auto* menu = obj.AddComponent<MenuScreenObj>();
  menu->id = ScreenObjManager::kMenuScreenId;
  SetTransitions(*menu);
  SceneObject& body = Body(obj);

  // A soft shadow keeps the title readable over bright themes.
  SceneObject& shadow = TopAnchored(body, "TitleShadow", {6, -138}, {900, 180});
  AddText(shadow, "QUORVANE", 140, Color::FromRgb(0x1A2A4A, 0.45f));
  SceneObject& title = TopAnchored(body, "Title", {0, -130}, {900, 180});
  AddText(title, "QUORVANE", 140, kCream);
  SceneObject& tagline = TopAnchored(body, "Tagline", {0, -250}, {900, 60});
  AddText(tagline, "pieces of words, falling into place", 40, kCream, true);

  SceneObject& score = TopAnchored(body, "Score", {0, -380}, {520, 130});
  AddImage(score, "panel_dark", 44);
  Label(score, "Caption", "SCORE", 30, kCream, false, 10)->SetAlignment(engine::Alignment::UpperCenter);
  SceneObject& scoreValue = Stretched(score, "Value", 0);
  scoreValue.Rect().Stretch({20, 8}, {-20, -40});
  menu->ScoreText = AddText(scoreValue, "0", 64, kCream);

  struct Entry {
    const char* name;
    const char* picture;
    const char* label;
    Vec2 size;
    std::function<void()> onClick;
  };
  engine::Handle<MenuScreenObj> self(menu);
  const std::vector<Entry> entries = {
      {"PlayButton", "button_green", "PLAY", {620, 190}, [self] {
         if (self) self->OnEventPlay();
       }},
      {"DailyButton", "button_orange", DailyChallenge::kOpenCaption, {520, 140}, nullptr},
      {"LevelsButton", "button_blue", "LEVELS", {520, 140}, [] { ShowScreen(ScreenObjManager::kLevelsScreenId); }},
      {"ThemesButton", "button_blue", "THEMES", {520, 140}, [] { ShowScreen(kThemesScreenId); }},
      {"FreeCoinsButton", "button_orange", "FREE COINS", {520, 140}, [] {
         if (GameManager::instance) GameManager::instance->OnEventShowAwardVideoPopup();
       }},
      {"SettingsButton", "button_blue", "SETTINGS", {520, 140}, [] { PopupManager::Show("setting"); }},
  };
  float y = -560;
  for (const Entry& e : entries) {
    SceneObject& b = TopAnchored(body, e.name, {0, y - e.size.y / 2}, e.size);
    AddButton(b, e.picture, e.label, e.size.y > 150 ? 80 : 54, e.onClick);
    // The daily button stays out of the staggered entrance, so the others keep their timing.
    if (e.onClick) menu->_groupButton.push_back(&b);
    y -= e.size.y + 30;
  }
  if (SceneObject* daily = body.Find("DailyButton")) AttachDailyChallenge(*daily, prefs);
  return menu;
}

GameScreenObj* BuildGameScreen(SceneObject& playScreen) {
  auto* screen = playScreen.AddComponent<GameScreenObj>();
  screen->id = ScreenObjManager::kGameScreenId;
  SetTransitions(*screen);
  SceneObject& settings = TopAnchored(playScreen, "SettingsButton", {-440, -90}, {120, 120});
  IconButton(settings, "button_blue", "icon_settings", "Settings", [] { PopupManager::Show("setting"); });
  // The extra-word counter opens the list of the words found.
  if (SceneObject* counter = playScreen.Find("ExtraWordContainer")) {
    if (!counter->GetComponent<engine::Button>()) {
      auto* button = counter->AddComponent<engine::Button>();
      button->onClick.Add([] { PopupManager::Show("extraword"); });
      counter->AddComponent<SoundButton>();
    }
    if (auto* image = counter->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    AddText(Stretched(*counter, "Label"), "Extra words", 10, Color::Clear());
  }
  return screen;
}

constexpr Vec2 kPackRowSize{1000, 200};
constexpr float kLevelCell = 150;
constexpr float kLevelGap = 24;
constexpr float kPackExpand = 2 * kLevelCell + kLevelGap + 60;

void BuildLevelButton(SceneObject& o) {
  auto* item = o.AddComponent<LevelItem>();
  o.Rect().SetSizeDelta({kLevelCell, kLevelCell});
  item->levelIcon = AddImage(o, "", 0, true);
  item->levelIcon->SetPreserveAspect(true);
  auto* button = o.AddComponent<engine::Button>();
  o.AddComponent<SoundButton>();
  engine::Handle<LevelItem> self(item);
  button->onClick.Add([self] {
    if (self) self->OnEventClicked();
  });
  SceneObject& number = Stretched(o, "Number", 20);
  item->levelText = AddText(number, "", 56, Color::White());
}

void BuildPackRow(SceneObject& o) {
  o.Rect().SetSizeDelta(kPackRowSize);
  o.AddComponent<engine::ClipRect>();
  auto* pack = o.AddComponent<PackItem>();
  pack->expandHeight = kPackExpand;

  SceneObject& body = Stretched(o, "Panel");
  body.Rect().Stretch({20, 10}, {-20, -10});
  AddImage(body, "panel_light", 44);

  SceneObject& header = TopAnchored(o, "Header", {0, -kPackRowSize.y / 2}, {kPackRowSize.x - 40, kPackRowSize.y - 20});
  auto* headerButton = header.AddComponent<engine::Button>();
  AddImage(header, "panel_dark", 44, true);
  header.AddComponent<SoundButton>();
  engine::Handle<PackItem> self(pack);
  headerButton->onClick.Add([self] {
    if (self) self->OnEventHeaderClicked();
  });
  SceneObject& name = Stretched(header, "PackName");
  name.Rect().Stretch({50, 20}, {-200, -20});
  pack->packNameText = AddText(name, "", 56, kCream);
  pack->packNameText->SetAlignment(engine::Alignment::MiddleLeft);

  SceneObject& open = TopAnchored(header, "HeaderUnlock", {380, -90}, {110, 110});
  AddImage(open, "icon_play")->SetPreserveAspect(true);
  pack->headerUnlock = &open;
  SceneObject& locked = TopAnchored(header, "HeaderLocked", {380, -90}, {110, 110});
  AddImage(locked, "icon_lock")->SetPreserveAspect(true);
  pack->headerLocked = &locked;
  SceneObject& lock = Stretched(header, "Locked");
  AddImage(lock, "panel_dark", 44)->SetColor(Color::FromRgb(0x000000, 0.35f));
  pack->lockedObj = &lock;

  SceneObject& levels = TopAnchored(o, "Levels", {0, -kPackRowSize.y}, {kPackRowSize.x, kPackExpand});
  levels.Rect().SetPivot({0.5f, 1});
  auto* grid = levels.AddComponent<CellGrid>();
  grid->columns = 5;
  grid->cellSize = {kLevelCell, kLevelCell};
  grid->spacing = {kLevelGap, kLevelGap};
  grid->top = 10;
  pack->levelContainer = &levels;
}

LevelsScreenObj* BuildLevels(SceneObject& root) {
  SceneObject& obj = Stretched(root, "LevelsScreen");
  auto* screen = obj.AddComponent<LevelsScreenObj>();
  screen->id = ScreenObjManager::kLevelsScreenId;
  SetTransitions(*screen);
  BackButton(obj);
  SceneObject& body = Body(obj);

  SceneObject& view = Stretched(body, "PackScroll");
  view.Rect().Stretch({40, 40}, {-40, -20});
  auto* scroll = view.AddComponent<engine::ScrollView>();
  AddImage(view, "", 0, true)->SetColor(Color::Clear());  // takes the drags between rows
  SceneObject& content = view.CreateChild("Content");
  content.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({kPackRowSize.x, 0});
  content.AddComponent<engine::VerticalLayoutGroup>();
  content.AddComponent<engine::ContentSizeFitter>();
  scroll->SetContent(&content);

  screen->packItemTemplate = {"PackItem", BuildPackRow};
  screen->packItemSize = kPackRowSize;
  screen->packListContainer = &content;
  screen->packScrollRect = scroll;
  return screen;
}

void BuildThemeTile(SceneObject& o) {
  auto* tile = o.AddComponent<ThemeItem>();
  tile->bkg = AddImage(o, "", 0, true);
  auto* button = o.AddComponent<engine::Button>();
  o.AddComponent<SoundButton>();
  engine::Handle<ThemeItem> self(tile);
  button->onClick.Add([self] {
    if (self) self->OnEventThemeClicked();
  });
  SceneObject& frame = Stretched(o, "Frame");
  AddImage(frame, "panel_light", 44)->SetColor(Color::FromRgb(0xFFFFFF, 0.25f));
  SceneObject& lock = Stretched(o, "Locked");
  AddImage(lock, "")->SetColor(Color::FromRgb(0x000000, 0.55f));
  AddImage(Centered(lock, "LockIcon", {0, 40}, {130, 130}), "icon_lock")->SetPreserveAspect(true);
  SceneObject& request = Centered(lock, "LevelRequest", {0, -80}, {260, 70});
  tile->levelRequestContainer = &request;
  tile->levelRequestText = AddText(request, "", 34, Color::White());
  tile->lockedObj = &lock;
}

ThemeScreenObj* BuildThemes(SceneObject& root) {
  SceneObject& obj = Stretched(root, "ThemeScreen");
  auto* screen = obj.AddComponent<ThemeScreenObj>();
  screen->id = kThemesScreenId;
  SetTransitions(*screen);
  BackButton(obj);
  SceneObject& body = Body(obj);
  SceneObject& tiles = Stretched(body, "Tiles");
  auto* grid = tiles.AddComponent<CellGrid>();
  grid->columns = 3;
  grid->cellSize = {300, 500};
  grid->spacing = {40, 40};
  grid->top = 30;
  screen->themeItemTemplate = {"ThemeItem", BuildThemeTile};
  screen->themeContainer = &tiles;
  return screen;
}

// --- popups

struct PopupFrame {
  SceneObject* root = nullptr;
  SceneObject* panel = nullptr;
};

// A popup's dimmer over the whole canvas and its centred panel with a title; the panel zooms in.
template <class P>
P* MakePopup(SceneObject& popupsRoot, const std::string& name, const std::string& title, Vec2 size,
             PopupFrame& frame) {
  SceneObject& root = Stretched(popupsRoot, name);
  AddImage(Stretched(root, "Dimmer"), "", 0, true)->SetColor(kDim);
  SceneObject& panel = Centered(root, "Panel", {0, 0}, size);
  AddImage(panel, "panel_light", 44, true);
  if (!title.empty()) {
    SceneObject& t = TopAnchored(panel, "Title", {0, -80}, {size.x - 120, 100});
    AddText(t, title, 68, kInk);
  }
  auto* popup = root.AddComponent<P>();
  popup->animType = Popup::AnimType::Zoom;
  popup->animDuration = 0.3f;
  popup->animContainer = &panel;
  // Overshoots a little before settling, like the buttons' pop-in.
  popup->animCurve = engine::AnimationCurve({{0, 0, 0, 3.5f}, {0.7f, 1.08f, 0, 0}, {1, 1, 0, 0}});
  root.SetActive(false);
  frame = {&root, &panel};
  return popup;
}

void CloseButton(SceneObject& panel, Vec2 panelSize, Popup* popup) {
  SceneObject& close = TopAnchored(panel, "CloseButton", {panelSize.x / 2 - 70, -70}, {100, 100});
  engine::Handle<Popup> self(popup);
  AddButton(close, "button_orange", "X", 48, [self] {
    if (self) self->Hide(true);
  });
}

engine::ParticleEffect* WinEffect(SceneObject& parent, const std::string& name, Vec2 at, Color color) {
  SceneObject& o = Centered(parent, name, at, {10, 10});
  engine::ParticleSettings s;
  s.picture = "particle_dot";
  s.duration = 0.6f;
  s.burst = 40;
  s.emissionRate = 30;
  s.lifetimeMin = 0.8f;
  s.lifetimeMax = 1.4f;
  s.speedMin = 300;
  s.speedMax = 700;
  s.gravity = {0, -600};
  s.startSize = 26;
  s.startColor = color;
  s.endColor = {color.r, color.g, color.b, 0};
  auto* effect = o.AddComponent<engine::ParticleEffect>(s);
  o.SetActive(false);
  return effect;
}

WinPopup* BuildWin(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{940, 1220};
  PopupFrame f;
  auto* win = MakePopup<WinPopup>(*refs.popupsRoot, "WinPopup", "LEVEL COMPLETE!", size, f);
  SceneObject& panel = *f.panel;
  engine::Handle<WinPopup> self(win);

  // The hub keeps the current theme in this picture; it sits at the top of the panel.
  SceneObject& picture = TopAnchored(panel, "ThemePicture", {0, -330}, {820, 300});
  picture.AddComponent<engine::ClipRect>();
  if (refs.winBackground) {
    SceneObject& bg = refs.winBackground->Object();
    bg.SetParent(&picture, false);
    bg.Rect().Stretch();
    bg.SetActive(true);
  }
  win->backGroundNext = AddImage(Stretched(picture, "NextTheme"), "");
  auto* group = win->backGroundNext->Object().AddComponent<engine::VisibilityGroup>();
  group->SetBlocksInput(false);
  group->SetAlpha(0);

  SceneObject& score = TopAnchored(panel, "Score", {0, -540}, {500, 90});
  AddImage(score, "panel_dark", 44);
  win->ScoreText = Label(score, "Value", "", 52, kCream, true, 10);

  SceneObject& bars = TopAnchored(panel, "Progress", {0, -760}, {820, 300});
  win->progressSliderObj = &bars;
  AddText(TopAnchored(bars, "CoinCaption", {-40, -20}, {620, 44}), "Coin reward", 32, kInk, false)
      ->SetAlignment(engine::Alignment::MiddleLeft);
  SceneObject& coinRow = TopAnchored(bars, "CoinBar", {-40, -80}, {620, 56});
  win->progressSlider = ProgressBar(coinRow);
  win->progressText = Label(coinRow, "Count", "", 34, Color::White(), true, 6);
  SceneObject& reward = TopAnchored(bars, "RewardPoint", {340, -80}, {90, 90});
  AddImage(reward, "coin")->SetPreserveAspect(true);
  win->rewardPoint = &reward;

  SceneObject& themeRow = TopAnchored(bars, "ThemeBar", {0, -220}, {820, 150});
  win->themeSliderObj = &themeRow;
  AddText(TopAnchored(themeRow, "ThemeCaption", {-40, -20}, {620, 44}), "Next theme", 32, kInk, false)
      ->SetAlignment(engine::Alignment::MiddleLeft);
  SceneObject& themeBar = TopAnchored(themeRow, "Bar", {-40, -80}, {620, 56});
  win->progressSliderTheme = ProgressBar(themeBar);
  win->progressTextTheme = Label(themeBar, "Count", "", 34, Color::White(), true, 6);
  SceneObject& nextTheme = TopAnchored(themeRow, "NextThemeIcon", {340, -80}, {70, 120});
  win->bkgTheme = AddImage(nextTheme, "");
  engine::AnimationClip unlock("unlock");
  unlock.AddTrack(engine::AnimatedProperty::ScaleX, engine::AnimationCurve({{0, 1}, {0.2f, 1.4f}, {0.5f, 1}}));
  unlock.AddTrack(engine::AnimatedProperty::ScaleY, engine::AnimationCurve({{0, 1}, {0.2f, 1.4f}, {0.5f, 1}}));
  win->bkgThemeAnim = nextTheme.AddComponent<engine::AnimationPlayer>(unlock);

  SceneObject& normal = TopAnchored(panel, "Normal", {0, -1090}, {size.x, 200});
  win->normalWinObj = &normal;
  SceneObject& next = Centered(normal, "NextButton", {0, 0}, {520, 170});
  AddButton(next, "button_green", "NEXT", 72, [self] {
    if (!self) return;
    self->OnEventNextLevel();
    self->Hide(false);
  });
  win->_groupButtonNormal = {&next};

  SceneObject& daily = TopAnchored(panel, "Daily", {0, -1060}, {size.x, 280});
  win->dailyWinObj = &daily;
  if (refs.dailyClaimGoldText) {
    SceneObject& claimText = refs.dailyClaimGoldText->Object();
    claimText.SetParent(&daily, false);
    claimText.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    claimText.Rect().SetAnchoredPosition({0, -30});
    claimText.SetActive(true);
  }
  SceneObject& claim = Centered(daily, "ClaimButton", {-200, -40}, {360, 150});
  win->btn_noTks = AddButton(claim, "button_green", "CLAIM", 56, [self] {
    if (self) self->OnEarnReward();
  });
  win->noTksPoint = &claim;
  SceneObject& x2 = Centered(daily, "X2Button", {200, -40}, {360, 150});
  win->btn_x2Reward = AddButton(x2, "button_orange", "x2", 56, [self] {
    if (self) self->OnEarnx2Reward();
  });
  AddImage(Centered(x2, "Video", {-110, 0}, {80, 80}), "icon_video")->SetPreserveAspect(true);
  win->x2RewardPoint = &x2;
  win->_groupButtonDaily = {&claim, &x2};
  daily.SetActive(false);

  win->effWin1 = WinEffect(panel, "WinEffect1", {-300, 450}, Color::FromRgb(0xFFD54A));
  win->effWin2 = WinEffect(panel, "WinEffect2", {300, 450}, Color::FromRgb(0x7FE0FF));
  popups.popupInfos.push_back({"win", win});
  return win;
}

void BuildHelp(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{940, 1280};
  PopupFrame f;
  auto* help = MakePopup<HelpPopup>(*refs.popupsRoot, "HelpPopup", "HOW TO PLAY", size, f);
  const std::vector<std::string> lines = {
      "Every hidden word of the level is cut into pieces, and each piece rides on a falling ball.",
      "Tap balls to put pieces together. Tap a ball again to take its piece back.",
      "Spell a hidden word and it flies onto the board. Find every word to win the level.",
      "Other real words are extra words: ten of them earn coins.",
      "Stuck? The buttons below the field reveal a letter, mark a first piece or shake the balls.",
  };
  float y = -210;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SceneObject& line = TopAnchored(*f.panel, "Line" + std::to_string(i + 1), {0, y - 75}, {800, 150});
    engine::Text* text = AddText(line, lines[i], 40, kInk, false);
    text->SetWrap(true);
    y -= 165;
  }
  SceneObject& ok = TopAnchored(*f.panel, "GotItButton", {0, -1170}, {440, 140});
  engine::Handle<Popup> self(help);
  AddButton(ok, "button_green", "GOT IT", 60, [self] {
    if (self) self->Hide(false);
  });
  popups.popupInfos.push_back({"help", help});
}

void BuildFreeCoins(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{860, 760};
  PopupFrame f;
  auto* reward = MakePopup<RewardPopup>(*refs.popupsRoot, "RewardPopup", "FREE COINS", size, f);
  AddImage(TopAnchored(*f.panel, "Coin", {0, -260}, {180, 180}), "coin")->SetPreserveAspect(true);
  const int amount = refs.hub ? refs.hub->GOLD_REWARD_FREE_COIN : 0;
  SceneObject& text = TopAnchored(*f.panel, "Text", {0, -440}, {720, 120});
  AddText(text, "Watch a short video and earn " + std::to_string(amount) + " coins.", 42, kInk, false)->SetWrap(true);
  SceneObject& watch = TopAnchored(*f.panel, "WatchButton", {0, -630}, {460, 150});
  engine::Handle<Popup> self(reward);
  AddButton(watch, "button_green", "WATCH", 60, [self] {
    if (GameManager::instance) GameManager::instance->OnEventEarnFreeGold();
    if (self) self->Hide(false);
  });
  AddImage(Centered(watch, "Video", {-160, 0}, {80, 80}), "icon_video")->SetPreserveAspect(true);
  CloseButton(*f.panel, size, reward);
  popups.popupInfos.push_back({"awardvideo", reward});
}

void BuildSettings(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{900, 1320};
  PopupFrame f;
  auto* setting = MakePopup<SettingPopup>(*refs.popupsRoot, "SettingPopup", "SETTINGS", size, f);
  setting->musicSprites = {"icon_music_off", "icon_music_on"};
  setting->soundSprites = {"icon_sound_off", "icon_sound_on"};
  setting->notiSprites = {"icon_notification_off", "icon_notification_on"};
  setting->verbSprites = {"icon_vibration_off", "icon_vibration_on"};
  engine::Handle<SettingPopup> self(setting);
  struct Toggle {
    const char* name;
    const char* label;
    engine::Image** icon;
    void (SettingPopup::*handler)();
  };
  const std::vector<Toggle> toggles = {
      {"MusicToggle", "Music", &setting->musicIcons, &SettingPopup::OnEventMusic},
      {"SoundToggle", "Sound", &setting->soundIcons, &SettingPopup::OnEventSound},
      {"NotificationToggle", "Notifications", &setting->notiIcons, &SettingPopup::OnEventNoti},
      {"VibrationToggle", "Vibration", &setting->verbIcons, &SettingPopup::OnEventVerb},
  };
  float y = -230;
  for (const Toggle& t : toggles) {
    SceneObject& row = TopAnchored(*f.panel, t.name, {0, y - 65}, {720, 130});
    auto handler = t.handler;
    AddButton(row, "button_blue", "", 0, [self, handler] {
      if (self) (self.Get()->*handler)();
    });
    SceneObject& icon = Centered(row, "Icon", {-270, 0}, {100, 100});
    *t.icon = AddImage(icon, "");
    (*t.icon)->SetPreserveAspect(true);
    SceneObject& label = Stretched(row, "Label");
    label.Rect().Stretch({200, 10}, {-30, -10});
    AddText(label, t.label, 50, Color::White())->SetAlignment(engine::Alignment::MiddleLeft);
    y -= 160;
  }
  struct Link {
    const char* name;
    const char* label;
    Vec2 at;
    void (SettingPopup::*handler)();
  };
  const std::vector<Link> links = {
      {"HelpButton", "HELP", {-185, -1000}, &SettingPopup::OnEventHelp},
      {"LevelsButton", "LEVELS", {185, -1000}, &SettingPopup::OnEventChapter},
      {"HomeButton", "HOME", {-185, -1170}, &SettingPopup::OnEventHome},
      {"RateButton", "RATE", {185, -1170}, &SettingPopup::OnEventRate},
  };
  for (const Link& l : links) {
    SceneObject& b = TopAnchored(*f.panel, l.name, l.at, {340, 130});
    auto handler = l.handler;
    // The screen links close the settings too; help opens over them.
    const bool closes = handler == &SettingPopup::OnEventChapter || handler == &SettingPopup::OnEventHome;
    AddButton(b, "button_green", l.label, 50, [self, handler, closes] {
      if (!self) return;
      (self.Get()->*handler)();
      if (closes) self->Hide(false);
    });
  }
  CloseButton(*f.panel, size, setting);
  popups.popupInfos.push_back({"setting", setting});
}

void BuildExtraWordRow(SceneObject& o) {
  o.Rect().SetSizeDelta({700, 64});
  auto* item = o.AddComponent<ExtraWordItem>();
  item->extraText = AddText(o, "", 44, kInk);
}

void BuildExtraWords(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{860, 1300};
  PopupFrame f;
  auto* extra = MakePopup<ExtraWordPopup>(*refs.popupsRoot, "ExtraWordPopup", "EXTRA WORDS", size, f);
  SceneObject& bar = TopAnchored(*f.panel, "Progress", {0, -200}, {640, 60});
  extra->progressSlider = ProgressBar(bar);
  extra->progressText = Label(bar, "Count", "", 34, Color::White(), true, 6);
  SceneObject& hint = TopAnchored(*f.panel, "Hint", {0, -290}, {720, 70});
  AddText(hint, "Every ten extra words earn coins.", 36, kInk, false);
  // The words scroll when there are more than the view holds.
  SceneObject& view = TopAnchored(*f.panel, "Words", {0, -350}, {700, 860});
  view.Rect().SetPivot({0.5f, 1});
  auto* scroll = view.AddComponent<engine::ScrollView>();
  AddImage(view, "", 0, true)->SetColor(Color::Clear());  // takes the drags between rows
  SceneObject& list = view.CreateChild("Content");
  list.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  list.Rect().SetPivot({0.5f, 1});
  list.Rect().SetSizeDelta({700, 0});
  auto* layout = list.AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetChildAlignment(engine::Alignment::UpperCenter);
  list.AddComponent<engine::ContentSizeFitter>();
  scroll->SetContent(&list);
  extra->extraListContainer = &list;
  extra->extraWordItemTemplate = {"ExtraWordItem", BuildExtraWordRow};
  CloseButton(*f.panel, size, extra);
  popups.popupInfos.push_back({"extraword", extra});
}

void BuildGift(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{860, 900};
  PopupFrame f;
  auto* gift = MakePopup<DailyGiftPopup>(*refs.popupsRoot, "DailyGiftPopup", "DAILY GIFT", size, f);
  engine::Handle<DailyGiftPopup> self(gift);

  SceneObject& closed = Stretched(*f.panel, "Gift");
  gift->giftContainer = &closed;
  gift->giftContainerGroup = closed.AddComponent<engine::VisibilityGroup>();
  SceneObject& box = TopAnchored(closed, "GiftButton", {0, -480}, {400, 400});
  AddButton(box, "button_orange", "", 0, [self] {
    if (self) self->OnEventGiftClicked();
  });
  AddImage(Stretched(box, "Icon", 70), "icon_star")->SetPreserveAspect(true);
  AddText(TopAnchored(closed, "Tap", {0, -780}, {700, 80}), "Tap to open", 48, kInk, false);

  SceneObject& opened = Stretched(*f.panel, "GiftInfo");
  gift->giftInfor = &opened;
  gift->giftInforGroup = opened.AddComponent<engine::VisibilityGroup>();
  gift->giftInforGroup->SetAlpha(0);
  gift->giftInforGroup->SetInteractable(false);
  gift->giftInforGroup->SetBlocksInput(false);
  SceneObject& coins = TopAnchored(opened, "Coins", {-90, -400}, {160, 160});
  AddImage(coins, "coin")->SetPreserveAspect(true);
  gift->CoinsFrom = &coins;
  gift->rewardText = AddText(TopAnchored(opened, "Amount", {90, -400}, {220, 140}), "", 96, kInk);
  SceneObject& x2 = TopAnchored(opened, "X2Button", {-190, -720}, {340, 140});
  gift->btn_x2Reward = AddButton(x2, "button_orange", "x2", 56, [self] {
    if (self) self->OnEarnx2Reward();
  });
  AddImage(Centered(x2, "Video", {-100, 0}, {80, 80}), "icon_video")->SetPreserveAspect(true);
  SceneObject& close = TopAnchored(opened, "CloseButton", {190, -720}, {340, 140});
  gift->btn_noTks = AddButton(close, "button_green", "THANKS", 50, [self] {
    if (self) self->OnClose();
  });
  popups.popupInfos.push_back({"gift", gift});
}

}  // namespace

void BuildScreens(SceneRefs& refs) {
  SceneObject& root = *refs.screensRoot;
  if (GameManager* hub = refs.hub) {
    hub->levelItemTemplate = {"LevelItem", BuildLevelButton};
    // Until the hub applies a stored theme, the backgrounds show the first one rather than a
    // blank picture.
    if (!hub->themesSprite.empty()) {
      for (engine::Image* image : {hub->backGround, hub->backGroundWin})
        if (image && image->Picture().empty()) image->SetPicture(hub->themesSprite.front());
    }
  }
  auto* manager = refs.managers->AddComponent<ScreenObjManager>();
  manager->homeScreenId = ScreenObjManager::kMenuScreenId;
  MenuScreenObj* menu = BuildMenu(root, refs.app ? &refs.app->Prefs() : nullptr);
  manager->screens = {menu, BuildGameScreen(*refs.playScreen), BuildLevels(root), BuildThemes(root)};
  // The play screen draws under the others, as it was made first.
  refs.playScreen->SetAsFirstSibling();

  PopupManager* popups = refs.managers->GetComponent<PopupManager>();
  if (!popups) popups = refs.managers->AddComponent<PopupManager>();
  BuildGift(refs, *popups);
  // The level-complete popup's score starts from the total the menu shows, then counts up.
  menu->ScoreTextInWin = BuildWin(refs, *popups)->ScoreText;
  BuildHelp(refs, *popups);
  BuildFreeCoins(refs, *popups);
  BuildSettings(refs, *popups);
  BuildExtraWords(refs, *popups);
}

void RegisterScreensState(engine::AutomationServer& automation) {
  automation.AddStateField("screen", []() -> nlohmann::json {
    ScreenObjManager* screens = ScreenObjManager::Exists() ? ScreenObjManager::Instance() : nullptr;
    return screens ? screens->CurrentScreenId() : std::string();
  });
  automation.AddStateField("popups", []() -> nlohmann::json {
    nlohmann::json ids = nlohmann::json::array();
    if (PopupManager::instance)
      for (const std::string& id : PopupManager::instance->ActivePopupIds()) ids.push_back(id);
    return ids;
  });
  automation.AddStateField("settings", []() -> nlohmann::json {
    if (!GameManager::instance) return nullptr;
    const DataInGame& data = GameManager::instance->GetDataInGame();
    return {{"muteMusic", data.muteMusic}, {"muteSound", data.muteSound}, {"notifications", data.IsNotiOn},
            {"vibration", data.IsVerbOn}};
  });
}

}  // namespace game
