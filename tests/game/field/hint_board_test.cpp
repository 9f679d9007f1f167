// The hint-tile board: rows and entries, stored progress, tile positions for flying pieces, the
// reveal of a found word and the cyclic letter hint with its saves.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/visibility_group.h"
#include "game/play/word_hint_tile.h"
#include "game/presentation/animation/text_move_effect.h"
#include "hub_field_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using fieldtest::HubField;
using game::WordData;
using game::WordHintContainer;

// Gives one character per tile in tile order, with an underscore for a hidden letter, so BIRD with
// two letters shown reads "BI__". It goes by each tile's Show flag, not by whether the tile's
// object is active.
std::string Shown(const WordHintContainer* entry) {
  std::string s;
  for (const auto* tile : entry->wordHintTilesInGame) s += tile->Show() ? tile->wordText->GetText() : "_";
  return s;
}

// The overlay takes the place of the tiles once a word is complete: alpha 0 is a word still open,
// 1 a revealed one. The container must carry a VisibilityGroup.
float OverlayAlpha(const WordHintContainer* entry) {
  return entry->wordShowContainer->GetComponent<engine::VisibilityGroup>()->Alpha();
}

TEST(HintBoard, OneEntryPerWordInRowsWithOneTilePerLetter) {
  HubField f("Animals\nAT\nCAT\nDOG\nBIRD\nHORSE\nTURTLE", "");
  auto& board = f.Board();
  ASSERT_EQ(board.rowsContainerInGame.size(), 2u);
  ASSERT_EQ(board.wordHintContainersInGame.size(), 6u);
  const char* words[] = {"AT", "CAT", "DOG", "BIRD", "HORSE", "TURTLE"};
  for (std::size_t i = 0; i < 6; ++i) {
    const WordHintContainer* entry = board.wordHintContainersInGame[i];
    EXPECT_EQ(entry->GetWordFull(), words[i]);
    EXPECT_EQ(entry->wordHintTilesInGame.size(), std::string(words[i]).size());
    EXPECT_EQ(Shown(entry), std::string(std::string(words[i]).size(), '_'));
    const float spacing = entry->horizontal->Spacing();
    // Every letter counts 60 units plus one spacing, the last letter included, so the five letters
    // of HORSE take five spacings and not four.
    EXPECT_FLOAT_EQ(entry->rectT->Rect().Width(), (spacing + 60.f) * static_cast<float>(std::string(words[i]).size()));
    // Rows hold their words' entries in order: four in the first row, two in the second.
    EXPECT_EQ(entry->Object().Parent(), board.rowsContainerInGame[i < 4 ? 0 : 1]);
  }
  EXPECT_EQ(board.GetIndexWordHintTileContainer("BIRD"), 3);
  // This lookup matches case exactly and answers -1 for a word it does not hold.
  EXPECT_EQ(board.GetIndexWordHintTileContainer("bird"), -1);

  // A second board reuses the rows and makes its entries anew.
  engine::SceneObject* firstRow = board.rowsContainerInGame[0];
  // One word fills one row, so the second row of the six-word board is left over. Sixteen letters
  // also show that an entry is not bound to the short words used above.
  board.Build({{"ABCDEFGHIJKLMNOP", 0, false}});
  f.Run(0.05);
  ASSERT_EQ(board.rowsContainerInGame.size(), 1u);
  EXPECT_EQ(board.rowsContainerInGame[0], firstRow);
  // rowsContainer keeps both rows for reuse and the spare one is switched off, while
  // rowsContainerInGame lists just the row in use. Entries are not kept this way:
  // wordHintContainers is down to one.
  EXPECT_EQ(board.rowsContainer.size(), 2u);
  EXPECT_FALSE(board.rowsContainer[1]->ActiveSelf());
  EXPECT_EQ(board.wordHintContainers.size(), 1u);
  EXPECT_EQ(board.wordHintContainersInGame[0]->wordHintTilesInGame.size(), 16u);
}

