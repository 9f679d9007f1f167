// The extra-words popup in the real scene: the count, the bar and one row per word found since the
// last reward, one under another in the order found, scrolling when they are more than it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"
#include "game/presentation/popups/extra_word_popup.h"
#include "tests/game/popups/game_run.h"

namespace {

using popuptest::GameRun;

struct ExtraWordsRun : GameRun {
  ExtraWordsRun() {
    if (!opened) return;
    Advance(2.5);
    if (game::Popup* gift = Popup("gift")) gift->Hide(true);
    Advance(0.5);
    popup = dynamic_cast<game::ExtraWordPopup*>(Popup("extraword"));
  }
  void Open(const std::vector<std::string>& words) {
    game::GameManager::instance->GetDataInGame().extraWordFound = words;
    game::PopupManager::Show("extraword");
    Advance(0.5);
  }
  void Close() {
    popup->Hide(true);
    Advance(0.5);
  }
  // The rows in view order (top first): their words and their world rectangles.
  struct Row {
    std::string word;
    engine::RectF at;
  };
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (const auto& child : popup->extraListContainer->Children()) {
      if (!child->ActiveSelf()) continue;
      auto* text = child->GetComponentInChildren<engine::Text>();
      rows.push_back({text ? text->GetText() : std::string(), child->Rect().WorldBounds()});
    }
    return rows;
  }
  game::ExtraWordPopup* popup = nullptr;
};

// Each row lies wholly below the one before it.
void ExpectStackedInOrder(const std::vector<ExtraWordsRun::Row>& rows, const std::vector<std::string>& words) {
  ASSERT_EQ(rows.size(), words.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].word, words[i]) << "row " << i;
    EXPECT_GT(rows[i].at.height, 0) << "row " << i;
    if (i > 0) {
      EXPECT_LE(rows[i].at.YMax(), rows[i - 1].at.YMin()) << words[i] << " under " << words[i - 1];
    }
  }
}

TEST(ExtraWordPopup, RowsStandOneUnderAnotherInTheOrderFound) {
  ExtraWordsRun run;
  ASSERT_NE(run.popup, nullptr);
  const std::vector<std::string> three = {"TOP", "ANT", "WORD"};
  run.Open(three);
  EXPECT_EQ(run.popup->progressText->GetText(), "3/10");
  EXPECT_FLOAT_EQ(run.popup->progressSlider->FillAmount(), 0.3f);
  ExpectStackedInOrder(run.Rows(), three);

  // Opening again shows the same rows, not twice as many; a new order is kept too.
  run.Close();
  const std::vector<std::string> four = {"WORD", "TOP", "ANT", "BEE"};
  run.Open(four);
  ExpectStackedInOrder(run.Rows(), four);

  // Right after a reward: an empty list.
  run.Close();
  run.Open({});
  EXPECT_EQ(run.popup->progressText->GetText(), "0/10");
  EXPECT_TRUE(run.Rows().empty());
}

TEST(ExtraWordPopup, ManyWordsScrollInsideTheListAndEachOpeningStartsAtTheTop) {
  ExtraWordsRun run;
  ASSERT_NE(run.popup, nullptr);
  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i) many.push_back("W" + std::to_string(i));
  run.Open(many);
  ExpectStackedInOrder(run.Rows(), many);

  engine::SceneObject& content = *run.popup->extraListContainer;
  auto* scroll = content.Parent()->GetComponent<engine::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_EQ(scroll->Content(), &content);
  const engine::RectF view = scroll->Viewport()->Rect().WorldBounds();
  EXPECT_GT(content.Rect().Height(), view.height) << "the content holds every row";
  EXPECT_NEAR(run.Rows().front().at.YMax(), view.YMax(), 1.f) << "the first word at the top of the view";

  // Scrolled to the end, the last word comes into view.
  scroll->SetVerticalNormalizedPosition(0);
  run.Advance(0.1);
  const engine::RectF last = run.Rows().back().at;
  EXPECT_GE(last.YMin(), view.YMin() - 1.f);
  EXPECT_LE(last.YMax(), view.YMax() + 1.f);

  run.Close();
  run.Open(many);
  EXPECT_NEAR(run.Rows().front().at.YMax(), view.YMax(), 1.f) << "opened again at the top";
}

}  // namespace
