#pragma once
// The scene builders' shared kit: the palette, the text defaults and the widget helpers every
// screen, popup and play-field builder makes its objects with, plus the frame that every screen
// (fade transitions, the body below the header, the back button) and every popup (dimmer, panel,
// title, zoom, close button) share. It builds objects only; what they do is left to the builder
// that wires them. Only the builders of game/app use it; they take it in with `using namespace kit;`.
#include <functional>
#include <string>

#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/display/over_picture.h"  // OverPicture, for light text over a theme
#include "game/presentation/popups/popup.h"

namespace engine {
class Button;
}  // namespace engine

namespace game::ScreenObjFrameWork {
class ScreenObj;
}

namespace game::kit {

// --- palette
inline constexpr engine::Color kInk = engine::Color::FromRgb(0x3A2A1A);    // text on light panels
inline constexpr engine::Color kCream = engine::Color::FromRgb(0xFFF6E0);  // text on dark panels
inline constexpr engine::Color kGold = engine::Color::FromRgb(0xFFC93C);   // the praise
inline constexpr engine::Color kDim = engine::Color::FromRgb(0x000000, 0.6f);  // behind a popup

// The header band (title, subtitle, coins) keeps the top of the canvas, in reference units.
inline constexpr float kHeaderHeight = 250;

// --- texts: bold, and shrinking to fit their rectangle down to this size unless told otherwise
inline constexpr int kBestFitMin = 14;
inline constexpr int kFixedSize = 0;  // as bestFitMin: the text keeps its font size
// The smallest font size a text is drawn at: 13 pixels (letters about 10 pixels tall) on the
// smallest screen the game allows, 360 pixels wide for the 1080-wide design.
inline constexpr int kSmallestText = 40;

// --- placed children
// Anchored at the parent's top centre, `at` from it (y down is negative).
engine::SceneObject& TopAnchored(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                                 engine::Vec2 size);
// At the parent's centre, `at` from it.
engine::SceneObject& Centered(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                              engine::Vec2 size);
// Filling the parent, `inset` in from every edge (a negative inset reaches out).
engine::SceneObject& Stretched(engine::SceneObject& parent, const std::string& name, float inset = 0);

// --- pictures and texts
// A picture, 9-sliced when `border` > 0; it takes pointer hits only when `hits` is set.
engine::Image* AddImage(engine::SceneObject& o, const std::string& picture, float border = 0, bool hits = false);
// A text; bestFitMin > 0 shrinks it down to that size to fit its rectangle.
engine::Text* AddText(engine::SceneObject& o, const std::string& s, int size, engine::Color color, bool bold = true,
                      int bestFitMin = kBestFitMin);
// A text on a stretched child of `parent`.
engine::Text* Label(engine::SceneObject& parent, const std::string& name, const std::string& s, int size,
                    engine::Color color, bool bold = true, float inset = 0);

// --- buttons
// A 9-slice button with a label, the click sound and the punch.
engine::Button* AddButton(engine::SceneObject& o, const std::string& picture, const std::string& label, int fontSize,
                          std::function<void()> onClick);
// Puts `icon` at the left of a button made by AddButton, its label in the room to the icon's right;
// both keep a margin inside the button's rounded edge and apart from each other.
void WithIcon(engine::SceneObject& button, const std::string& icon);
// A square icon button; `label` names it for automation and screen readers and is drawn transparent.
engine::Button* IconButton(engine::SceneObject& o, const std::string& back, const std::string& icon,
                           const std::string& label, std::function<void()> onClick);
// A capsule bar on `o`; returns its fill, empty.
engine::Image* ProgressBar(engine::SceneObject& o);

// --- screens
// Fades in and out.
void SetTransitions(ScreenObjFrameWork::ScreenObj& screen);
// The area of a screen below the header band.
engine::SceneObject& Body(engine::SceneObject& screen);
void ShowScreen(const std::string& id);
// One step back, or the menu when there is nothing to go back to.
void GoBack();
void BackButton(engine::SceneObject& screen);

// --- popups
struct PopupFrame {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* panel = nullptr;
};

// A child filling `parent`, whose upper and lower edges keep inside the screen's safe area.
engine::SceneObject& SafeArea(engine::SceneObject& parent, const std::string& name);

// A popup's dimmer over the whole screen, safe-area insets included (so no tap outside the panel
// reaches what lies below), and its panel with a title, centred in the safe area; the panel zooms in.
template <class P>
P* MakePopup(engine::SceneObject& popupsRoot, const std::string& name, const std::string& title, engine::Vec2 size,
             PopupFrame& frame) {
  engine::SceneObject& root = Stretched(popupsRoot, name);
  AddImage(Stretched(root, "Dimmer"), "", 0, true)->SetColor(kDim);
  engine::SceneObject& panel = Centered(SafeArea(root, "Safe"), "Panel", {0, 0}, size);
  AddImage(panel, "panel_light", 44, true);
  if (!title.empty()) {
    engine::SceneObject& t = TopAnchored(panel, "Title", {0, -80}, {size.x - 120, 100});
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

// The panel's corner button that closes the popup.
void CloseButton(engine::SceneObject& panel, engine::Vec2 panelSize, Popup* popup);

}  // namespace game::kit
