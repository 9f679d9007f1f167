/*
 * Builds the theme chooser screen and describes how one of its tiles is made. No tile is created
 * here: the screen receives a named template holding the tile function, and the container the grid
 * arranges. Tile pictures and level texts start empty.
 */
#include "game/app/themes_builder.h"

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/app/kit.h"
#include "game/presentation/ids.h"
#include "game/presentation/screens/cell_grid.h"
#include "game/presentation/screens/theme_item.h"
#include "game/presentation/screens/theme_screen_obj.h"
#include "game/presentation/sound/sound_button.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using namespace kit;

// Layers draw in creation order: the theme picture on the tile itself, then the translucent frame,
// then the lock cover on top.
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
  // The frame's rounded shape, darkened: the tile's picture is cut to it too.
  AddImage(lock, "panel_light", 44)->SetColor(Color::FromRgb(0x000000, 0.55f));
  AddImage(Centered(lock, "LockIcon", {0, 40}, {130, 130}), "icon_lock")->SetPreserveAspect(true);
  // Two lines ("Level 10" / "to Unlock") at the smallest text size.
  SceneObject& request = Centered(lock, "LevelRequest", {0, -90}, {280, 104});
  tile->levelRequestContainer = &request;
  tile->levelRequestText = AddText(request, "", kSmallestText, Color::White());
  tile->levelRequestText->SetWrap(true);
  // The shade, the lock icon and the level text all belong to this one object, so the cover can be
  // handled as a whole.
  tile->lockedObj = &lock;
}

}  // namespace

ThemeScreenObj* BuildThemes(SceneObject& root) {
  SceneObject& obj = Stretched(root, "ThemeScreen");
  auto* screen = obj.AddComponent<ThemeScreenObj>();
  screen->id = ids::kThemesScreen;
  SetTransitions(*screen);
  BackButton(obj);
  SceneObject& body = Body(obj);
  SceneObject& tiles = Stretched(body, "Tiles");
  auto* grid = tiles.AddComponent<CellGrid>();
  // Three columns of 300 with two gaps of 40 take 980 units, within the 1080 reference width.
  grid->columns = 3;
  grid->cellSize = {300, 500};
  grid->spacing = {40, 40};
  grid->top = 30;
  screen->themeItemTemplate = {"ThemeItem", BuildThemeTile};
  screen->themeContainer = &tiles;
  return screen;
}

}  // namespace game
