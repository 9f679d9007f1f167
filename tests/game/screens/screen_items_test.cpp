// What the level chooser's rows, the level buttons, the theme tiles and the menu show and do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/screens/level_item.h"
#include "game/presentation/screens/levels_screen_obj.h"
#include "game/presentation/screens/menu_screen_obj.h"
#include "game/presentation/screens/pack_item.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/screens/theme_item.h"
#include "game/presentation/screens/theme_screen_obj.h"
#include "tests/support/log_capture.h"
#include "tests/game/hub/hub_fixture.h"

namespace {

using hubtest::HubScene;

// The picture sits on the button itself but the number on a child, so a locked level can hide its
// number and keep its button visible.
game::SceneTemplate LevelButton() {
  return {"LevelItem", [](engine::SceneObject& o) {
            auto* item = o.AddComponent<game::LevelItem>();
            item->levelIcon = o.AddComponent<engine::Image>();
            item->levelText = o.CreateChild("Number").AddComponent<engine::Text>();
          }};
}

// The lock is a child object, so it can be switched on and off while the tile and its picture stay
// active.
game::SceneTemplate ThemeTile() {
  return {"ThemeItem", [](engine::SceneObject& o) {
            auto* item = o.AddComponent<game::ThemeItem>();
            item->bkg = o.AddComponent<engine::Image>();
            item->lockedObj = &o.CreateChild("Lock");
            item->levelRequestText = o.CreateChild("Request").AddComponent<engine::Text>();
          }};
}

// The hub over `levels` levels with `lastLevel` unlocked and levels 1..completed won, plus the
// screens the level buttons switch to.
struct Chooser : HubScene {
  // The record and the completion flags are stored before Start because start-up works from them:
  // with lastLevel 4 and level 4 completed it raises the last level, and a test that needs the
  // stored value has to set it again afterwards.
  Chooser(int levels, int lastLevel, int completed) : HubScene(levels) {
    game::DataInGame record = hubtest::StoredRecord(0);
    record.lastLevel = lastLevel;
    StoreRecord(record);
    // Level ids count from 1, so completed = 0 writes no flag at all.
    for (int id = 1; id <= completed; ++id) prefs->SetInt("LevelCompleted_" + std::to_string(id), 1);
    Start([this](game::GameManager& hub) {
      // The order matters, since a button picks its picture by state: the current level's first,
      // then completed, then locked.
      hub.levelsIcon = {"current", "completed", "locked"};
      hub.levelItemTemplate = LevelButton();
      // The second value is the level a theme asks for. Theme 0 asks for 0 and is open from the
      // start, while the third tile turns its 20 into the text "Level 20 to Unlock".
      hub.themeDatas = {{"bg_a", 0, 0}, {"bg_b", 10, 0}, {"bg_c", 20, 0}};
      engine::SceneObject& root = scene->CreateObject("Screens");
      screens = root.AddComponent<game::ScreenObjManager>();
      screens->homeScreenId = "menu";
      // "menu" is also the home screen, so it is the current one until a level button switches to
      // "game".
      for (const char* id : {"menu", "game", "levels"}) {
        auto* screen = root.CreateChild(id).AddComponent<game::ScreenObj>();
        screen->id = id;
        screens->screens.push_back(screen);
      }
      engine::SceneObject& row = scene->CreateObject("Row");
      pack = row.AddComponent<game::PackItem>();
      pack->levelContainer = &row.CreateChild("Levels");
      pack->lockedObj = &row.CreateChild("Lock");
      pack->headerLocked = &row.CreateChild("HeaderLocked");
      pack->headerUnlock = &row.CreateChild("HeaderOpen");
      pack->packNameText = row.CreateChild("Name").AddComponent<engine::Text>();
    });
    // The scene runs for a tenth of a second before a test body starts, so the checks see a
    // running hub rather than one just built.
    Advance(0.1);
  }
  // Lists the pictures of the visible buttons only. A row keeps buttons it has no level for and
  // deactivates them, so the size of this list is the number of levels shown, while
  // levelItems.size() also counts the spare ones.
  std::vector<std::string> Icons() const {
    std::vector<std::string> out;
    for (game::LevelItem* item : pack->levelItems)
      if (item->Object().ActiveSelf()) out.push_back(item->levelIcon->Picture());
    return out;
  }
  game::ScreenObjManager* screens = nullptr;
  game::PackItem* pack = nullptr;
};

TEST(PackRow, LevelButtonsShowTheirStateAndOnlyOpenOnesPlay) {
  Chooser s(10, 7, 6);
  // The number is the pack's index from 0, ten levels to a pack: pack 0 holds levels 1..10, pack 1
  // starts at 11.
  s.pack->Setup({"First", 0}, false);
  EXPECT_EQ(s.pack->packNameText->GetText(), "First");
  EXPECT_FALSE(s.pack->lockedObj->ActiveSelf());
  // Levels 1..6 are won, 7 is the last level unlocked and 8..10 lie beyond it. The list counts
  // from 0, so levelItems[7] below is level 8 and levelItems[2] is level 3.
  const std::vector<std::string> expected = {"completed", "completed", "completed", "completed", "completed",
                                             "completed", "current",   "locked",    "locked",    "locked"};
  EXPECT_EQ(s.Icons(), expected);
  game::LevelItem* eight = s.pack->levelItems[7];
  EXPECT_TRUE(eight->isLocked);
  EXPECT_FALSE(eight->levelText->Object().ActiveSelf());
  EXPECT_EQ(s.pack->levelItems[2]->levelText->GetText(), "3");

  // A locked button ignores the click and leaves the menu showing. Level 3 is already won and
  // still opens, and its click both selects the level in the hub and switches the screen.
  eight->OnEventClicked();
  EXPECT_EQ(s.screens->CurrentScreenId(), "menu");
  s.pack->levelItems[2]->OnEventClicked();
  EXPECT_EQ(s.screens->CurrentScreenId(), "game");
  EXPECT_EQ(s.hub->GetCurrentLevelData().ID, 3);
}

// Level 4 is both won and the last level here, and the current state takes precedence over the
// completed one.
TEST(PackRow, ACompletedCurrentLevelShowsAsCurrentAndPlays) {
  Chooser s(10, 4, 4);
  // Start-up lifts the last level past a completed one; the row must still show the state.
  s.hub->GetDataInGame().lastLevel = 4;
  s.pack->Setup({"First", 0}, false);
  EXPECT_EQ(s.Icons()[3], "current");
  EXPECT_FALSE(s.pack->levelItems[3]->isLocked);
}

// Pack 2 (levels 21..30) opens once the last level reaches 20.
TEST(PackRow, LockFollowsTheLastLevel) {
  // The threshold is the pack index times ten, 2 * 10 = 20, which is the last level of the pack
  // before and not this pack's own first level, 21. The cases sit just below, on and past that
  // edge, each with its own hub.
  for (auto [lastLevel, locked] : {std::pair{19, true}, std::pair{20, false}, std::pair{25, false}}) {
    Chooser s(30, lastLevel, 0);
    s.pack->Setup({"Third", 2}, false);
    EXPECT_EQ(s.pack->IsLocked(), locked) << lastLevel;
    // The lock and both headers must agree with IsLocked, and exactly one header shows at a time.
    EXPECT_EQ(s.pack->lockedObj->ActiveSelf(), locked);
    EXPECT_EQ(s.pack->headerLocked->ActiveSelf(), locked);
    EXPECT_EQ(s.pack->headerUnlock->ActiveSelf(), !locked);
  }
}

TEST(PackRow, BindingAgainReusesButtonsAndAShortPackShowsOnlyItsLevels) {
  Chooser s(15, 1, 0);
  s.pack->Setup({"First", 0}, false);
  s.pack->Setup({"Second", 1}, false);
  // Two bindings still leave ten buttons; a Setup that added new ones each time would give twenty.
  EXPECT_EQ(s.pack->levelItems.size(), 10u);
  // Pack 1 would run from 11 to 20 but the hub has 15 levels, so 11..15 show and the other five
  // buttons are hidden.
  EXPECT_EQ(s.Icons().size(), 5u);
  EXPECT_EQ(s.pack->levelItems[0]->levelData.ID, 11);
  // Pack 4 would start at level 41, far past 15, so the whole row of buttons is hidden.
  s.pack->Setup({"Empty", 4}, false);  // no level at all
  EXPECT_TRUE(s.Icons().empty());
}

TEST(LevelsScreen, FirstShowBuildsTheListAndLaterShowsRefreshIt) {
  Chooser s(30, 1, 0);
  s.hub->packsData = {{"First", 0}, {"Second", 1}, {"Third", 2}};
  engine::SceneObject& obj = s.scene->CreateObject("Levels");
  // Three rows of 200 fit into a height of 900, so row 1 is in view and exists when RowAt asks for
  // it.
  obj.Rect().SetSizeDelta({1000, 900});
  auto* screen = obj.AddComponent<game::LevelsScreenObj>();
  auto* view = obj.AddComponent<engine::ScrollView>();
  engine::SceneObject& content = obj.CreateChild("Content");
  // Anchors and pivot share the edge y = 1, so that edge stays put when the fitter changes the
  // content's height.
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.AddComponent<engine::VerticalLayoutGroup>();
  content.AddComponent<engine::ContentSizeFitter>();
  view->SetContent(&content);
  screen->packListContainer = &content;
  screen->packScrollRect = view;
  screen->packItemSize = {1000, 200};
  // The headers and the name text are left unset, so these rows are bound without them.
  screen->packItemTemplate = {"Pack", [](engine::SceneObject& o) {
                                auto* pack = o.AddComponent<game::PackItem>();
                                pack->levelContainer = &o.CreateChild("Levels");
                                pack->lockedObj = &o.CreateChild("Lock");
                              }};
  qrvtest::LogCapture log;
  screen->Show(false, true);
  ASSERT_NE(screen->GetList(), nullptr);
  EXPECT_TRUE(log.Contains("GameManager.instance.GetPacksData 3"));
  // The cast holds because the template above puts a PackItem on each row.
  auto* second = static_cast<game::PackItem*>(screen->GetList()->RowAt(1));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsLocked());