TEST(HintBoard, EntryWidthCountsTheTileSpacing) {
  HubField f("T\nHORSE", "");
  WordHintContainer* entry = f.Board().wordHintContainersInGame[0];
  // The spacing has to change before SetUp, which works out the width: 5 letters * (60 + 10) =
  // 350. Without the spacing it would be 300.
  entry->horizontal->SetSpacing(10.f);
  entry->SetUp("HORSE", {"HORSE", 0, false});
  EXPECT_FLOAT_EQ(entry->rectT->Rect().Width(), 350.f);
}

TEST(HintBoard, StoredProgressShowsAtOnce) {
  HubField f("T\nAT", "");
  // The number is how many leading letters are already shown and the flag marks a found word. CAT
  // counts as complete though its number is 0, so the flag alone decides. No frame is run before
  // the checks: stored progress must not wait for an animation.
  f.Board().Build({{"CAT", 0, true}, {"BIRD", 2, false}, {"HORSE", 0, false}});
  const auto& entries = f.Board().wordHintContainersInGame;
  EXPECT_TRUE(entries[0]->complete);
  EXPECT_FLOAT_EQ(OverlayAlpha(entries[0]), 1.f);
  EXPECT_FLOAT_EQ(entries[0]->wordShowContainer->Rect().LocalScale().x, 1.f);
  for (const auto* tile : entries[0]->wordHintTilesInGame) EXPECT_FALSE(tile->Object().ActiveSelf());
  EXPECT_EQ(Shown(entries[1]), "BI__");
  EXPECT_FALSE(entries[1]->complete);
  EXPECT_FLOAT_EQ(OverlayAlpha(entries[1]), 0.f);
  // An open word's overlay rests at 0.6, the size from which a later reveal zooms in.
  EXPECT_FLOAT_EQ(entries[1]->wordShowContainer->Rect().LocalScale().x, 0.6f);
}

TEST(HintBoard, PiecesAimAtTheirTileAndPastTheEndAtTheLastOne) {
  HubField f("T\nAT\nGAME", "");
  f.Run(0.05);  // the layout pass places the tiles
  auto& board = f.Board();
  const WordHintContainer* game = board.wordHintContainersInGame[1];
  auto tileAt = [&](int i) { return game->wordHintTilesInGame[static_cast<std::size_t>(i)]->Object().Rect().WorldPosition(); };
  // Tiles that all sat on one spot would let the comparisons below pass for a wrong index, so
  // first make sure the layout has spread them out.
  EXPECT_LT(tileAt(0).x, tileAt(3).x);
  // GAME has tiles 0 to 3, so positions 5 and 9 are both held at tile 3. The lower-case "game"
  // finds the same entry here, unlike in GetIndexWordHintTileContainer.
  struct Case {
    int position;
    const char* word;
    int tile;
  } cases[] = {{0, "GAME", 0}, {2, "GAME", 2}, {3, "game", 3}, {5, "GAME", 3}, {9, "GAME", 3}};
  for (const Case& c : cases) EXPECT_EQ(board.GetPositionWordTile(c.position, c.word), tileAt(c.tile)) << c.position;
  // A word without an entry is logged and aims at the board; its reveal is logged and changes no
  // entry.
  qrvtest::LogCapture log;
  // The unknown word is logged once by this call and once by the reveal, which makes the two
  // entries counted below.
  EXPECT_EQ(board.GetPositionWordTile(0, "NOPE"), board.rectT->Rect().WorldPosition());
  board.ShowFoundWord("NOPE");
  f.Run(0.7);
  EXPECT_EQ(log.Count("NOPE"), 2);
  for (const WordHintContainer* entry : board.wordHintContainersInGame) {
    EXPECT_FALSE(entry->complete) << entry->GetWordFull();
    EXPECT_EQ(Shown(entry), std::string(entry->GetWordFull().size(), '_')) << entry->GetWordFull();
    EXPECT_FLOAT_EQ(OverlayAlpha(entry), 0.f) << entry->GetWordFull();
  }
}

