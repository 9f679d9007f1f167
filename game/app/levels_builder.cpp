/*
 * Builds the level chooser and the two templates it is filled from, the pack row and the level
 * button. The screen gets the row's build function, its size and the scrolling container; no row
 * is made here. Rows and level buttons come with empty texts and hand their parts to their item
 * components, which also receive the clicks.
 */
#include "game/app/levels_builder.h"

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/app/kit.h"
#include "game/presentation/ids.h"
#include "game/presentation/screens/cell_grid.h"
#include "game/presentation/screens/level_item.h"
#include "game/presentation/screens/levels_screen_obj.h"
#include "game/presentation/screens/pack_item.h"
#include "game/presentation/sound/sound_button.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace kit;

constexpr Vec2 kPackRowSize{1000, 200};
constexpr float kLevelCell = 150;
constexpr float kLevelGap = 24;
// Room for two rows of levels: 2 * 150 + 24 + 60 = 384. With five columns that is ten levels; a
// third row would need 10 + 3 * 150 + 2 * 24 = 508 and be cut off.
constexpr float kPackExpand = 2 * kLevelCell + kLevelGap + 60;

void BuildPackRow(SceneObject& o) {
  o.Rect().SetSizeDelta(kPackRowSize);
  // The level grid hangs below the row's own 200 units, so this clip keeps it hidden until the row
  // grows taller.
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
  // The right margin of 200 keeps the name off the icon: in the 960 wide header the name ends at
  // 280 from the centre and the icon starts at 325.
  name.Rect().Stretch({50, 20}, {-200, -20});
  pack->packNameText = AddText(name, "", 56, kCream);
  pack->packNameText->SetAlignment(engine::Alignment::MiddleLeft);

  SceneObject& open = TopAnchored(header, "HeaderUnlock", {380, -90}, {110, 110});
  AddImage(open, "icon_play")->SetPreserveAspect(true);
  pack->headerUnlock = &open;
  // Shares its spot with the open icon, so the two would overlap if both were shown.
  SceneObject& locked = TopAnchored(header, "HeaderLocked", {380, -90}, {110, 110});
  AddImage(locked, "icon_lock")->SetPreserveAspect(true);
  pack->headerLocked = &locked;
  SceneObject& lock = Stretched(header, "Locked");
  // This cover takes no pointer hits, so a locked row's header still receives its click.
  AddImage(lock, "panel_dark", 44)->SetColor(Color::FromRgb(0x000000, 0.35f));
  pack->lockedObj = &lock;

  SceneObject& levels = TopAnchored(o, "Levels", {0, -kPackRowSize.y}, {kPackRowSize.x, kPackExpand});
  // With the pivot at the top, the position above sets the upper edge, right under the header's
  // 200 units.
  levels.Rect().SetPivot({0.5f, 1});
  auto* grid = levels.AddComponent<CellGrid>();
  grid->columns = 5;
  grid->cellSize = {kLevelCell, kLevelCell};
  grid->spacing = {kLevelGap, kLevelGap};
  grid->top = 10;
  pack->levelContainer = &levels;
}

}  // namespace

void BuildLevelButton(SceneObject& o) {
  auto* item = o.AddComponent<LevelItem>();
  o.Rect().SetSizeDelta({kLevelCell, kLevelCell});
  // The picture is left empty, but the image must exist and take hits for the button to be tapped.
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

LevelsScreenObj* BuildLevels(SceneObject& root) {
  SceneObject& obj = Stretched(root, "LevelsScreen");
  auto* screen = obj.AddComponent<LevelsScreenObj>();
  screen->id = ids::kLevelsScreen;
  SetTransitions(*screen);
  BackButton(obj);
  SceneObject& body = Body(obj);

  SceneObject& view = Stretched(body, "PackScroll");
  // Side margins of 40 leave 1000 of the 1080 wide design, exactly the width of a pack row.
  view.Rect().Stretch({40, 40}, {-40, -20});
  auto* scroll = view.AddComponent<engine::ScrollView>();
  AddImage(view, "", 0, true)->SetColor(Color::Clear());  // takes the drags between rows
  SceneObject& content = view.CreateChild("Content");
  content.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  // Pinned at the top with no height of its own: the fitter sets the height from the stacked rows,
  // and the list grows downward.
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

}  // namespace game