  // Pack 1 opens at 1 * 10 = 10, so this value alone should unlock the second row at its next
  // binding.
  s.hub->GetDataInGame().lastLevel = 10;
  // A second capture is needed because the first one still holds the line logged when the list was
  // built.
  qrvtest::LogCapture again;
  screen->Show(false, true);
  EXPECT_FALSE(again.Contains("GetPacksData"));
  EXPECT_FALSE(second->IsLocked());  // the row was bound again
}

TEST(ThemeTiles, LockStateComesFromTheRequirementAndTheStoredUnlock) {
  Chooser s(3, 1, 0);
  // Theme 1 asks for level 10 and the player is at 1, so this stored value is the only thing that
  // can open it.
  s.prefs->SetInt("Theme_1", 5);  // any value but 0 counts
  engine::SceneObject& obj = s.scene->CreateObject("Themes");
  auto* screen = obj.AddComponent<game::ThemeScreenObj>();
  screen->themeItemTemplate = ThemeTile();
  screen->themeContainer = &obj.CreateChild("Tiles");
  s.Advance(0.05);  // the tiles are built at the first frame
  const auto& tiles = s.hub->GetThemeItems();
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_FALSE(tiles[0]->isLocked);
  EXPECT_FALSE(tiles[1]->isLocked);
  EXPECT_TRUE(tiles[2]->isLocked);
  EXPECT_TRUE(tiles[2]->lockedObj->ActiveSelf());
  EXPECT_EQ(tiles[2]->levelRequestText->GetText(), "Level 20 to Unlock");
  EXPECT_EQ(tiles[2]->GetThemeData().position, 2);

  tiles[2]->OnEventThemeClicked();  // locked: nothing changes
  EXPECT_EQ(s.hub->GetDataInGame().currentTheme, 0);
  // Unlocking stores the flag and also frees the live tile, as the same click now selects the
  // theme and changes the background at once.
  tiles[2]->UnlockedTheme();
  EXPECT_EQ(s.prefs->GetInt("Theme_2"), 1);
  tiles[2]->OnEventThemeClicked();
  EXPECT_EQ(s.hub->GetDataInGame().currentTheme, 2);
  EXPECT_EQ(s.hub->backGround->Picture(), "bg_c");
}

