// The clickable list row, in both of its copies: a click reports the row's index and data, and a
// row missing its button or its listener says so in the log.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/presentation/lists/clickable_list_item.h"
#include "game/presentation/lists/my_script_clickable_list_item.h"
#include "tests/support/log_capture.h"

namespace {

template <class Item>
struct ClickableListItemTest : ::testing::Test {
  // A row named "row" with (or without) its button, past its first frame.
  Item* MakeRow(bool withButton) {
    Item* item = nullptr;
    scene.Build([&] {
      engine::SceneObject& row = scene.CreateObject("row");
      if (withButton) row.AddComponent<engine::Button>();
      item = row.AddComponent<Item>();
    });
    scene.RunFrame(1.0 / 60);
    return item;
  }
  engine::Scene scene;
  qrvtest::LogCapture log;
};

using Items = ::testing::Types<game::ScrollRectFrameWork::ClickableListItem, game::MyScript::ClickableListItem>;
TYPED_TEST_SUITE(ClickableListItemTest, Items);

TYPED_TEST(ClickableListItemTest, AClickReportsTheRowsIndexAndData) {
  TypeParam* item = this->MakeRow(true);
  ASSERT_NE(item->UIButton(), nullptr);
  std::vector<std::pair<int, std::string>> clicks;
  item->Index = 4;
  item->Data = std::string("Pack 1");
  item->OnListItemClicked = [&](int index, const std::any& data) {
    clicks.emplace_back(index, std::any_cast<std::string>(data));
  };
  item->UIButton()->Click();
  // What the row holds at the click is what it reports.
  item->Index = 5;
  item->UIButton()->Click();
  EXPECT_EQ(clicks, (std::vector<std::pair<int, std::string>>{{4, "Pack 1"}, {5, "Pack 1"}}));
  EXPECT_TRUE(this->log.Entries().empty());
}

TYPED_TEST(ClickableListItemTest, AMissingListenerOrButtonIsLogged) {
  TypeParam* item = this->MakeRow(true);
  item->UIButton()->Click();
  ASSERT_EQ(this->log.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(this->log.Entries().back().message, "[ClickableListItem] OnListItemClicked has not been set on object row");

  this->log.Clear();
  TypeParam* bare = this->MakeRow(false);
  EXPECT_EQ(bare->UIButton(), nullptr);
  EXPECT_EQ(this->log.Errors(),
            (std::vector<std::string>{"[ClickableListItem] There is no Button component on this SceneNode."}));
}

}  // namespace
