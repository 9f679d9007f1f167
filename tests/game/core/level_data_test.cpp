/*
 * Follows a level from its text to stored progress, and a catalog from its tables to a numbered
 * list of levels. A LevelData takes its name and words from the text in SetUp, FoundWord writes
 * word progress to the preferences, and LoadFoundWord brings it back. Levels built with the same
 * ID share those stored entries, so tests create a second object to see what a restart would see.
 * The catalog tests then check which levels are accepted, how they are numbered and what is logged
 * for refused entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/worker_pool.h"
#include "game/core/json_array.h"
#include "game/core/level_catalog.h"
#include "game/core/level_data.h"
#include "tests/support/log_capture.h"
#include "record_fixture.h"

using game::LevelData;
using game::WordData;

namespace {

// Returns the words in list order, since several tests check the order as well as the content.
std::vector<std::string> Words(const LevelData& level) {
  std::vector<std::string> out;
  for (const auto& w : level.wordsInLevel) out.push_back(w.word);
  return out;
}

struct LevelDataTest : ::testing::Test {
  // Declared before env, which keeps a pointer to its preferences, so it is built first and
  // destroyed last.
  coretest::DataFolder folder;
  bool daily = false;
  std::shared_ptr<game::LevelEnvironment> env = [this] {
    auto e = std::make_shared<game::LevelEnvironment>();
    e->prefs = &folder.prefs;
    // Captures the fixture rather than a value, so a test can switch daily at any time and the
    // level sees it on its next question.
    e->dailyChallengeMode = [this] { return daily; };
    return e;
  }();

  // The default ID 4 is what gives the stored keys their ending, as in LevelData_4. SetUp has to
  // run before the name and words can be used; stored progress is not loaded here, so tests call
  // LoadFoundWord themselves.
  LevelData Level(std::string text, int id = 4) {
    LevelData level(id, std::move(text), env);
    level.SetUp();
    return level;
  }
};

// The order of equally long words is part of the expectation. For CAT, DOG, AT the short AT trades
// places with CAT at the front, giving AT, DOG, CAT; a stable sort would give AT, CAT, DOG
// instead. Since stored progress and hints go by list position, a different sort would show.
TEST_F(LevelDataTest, ParsesTheNameAndSortsWordsShortestFirstWithTheSwappingSort) {
  // {text, name, words}
  const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> cases = {
      {"Pets\nCAT\nDOG\nAT", "Pets", {"AT", "DOG", "CAT"}},  // the first pass swaps CAT behind DOG
      {"Mix\nBEE\nANT\nOX", "Mix", {"OX", "ANT", "BEE"}},  // equally long words come out reversed
      {"Blank\nCAT\n\nDOG\n", "Blank", {"CAT", "DOG"}},  // empty lines, a final line feed: no words
      {"Crlf\r\nCAT\r\nOX", "Crlf\r", {"OX", "CAT\r"}},  // a carriage return stays part of the line
      {"Only a name", "Only a name", {}},
  };
  for (const auto& [text, name, words] : cases) {
    const LevelData level = Level(text);
    EXPECT_EQ(level.levelName, name);
    EXPECT_EQ(Words(level), words) << name;
  }
}

// Hyphens are dropped from the level's word but not from the selection. ICE-CREAM is compared as
// ICECREAM, so icecream finds it, while a selection that contains the hyphen matches nothing.
TEST_F(LevelDataTest, FindWordDataStripsLevelWordsAndIgnoresCaseButNotTheSelection) {
  LevelData level = Level("Food\nICE-CREAM\nTEA\nT-E-A");
  // {selection, expected word or empty for none}
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"icecream", "ICE-CREAM"}, {"ICECREAM", "ICE-CREAM"}, {"ICE-CREAM", ""},
      {"tea", "TEA"},  // the first match in list order wins over T-E-A
      {"coffee", ""},
  };
  for (const auto& [selection, expected] : cases) {
    const WordData* found = level.FindWordData(selection);
    // No match gives a null pointer, which the row writes as an empty word.
    EXPECT_EQ(found ? found->word : "", expected) << selection;
  }
}

TEST_F(LevelDataTest, FoundWordMarksEveryCopyAndStoresProgress) {
  LevelData level = Level("Twice\nCAT\nDOG\nCAT");
  level.FoundWord("cat");
  EXPECT_FALSE(folder.prefs.HasKey("LevelData_4")) << "matching is exact";
  level.FoundWord("CAT");
  // All three words have three letters, so sorting leaves them in place and the copies of CAT sit
  // at 0 and 2.
  EXPECT_TRUE(level.wordsInLevel[0].completed && level.wordsInLevel[2].completed);
  // The whole list is stored, including words not found yet, so that it can later replace the
  // parsed list.
  EXPECT_EQ(folder.prefs.GetString("LevelData_4"),
            R"({"private_ad":[{"word":"CAT","hintShow":0,"completed":true},)"
            R"({"word":"DOG","hintShow":0,"completed":false},{"word":"CAT","hintShow":0,"completed":true}]})");
}

TEST_F(LevelDataTest, StoredProgressReplacesTheParsedListAndACompletedLevelStartsOver) {
  LevelData played = Level("Old\nCAT\nDOG");
  // Setting the field stores nothing by itself; the hint count reaches the preferences when
  // FoundWord writes the whole list.
  played.wordsInLevel[0].hintShow = 2;
  played.FoundWord("DOG");

  // The same words come back with their progress, in their stored order.
  LevelData again = Level("Old\nDOG\nCAT");
  again.LoadFoundWord();
  EXPECT_EQ(Words(again), (std::vector<std::string>{"CAT", "DOG"}));
  EXPECT_EQ(again.wordsInLevel[0].hintShow, 2);
  EXPECT_TRUE(again.wordsInLevel[1].completed);

  // Once completed, a start resets the words and rewrites the stored progress at once.
  EXPECT_FALSE(again.IsLevelCompleted());
  // Records the completion in the preferences under the level's ID, which is how the separate
  // replay object below knows about it.
  again.Save();
  EXPECT_TRUE(again.IsLevelCompleted());
  LevelData replay = Level("Old\nCAT\nDOG");
  replay.ClearDataWhenReplay();
  // A third object reads the progress back, which proves that the reset was stored and not merely
  // made in the memory of replay.
  LevelData reloaded = Level("Old\nCAT\nDOG");
  reloaded.LoadFoundWord();
  for (const auto& w : reloaded.wordsInLevel) EXPECT_EQ(std::make_pair(w.hintShow, w.completed), std::make_pair(0, false));
}

TEST_F(LevelDataTest, DailyModeRecordsNoCompletion) {
  daily = true;
  LevelData level = Level("Daily\nCAT");
  level.Save();
  // Neither the object nor the preferences may show a completion, otherwise a daily game would
  // mark the normal level with the same ID as completed.
  EXPECT_FALSE(level.levelCompleted);
  EXPECT_FALSE(folder.prefs.HasKey("LevelCompleted_4"));
  level.FoundWord("CAT");
  EXPECT_TRUE(folder.prefs.HasKey("LevelData_4")) << "word progress is still kept";
}

TEST_F(LevelDataTest, HintChecks) {
  LevelData level = Level("Hints\nOX\nCAT");
  // OX has two letters, so two shown hints leave nothing more to reveal.
  level.wordsInLevel[0].hintShow = 2;
  EXPECT_FALSE(level.CanShowHint(0));
  EXPECT_TRUE(level.CanShowHint(1));
  // Only indices 0 and 1 exist; positions outside the list answer no instead of reading past it.
  EXPECT_FALSE(level.CanShowHint(2));
  EXPECT_FALSE(level.CanShowHint(-1));
  // A word counts here when its letters are all hinted or it is completed. OX qualifies by hints,
  // but CAT has neither, so the answer turns true only after CAT is completed.
  EXPECT_FALSE(level.ShowFullWord());
  level.wordsInLevel[1].completed = true;
  EXPECT_TRUE(level.ShowFullWord());
}

TEST_F(LevelDataTest, UnreadableProgressIsBackedUpAndTheLevelStartsOver) {
  qrvtest::LogCapture logs;
  // {stored text, is it unreadable}
  const std::vector<std::pair<std::string, bool>> cases = {
      {"{\"private_ad\":[{\"word\":", true},
      {"{\"private_ad\":[\"CAT\"]}", true},
      {"{\"private_ad\":[{\"word\":\"CAT\",\"hintShow\":\"2\"}]}", true},
      {"{\"private_ad\":[{\"word\":\"CAT\",\"hintShow\":9},{\"word\":\"DOG\"}]}", false},  // hints clamped to the word
  };
  for (const auto& [text, unreadable] : cases) {
    folder.prefs.SetString("LevelData_4", text);
    // Removes the backup made by the previous row, so each row shows whether it made its own.
    folder.prefs.DeleteKey("LevelData_4.corrupt");
    LevelData level = Level("Cats\nCAT\nDOG");
    // Marks DOG as found in memory first, so the check below can tell a real reset from a list
    // that was simply left alone.
    level.wordsInLevel[1].completed = true;
    level.LoadFoundWord();
    if (unreadable) {
      EXPECT_EQ(folder.prefs.GetString("LevelData_4.corrupt"), text);
      EXPECT_EQ(Words(level), (std::vector<std::string>{"CAT", "DOG"}));
      EXPECT_FALSE(level.wordsInLevel[1].completed);
      // The fresh state is written back at once, so the unreadable text is not met again on the
      // next load.
      EXPECT_EQ(folder.prefs.GetString("LevelData_4"), game::JsonArray::ToJson(level.wordsInLevel));
    } else {
      EXPECT_FALSE(folder.prefs.HasKey("LevelData_4.corrupt"));
      // The stored 9 is cut to 3, the length of CAT. The missing completed fields, and DOG's
      // missing hint count, do not make the text unreadable.
      EXPECT_EQ(level.wordsInLevel.at(0).hintShow, 3);
    }
  }
  // One error for each of the three unreadable rows; clamping a hint count logs none.
  EXPECT_EQ(logs.Count(engine::LogType::Error), 3);
}

// Readable progress is accepted only if its words are the level's own, in any order. One wrong
// word rejects the whole list: with CAT and DOT stored, even the found mark on CAT is dropped.
TEST_F(LevelDataTest, StoredProgressForOtherWordsIsKeptAsideAndTheLevelStartsOver) {
  const auto stored = [](std::vector<WordData> words) { return game::JsonArray::ToJson(words); };
  std::vector<WordData> many;
  for (int i = 0; i < 1000; ++i) many.push_back({"W" + std::to_string(i), 0, true});
  // {name, stored text}
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"an empty list", stored({})},
      {"an empty word", stored({{"", 0, true}, {"DOG", 0, true}})},
      {"unknown words", stored({{"EMU", 1, true}, {"YAK", 0, false}})},
      {"one word changed", stored({{"CAT", 0, true}, {"DOT", 0, false}})},
      {"a word twice", stored({{"CAT", 0, true}, {"CAT", 0, true}})},
      {"a thousand words", stored(many)},
      {"a word of 100,000 letters", stored({{"CAT", 0, true}, {std::string(100000, 'D'), 5, false}})},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // Created inside the loop, so the count of one error below applies to a single row.
    qrvtest::LogCapture logs;
    folder.prefs.SetString("LevelData_4", text);
    LevelData level = Level("Pets\nDOG\nCAT");
    level.LoadFoundWord();
    // The player gets the level's own words, none found, and what was stored is kept.
    EXPECT_EQ(Words(level), (std::vector<std::string>{"DOG", "CAT"}));
    for (const auto& w : level.wordsInLevel) EXPECT_EQ(std::make_pair(w.hintShow, w.completed), std::make_pair(0, false));
    // Compared inside EXPECT_TRUE, so a mismatch does not print texts of 100,000 letters.
    EXPECT_TRUE(folder.prefs.GetString("LevelData_4.corrupt") == text);
    EXPECT_EQ(folder.prefs.GetString("LevelData_4"), game::JsonArray::ToJson(level.wordsInLevel));
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
  }
}

TEST(LevelCatalogTest, LoadsTheShippedLevelsPacksAndThemes) {
  engine::TextResources data(QRV_TEST_ASSET_DIR);
  auto env = std::make_shared<game::LevelEnvironment>();
  const auto catalog = game::LevelCatalog::Load(data, env);
  ASSERT_EQ(catalog.allLevel.size(), 100u);
  // IDs count from 1 while list positions count from 0, so the level at position i has ID i + 1.
  for (std::size_t i = 0; i < catalog.allLevel.size(); ++i) ASSERT_EQ(catalog.allLevel[i].ID, static_cast<int>(i) + 1);
  // The catalog is const and SetUp fills in the level, so the test works on a copy.
  LevelData first = catalog.allLevel[0];
  first.SetUp();
  EXPECT_FALSE(first.levelName.empty());
  EXPECT_FALSE(first.wordsInLevel.empty());
  EXPECT_EQ(catalog.packsData.size(), 10u);
  EXPECT_EQ(catalog.packsData[3].index, 3);
  ASSERT_FALSE(catalog.themeDatas.empty());
  EXPECT_EQ(catalog.themeDatas[0].levelRequestUnlockTheme, 0);
  EXPECT_EQ(catalog.themeDatas[1].levelRequestUnlockTheme, 10);
}

TEST(LevelCatalogTest, SkipsUnreadableEntriesWithoutLeavingGapsInTheIds) {
  coretest::DataFolder folder;
  coretest::WriteFile(folder.textRoot / "scene/levels.json",
                      R"({"levels":["levels/a.txt",7,"levels/missing.txt","levels/b.txt","levels/c.txt"]})");
  coretest::WriteFile(folder.textRoot / "levels/a.txt", "A\nCAT");
  coretest::WriteFile(folder.textRoot / "levels/b.txt", "B\nDOG");
  // One letter over the limit, so this file is readable but its level is refused.
  coretest::WriteFile(folder.textRoot / "levels/c.txt", "C\n" + std::string(LevelData::kMaxWordLength + 1, 'W'));
  coretest::WriteFile(folder.textRoot / "scene/packs.json", R"({"packs":[{"packName":"P","index":0},{"index":"x"}]})");
  coretest::WriteFile(folder.textRoot / "scene/themes.json", "not json");
  // The level files read on other threads give the same list and the same lines, in list order.
  engine::WorkerPool pool(3);
  // The loader passes a number of parts and a function that takes a part number; this runner
  // spreads those calls over the pool.
  const game::LevelCatalog::PartRunner onThreads = [&](int count, const std::function<void(int)>& part) {
    pool.Run(count, part);
  };
  std::vector<std::string> firstLines;
  // The first round passes an empty runner and the second one the pool, both over the same files.
  for (const game::LevelCatalog::PartRunner& readFiles : {game::LevelCatalog::PartRunner(), onThreads}) {
    qrvtest::LogCapture logs;
    const auto catalog = game::LevelCatalog::Load(folder.texts, std::make_shared<game::LevelEnvironment>(), readFiles);
    // Of five entries, 7 is not a path, one file is missing and c.txt is over the limit. That
    // leaves a.txt with ID 1 and b.txt with ID 2: IDs are given to accepted levels, not to
    // positions in the table.
    ASSERT_EQ(catalog.allLevel.size(), 2u);
    EXPECT_EQ(catalog.allLevel[1].ID, 2);
    EXPECT_EQ(catalog.allLevel[1].asset, "B\nDOG");
    EXPECT_EQ(catalog.packsData.size(), 1u);
    EXPECT_TRUE(catalog.themeDatas.empty());
    EXPECT_GE(logs.Count(engine::LogType::Error), 4);
    // The first round's lines become the reference. The second round must log the same ones in the
    // same order, whichever thread finishes first.
    if (firstLines.empty())
      firstLines = logs.Errors();
    else
      EXPECT_EQ(logs.Errors(), firstLines);
  }
}

// A level out of bounds is refused when the list is read, with a line naming it and why, and the
// levels after it keep contiguous IDs; one at the bounds is kept. Lengths count letters, not bytes.
TEST(LevelCatalogTest, LevelsOutOfBoundsAreRefusedWithALineAndTheRestKept) {
  // Each word ends in one extra letter, so it is one letter longer than asked: words(2, 3) gives
  // Name, AAAA and AAAB on three lines. Rows that aim exactly at the limit therefore pass
  // kMaxWordLength - 1.
  const auto words = [](int count, int letters, const std::string& letter = "A") {
    std::string text = "Name";
    for (int i = 0; i < count; ++i) {
      text += "\n";
      for (int k = 0; k < letters; ++k) text += letter;
      text += static_cast<char>('A' + i % 26);
    }
    return text;
  };
  // The wide rows use a letter of two bytes in UTF-8. At the limit such a word has nearly twice as
  // many bytes as letters, so counting bytes would refuse wide_letters.txt.
  struct Case {
    const char* file;
    std::string text;
    bool kept;
  } cases[] = {
      {"at_bounds.txt", words(LevelData::kMaxWords, LevelData::kMaxWordLength - 1), true},
      {"too_many.txt", words(LevelData::kMaxWords + 1, 3), false},
      {"five_hundred.txt", words(500, 3), false},
      {"too_long.txt", words(1, LevelData::kMaxWordLength), false},
      {"ten_thousand.txt", words(1, 10000), false},
      {"wide_letters.txt", words(2, LevelData::kMaxWordLength - 1, "\u00c9"), true},
      {"wide_too_long.txt", words(1, LevelData::kMaxWordLength, "\u00c9"), false},
  };
  qrvtest::LogCapture logs;
  coretest::DataFolder folder;
  std::string list = R"({"levels":[)";
  for (const Case& c : cases) {
    coretest::WriteFile(folder.textRoot / "levels" / c.file, c.text);
    // A comma goes before an entry unless the list still ends with its opening bracket.
    list += std::string(list.back() == '[' ? "" : ",") + "\"levels/" + c.file + "\"";
  }
  coretest::WriteFile(folder.textRoot / "scene/levels.json", list + "]}");
  const auto catalog = game::LevelCatalog::Load(folder.texts, std::make_shared<game::LevelEnvironment>());
  std::vector<std::string> kept;
  for (const LevelData& level : catalog.allLevel) kept.push_back(level.asset);
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (c.kept) expected.push_back(c.text);
  EXPECT_EQ(kept, expected);
  for (std::size_t i = 0; i < catalog.allLevel.size(); ++i) EXPECT_EQ(catalog.allLevel[i].ID, static_cast<int>(i) + 1);
  // Checks both directions: a refused file must be named in the log, and a kept one must not be.
  for (const Case& c : cases) EXPECT_EQ(logs.Contains(std::string("levels/") + c.file + " is refused"), !c.kept) << c.file;
  EXPECT_TRUE(logs.Contains("500 words, more than 10"));
  // 10,000 repeated letters plus the closing one.
  EXPECT_TRUE(logs.Contains("a word of 10001 letters"));
  // The limit also means that a line cannot quote the 10,001-letter word it complains about.
  for (const std::string& line : logs.Errors()) EXPECT_LT(line.size(), 200u) << "a refused level's line stays short";
}

// Tables nested far too deep to copy are refused as unreadable, so the game starts without them
// instead of overflowing its stack.
TEST(LevelCatalogTest, TablesNestedTooDeepAreRefused) {
  qrvtest::LogCapture logs;
  coretest::DataFolder folder;
  // The brackets are balanced, so the text is valid JSON and depth is the sole reason to refuse
  // it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const char* table : {"levels", "packs", "themes"})
    coretest::WriteFile(folder.textRoot / "scene" / (std::string(table) + ".json"), "{\"" + std::string(table) + "\":" + deep + "}");
  const auto catalog = game::LevelCatalog::Load(folder.texts, std::make_shared<game::LevelEnvironment>());
  EXPECT_TRUE(catalog.allLevel.empty());
  EXPECT_TRUE(catalog.packsData.empty());
  EXPECT_TRUE(catalog.themeDatas.empty());
  // One error per table, so a refused table does not keep the other two from being read and
  // reported.
  EXPECT_EQ(logs.Count(engine::LogType::Error), 3);
  EXPECT_EQ(logs.Count("nested deeper than"), 3);
}

}  // namespace