TEST(MenuScreen, ButtonsPopInOneAfterAnother) {
  struct Case {
    int buttons;
    bool endEffect;
  };
  // Both cases run for 2 seconds in all, yet only the one with three buttons sets isEndEffect; a
  // lone button leaves it false.
  for (const Case& c : {Case{1, false}, Case{3, true}}) {
    HubScene s;
    s.Start();
    engine::SceneObject& obj = s.scene->CreateObject("Menu");
    auto* menu = obj.AddComponent<game::MenuScreenObj>();
    for (int i = 0; i < c.buttons; ++i) menu->_groupButton.push_back(&obj.CreateChild("B" + std::to_string(i)));
    menu->Show(false, true);
    // The scale is already 0 before any frame runs, so no button is seen at full size first.
    EXPECT_FLOAT_EQ(menu->_groupButton[0]->Rect().LocalScale().x, 0);
    s.Advance(0.1);
    EXPECT_LT(menu->_groupButton[0]->Rect().LocalScale().x, 0.2f);
    // This brings the time to 0.5 seconds, short of the second button's start, so its scale must
    // still be exactly 0.
    s.Advance(0.4);  // button 0 has settled; button 1 starts at 0.6
    EXPECT_NEAR(menu->_groupButton[0]->Rect().LocalScale().x, 1, 1e-4);
    if (c.buttons > 1) {
      EXPECT_FLOAT_EQ(menu->_groupButton[1]->Rect().LocalScale().x, 0);
    }
    s.Advance(1.5);
    EXPECT_NEAR(menu->_groupButton.back()->Rect().LocalScale().x, 1, 1e-4);
    EXPECT_EQ(menu->isEndEffect, c.endEffect) << c.buttons;
  }
}

}  // namespace
