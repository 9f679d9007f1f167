/*
 * Makes the widgets and frames that the scene builders share. The placing helpers create a child
 * and set its rectangle, the picture and text helpers add a component to an object already placed,
 * and the button helpers combine both with sound and a click effect. Navigation goes through the
 * screen manager's single instance, looked up at each call, and does nothing when there is none.
 */
#include "game/app/kit.h"

#include "engine/ui/button.h"
#include "game/presentation/animation/button_click_effect.h"
#include "game/presentation/display/adjust_rect_for_safe_area.h"
#include "game/presentation/ids.h"
#include "game/presentation/screens/screen_obj.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/sound/sound_button.h"

namespace game::kit {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float kFade = 0.25f;

// Changes the given transition in place and returns the same one.
ScreenObj::TransitionInfo& Fade(ScreenObj::TransitionInfo& t) {
  t.animate = true;
  t.animationType = ScreenObj::TransitionInfo::Type::Fade;
  t.animationDuration = kFade;
  t.animationStyle = UIAnimation::Style::EaseOut;
  return t;
}

ScreenObjManager* Screens() { return ScreenObjManager::Instance(); }

}  // namespace

// The pivot is left alone, so `at` places the object's centre, not its top edge: a box 100 high at
// y -80 spans -30 to -130.
SceneObject& TopAnchored(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
  SceneObject& o = parent.CreateChild(name);
  o.Rect().SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  o.Rect().SetAnchoredPosition(at);
  o.Rect().SetSizeDelta(size);
  return o;
}

SceneObject& Centered(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
  SceneObject& o = parent.CreateChild(name);
  o.Rect().SetAnchoredPosition(at);
  o.Rect().SetSizeDelta(size);
  return o;
}

SceneObject& Stretched(SceneObject& parent, const std::string& name, float inset) {
  SceneObject& o = parent.CreateChild(name);
  o.Rect().Stretch({inset, inset}, {-inset, -inset});
  return o;
}

SceneObject& SafeArea(SceneObject& parent, const std::string& name) {
  SceneObject& o = Stretched(parent, name);
  o.AddComponent<MyScript::AdjustRectForSafeArea>();
  return o;
}

engine::Image* AddImage(SceneObject& o, const std::string& picture, float border, bool hits) {
  auto* image = o.AddComponent<engine::Image>();
  image->SetPicture(picture);
  if (border > 0) image->SetSlicedBorders({border, border, border, border});
  // Off by default, so an icon or a cover laid over a button lets the tap through to it.
  image->SetRaycastTarget(hits);
  return image;
}

engine::Text* AddText(SceneObject& o, const std::string& s, int size, Color color, bool bold, int bestFitMin) {
  auto* text = o.AddComponent<engine::Text>();
  text->SetText(s);
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetBold(bold);
  if (bestFitMin > 0) text->SetBestFit(true, bestFitMin);
  return text;
}

engine::Text* Label(SceneObject& parent, const std::string& name, const std::string& s, int size, Color color,
                    bool bold, float inset) {
  return AddText(Stretched(parent, name, inset), s, size, color, bold);
}

// The picture takes the pointer hits for the button. The punch effect sits on the same object as
// the button, so the bare pointer in the click handler lives as long as the button does. An empty
// `onClick` is allowed and still gives the punch; an empty `label` creates no \"Label\" child.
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

void WithIcon(SceneObject& button, const std::string& icon) {
  constexpr float kMargin = 30, kIcon = 80, kGap = 14;
  SceneObject& place = button.CreateChild("Icon");
  place.Rect().SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  // The icon's centre is 30 + 40 = 70 from the left edge, so it covers 30 to 110.
  place.Rect().SetAnchoredPosition({kMargin + kIcon / 2, 0.f});
  place.Rect().SetSizeDelta({kIcon, kIcon});
  AddImage(place, icon)->SetPreserveAspect(true);
  // The label starts at 30 + 80 + 14 = 124 and stops 30 short of the right edge; on a button 460
  // wide that leaves 306. It is found by name, so the button must already have its label when this
  // runs.
  if (SceneObject* label = button.Find("Label")) label->Rect().Stretch({kMargin + kIcon + kGap, 14}, {-kMargin, -14});
}

engine::Button* IconButton(SceneObject& o, const std::string& back, const std::string& icon, const std::string& label,
                           std::function<void()> onClick) {
  // The label is withheld from AddButton, which would draw it in white over the icon.
  engine::Button* button = AddButton(o, back, "", 0, std::move(onClick));
  AddImage(Stretched(o, "Icon", 20), icon)->SetPreserveAspect(true);
  // The label is kept for automation and screen readers, drawn transparent.
  AddText(Stretched(o, "Label"), label, 10, Color::Clear());
  return button;
}

// The bar pictures are capsules 40 high: sliced only across, so any bar height keeps round ends.
engine::Image* ProgressBar(SceneObject& o) {
  // AddImage's border would slice all four sides, so it stays 0 and the left and right borders are
  // set here.
  AddImage(o, "progress_back")->SetSlicedBorders({20, 0, 20, 0});
  engine::Image* fill = AddImage(Stretched(o, "Fill", 4), "progress_fill");
  fill->SetSlicedBorders({20, 0, 20, 0});
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  return fill;
}

void SetTransitions(ScreenObj& screen) {
  Fade(screen.showTransition);
  Fade(screen.hideTransition);
}

SceneObject& Body(SceneObject& screen) {
  SceneObject& body = screen.CreateChild("Body");
  // Children anchored to the body's top therefore count from the header's lower edge, not from the
  // top of the screen.
  body.Rect().Stretch({0, 0}, {0, -kHeaderHeight});
  return body;
}

void ShowScreen(const std::string& id) {
  if (ScreenObjManager* screens = Screens()) screens->Show(id);
}

void GoBack() {
  ScreenObjManager* screens = Screens();
  if (!screens) return;
  // The newest entry of the back stack is the screen to return to.
  if (!screens->BackStack().empty()) screens->Back(screens->BackStack().back());
  else screens->Show(ids::kMenuScreen);
}

void BackButton(SceneObject& screen) {
  SceneObject& back = TopAnchored(screen, "BackButton", {-440, -90}, {120, 120});
  IconButton(back, "button_blue", "icon_back", "Back", GoBack);
}

void CloseButton(SceneObject& panel, Vec2 panelSize, Popup* popup) {
  // Keeps the button 20 inside the panel's top right corner: for a panel 860 wide x is 360, so the
  // button reaches 410 of the 430 to the edge.
  SceneObject& close = TopAnchored(panel, "CloseButton", {panelSize.x / 2 - 70, -70}, {100, 100});
  engine::Handle<Popup> self(popup);
  AddButton(close, "button_orange", "X", 48, [self] {
    if (self) self->Hide(true);
  });
}

}  // namespace game::kit