TEST(HintBoard, FoundWordRevealsWhenItsPiecesArrive) {
  HubField f("T\nAT\nGAME", "");
  WordHintContainer* entry = f.Board().wordHintContainersInGame[1];
  f.Tap("GA");
  f.Tap("ME");
  f.Run(0.3);
  EXPECT_FALSE(entry->complete) << "the pieces are still on their balls";
  // Counts the pieces still in flight. The list may hold empty slots, so each one is tested before
  // it is asked whether it moves.
  auto flying = [] {
    int n = 0;
    for (const auto& word : game::EffectManager::Instance()->TextMoveEffects()) n += word && word->IsMoving();
    return n;
  };
  f.Run(0.2);
  EXPECT_EQ(flying(), 2);
  // The limit of 1000 frames, 20 s of game time, turns a piece that never lands into a failure at
  // the next line instead of an endless loop.
  for (int frame = 0; frame < 1000 && flying() > 0; ++frame) f.Run(HubField::kFrame);
  ASSERT_EQ(flying(), 0);
  // The word is marked complete as the pieces land; the overlay needs more time, so its alpha and
  // scale are checked after a further wait.
  EXPECT_TRUE(entry->complete);
  f.Run(0.7);  // the last arrival's reveal has run its course
  EXPECT_NEAR(OverlayAlpha(entry), 1.f, 1e-3f);
  EXPECT_NEAR(entry->wordShowContainer->Rect().LocalScale().x, 1.f, 1e-3f);
  for (const auto* tile : entry->wordHintTilesInGame) EXPECT_FALSE(tile->Object().ActiveSelf());
}

TEST(HintBoard, PiecesLandingOnANewerBoardRevealNothing) {
  HubField f("T\nAT\nGAME", "");
  f.Tap("GA");
  f.Tap("ME");
  f.Run(0.5);  // the pieces are on their way
  // The new board has the same words in the same places, so a landing piece that went by word or
  // index alone would find the new GAME and reveal it.
  f.Board().Build({{"AT", 0, false}, {"GAME", 0, false}});
  // Runs 20 s, the same limit the test above allows for a flight.
  for (int frame = 0; frame < 1000; ++frame) f.Run(HubField::kFrame);
  EXPECT_FALSE(f.Board().wordHintContainersInGame[1]->complete);
  EXPECT_EQ(Shown(f.Board().wordHintContainersInGame[1]), "____");
}

TEST(HintBoard, ARebuiltBoardIsLaidOutLikeAFreshOne) {
  HubField f("T\nAT\nCAT\nGAME\nHORSE", "");
  f.Run(0.3);  // laid out, and the board's pop-in has ended
  // Rows are reused between boards, so an old entry still taking up room in its row would shift
  // the new ones. Both readings are taken after the pop-in, which keeps the animation out of the
  // comparison.
  auto positions = [&] {
    std::vector<engine::Vec3> out;
    for (const auto* entry : f.Board().wordHintContainersInGame) out.push_back(entry->Object().Rect().WorldPosition());
    return out;
  };
  const auto first = positions();
  f.Board().Build(f.Level().wordsInLevel);
  f.Run(0.3);  // the board's pop-in has ended
  const auto again = positions();
  ASSERT_EQ(again.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(again[i].x, first[i].x, 0.01f) << i;
    EXPECT_NEAR(again[i].y, first[i].y, 0.01f) << i;
  }
}

