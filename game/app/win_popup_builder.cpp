/*
 * Assembles the level-complete popup and wires its parts into the popup component. The theme
 * picture and claim caption already exist, made by the play screen for the hub; they are moved
 * into the panel rather than copied, so the hub's pointers keep working on what the popup shows.
 * That is why the play screen must be built first, though either piece may be null. The lower part
 * holds two alternative button groups, normal and daily.
 */
#include "game/app/win_popup_builder.h"

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/particle_effect.h"
#include "engine/math/curve.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/visibility_group.h"
#include "game/app/kit.h"
#include "game/presentation/display/fix_background_wide.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/win_popup.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace kit;

// A run bursts 40 particles at once and adds about 18 more, 30 a second for 0.6 seconds. The last
// of them live at most 1.4 seconds, so a run is over after about 2 seconds.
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
  // The same colour with zero alpha, so particles fade out without changing hue.
  s.endColor = {color.r, color.g, color.b, 0};
  auto* effect = o.AddComponent<engine::ParticleEffect>(s);
  // Made inactive, so the effect waits until its object is switched on.
  o.SetActive(false);
  return effect;
}

}  // namespace

WinPopup* BuildWin(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{940, 1220};
  PopupFrame f;
  auto* win = MakePopup<WinPopup>(*refs.popupsRoot, "WinPopup", "LEVEL COMPLETE!", size, f);
  SceneObject& panel = *f.panel;
  engine::Handle<WinPopup> self(win);

  // The hub keeps the current theme in this picture; it sits at the top of the panel.
  SceneObject& picture = TopAnchored(panel, "ThemePicture", {0, -330}, {820, 300});
  // Cuts off what the cropped theme pictures would draw outside the 820 by 300 strip.
  picture.AddComponent<engine::ClipRect>();
  if (refs.winBackground) {
    SceneObject& bg = refs.winBackground->Object();
    // Moved first, then stretched, because the stretch is relative to the new parent. The play
    // screen left this object inactive, so it has to be switched on here.
    bg.SetParent(&picture, false);
    bg.Rect().Stretch();
    bg.SetActive(true);
  }
  win->backGroundNext = AddImage(Stretched(picture, "NextTheme"), "");
  // Theme pictures are screen-shaped: the strip shows a crop of them, never a squashed whole.
  auto* crop = picture.AddComponent<FixBackgroundWide>();
  crop->BackgroundImageObj = refs.winBackground ? &refs.winBackground->Object() : nullptr;
  crop->BackgroundImageObj2 = &win->backGroundNext->Object();
  // The next theme is created after the current one moves in and so draws over it. Zero alpha
  // keeps the current theme visible until the group's alpha is raised.
  auto* group = win->backGroundNext->Object().AddComponent<engine::VisibilityGroup>();
  group->SetBlocksInput(false);
  group->SetAlpha(0);

  SceneObject& score = TopAnchored(panel, "Score", {0, -540}, {500, 90});
  AddImage(score, "panel_dark", 44);
  // BuildScreens passes this text on to the menu, so it must be set before this function returns.
  win->ScoreText = Label(score, "Value", "", 52, kCream, true, 10);

  SceneObject& bars = TopAnchored(panel, "Progress", {0, -760}, {820, 300});
  // The theme row is a child of this object: hiding it hides both bars, while themeSliderObj
  // covers the theme row alone.
  win->progressSliderObj = &bars;
  AddText(TopAnchored(bars, "CoinCaption", {-40, -20}, {620, 50}), "Coin reward", kSmallestText, kInk, false)
      ->SetAlignment(engine::Alignment::MiddleLeft);
  SceneObject& coinRow = TopAnchored(bars, "CoinBar", {-40, -80}, {620, 56});
  win->progressSlider = ProgressBar(coinRow);
  win->progressText = Label(coinRow, "Count", "", kSmallestText, Color::White(), true, 4);
  // The bar spans -350 to 270 and this icon 295 to 385, so 25 units stay free between them.
  SceneObject& reward = TopAnchored(bars, "RewardPoint", {340, -80}, {90, 90});
  AddImage(reward, "coin")->SetPreserveAspect(true);
  win->rewardPoint = &reward;

  SceneObject& themeRow = TopAnchored(bars, "ThemeBar", {0, -220}, {820, 150});
  win->themeSliderObj = &themeRow;
  AddText(TopAnchored(themeRow, "ThemeCaption", {-40, -20}, {620, 50}), "Next theme", kSmallestText, kInk, false)
      ->SetAlignment(engine::Alignment::MiddleLeft);
  SceneObject& themeBar = TopAnchored(themeRow, "Bar", {-40, -80}, {620, 56});
  win->progressSliderTheme = ProgressBar(themeBar);
  win->progressTextTheme = Label(themeBar, "Count", "", kSmallestText, Color::White(), true, 4);
  SceneObject& nextTheme = TopAnchored(themeRow, "NextThemeIcon", {340, -80}, {70, 120});
  win->bkgTheme = AddImage(nextTheme, "");
  engine::AnimationClip unlock("unlock");
  // Swells to 1.4 at 0.2 seconds and is back to 1 at 0.5. Both axes use the same keys, so the icon
  // keeps its proportions and ends at its normal size.
  unlock.AddTrack(engine::AnimatedProperty::ScaleX, engine::AnimationCurve({{0, 1}, {0.2f, 1.4f}, {0.5f, 1}}));
  unlock.AddTrack(engine::AnimatedProperty::ScaleY, engine::AnimationCurve({{0, 1}, {0.2f, 1.4f}, {0.5f, 1}}));
  win->bkgThemeAnim = nextTheme.AddComponent<engine::AnimationPlayer>(unlock);

  // This group and the daily one share the same band of the panel, so they would overlap if both
  // were active.
  SceneObject& normal = TopAnchored(panel, "Normal", {0, -1090}, {size.x, 200});
  win->normalWinObj = &normal;
  SceneObject& next = Centered(normal, "NextButton", {0, 0}, {520, 170});
  // NEXT hides the popup itself after its handler; CLAIM and x2 below only call theirs.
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
    // Only the anchors and position change; the 360 by 60 size set by the play screen stays. The
    // caption fills the group's top 60 units, and the buttons begin 105 down.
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
  WithIcon(x2, "icon_video");
  win->x2RewardPoint = &x2;
  win->_groupButtonDaily = {&claim, &x2};
  // The normal group is the one left active by default.
  daily.SetActive(false);

  win->effWin1 = WinEffect(panel, "WinEffect1", {-300, 450}, Color::FromRgb(0xFFD54A));
  win->effWin2 = WinEffect(panel, "WinEffect2", {300, 450}, Color::FromRgb(0x7FE0FF));
  popups.popupInfos.push_back({ids::kWinPopup, win});
  return win;
}

}  // namespace game