TEST(HintBoard, RevealShowsLettersThenZoomsTheWordIn) {
  HubField f("T\nGAME", "");
  WordHintContainer* entry = f.Board().wordHintContainersInGame[0];
  // The letters and the complete flag change within the call, before any frame runs; only the
  // switch from tiles to overlay is spread over time.
  entry->ShowAnimation();
  EXPECT_EQ(Shown(entry), "GAME");
  EXPECT_TRUE(entry->complete);
  f.Run(0.12);
  for (const auto* tile : entry->wordHintTilesInGame) EXPECT_FALSE(tile->Object().ActiveSelf());
  f.Run(0.3);
  // At about 0.42 s the overlay has grown past its final size, from 0.6 to 1.2, and by 0.77 s it
  // is back at 1. The tolerance is wide because a frame need not fall exactly on the peak.
  EXPECT_NEAR(entry->wordShowContainer->Rect().LocalScale().x, 1.2f, 0.03f);
  EXPECT_NEAR(OverlayAlpha(entry), 1.f, 1e-3f);
  f.Run(0.35);
  EXPECT_NEAR(entry->wordShowContainer->Rect().LocalScale().x, 1.f, 1e-3f);
}

TEST(HintBoard, LetterHintsCycleThroughTheUnfoundWordsAndAreSaved) {
  HubField f("T\nAT\nDOG\nBIRD", "");
  auto& board = f.Board();
  auto& record = f.hub->GetDataInGame();
  f.Tap("DOG");  // word 1 found
  record.wordHintTileShowPosition = 1;
  // The search starts at the stored position, passes over found and fully shown words, and leaves
  // the position one past the hinted word, wrapping at three. Starting at 1, DOG is found, so BIRD
  // gets its B and the position becomes 0. In the sixth step it starts at 0, passes AT and DOG,
  // and completes BIRD.
  struct Step {
    bool result;
    int position;  // afterwards
    const char* shown[3];
  } steps[] = {
      {true, 0, {"__", "___", "B___"}},
      {true, 1, {"A_", "___", "B___"}},
      {true, 0, {"A_", "___", "BI__"}},  // position 1 is found: passed over
      {true, 1, {"AT", "___", "BI__"}},
      {true, 0, {"AT", "___", "BIR_"}},  // word 0 is fully shown: passed over, wrapping
      {true, 0, {"AT", "___", "BIRD"}},
      {false, 0, {"AT", "___", "BIRD"}},  // nothing left: nothing changes
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "position " << record.wordHintTileShowPosition);
    EXPECT_EQ(board.BoosterWordHintTile(), s.result);
    EXPECT_EQ(record.wordHintTileShowPosition, s.position);
    // Word 1 was found by a tap, not hinted, so its column in the table is not compared.
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(Shown(board.wordHintContainersInGame[i]), s.shown[i]) << i;
    // No frame runs between the hint and this read, so the new position has to be stored within
    // the call itself.
    const auto stored = game::DataInGame::FromJson(f.prefs->GetString("Data"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->wordHintTileShowPosition, s.position);
  }
  // The level's progress keeps the revealed letters, so a restart shows them again.
  const std::string progress = f.prefs->GetString(f.Level().ProgressKey());
  // BIRD ends with four letters shown and AT with two.
  EXPECT_NE(progress.find("\"hintShow\":4"), std::string::npos) << progress;
  EXPECT_NE(progress.find("\"hintShow\":2"), std::string::npos) << progress;
}

TEST(HintBoard, AHintedLetterPulses) {
  HubField f("T\nBIRD", "");
  ASSERT_TRUE(f.Board().BoosterWordHintTile());
  game::WordHintTile* tile = f.Board().wordHintContainersInGame[0]->wordHintTilesInGame[0];
  EXPECT_TRUE(tile->Show());
  f.Run(0.3);
  // The pulse scales the letter's own rect, up to about 1.35 near 0.3 s and back to 1 by 0.62 s.
  EXPECT_NEAR(tile->rectText->Rect().LocalScale().x, 1.35f, 0.03f);
  f.Run(0.32);
  EXPECT_NEAR(tile->rectText->Rect().LocalScale().x, 1.f, 1e-3f);
}

}  // namespace
