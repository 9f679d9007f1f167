// The shipped levels: every text follows the level format, the list names every file in play order,
// and difficulty rises pack by pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "content_files.h"

namespace {

using qrvcontent::BuiltAssets;
using qrvcontent::ReadBytes;
using qrvcontent::ReadJson;
using qrvcontent::SourceAssets;

// The list is cut into packs by position: pack 2 is entries 20 to 29.
constexpr int kLevelsPerPack = 10;
constexpr std::size_t kLettersPerRow = 14;  // the hint board's row width
constexpr std::size_t kMostWords = 10;

struct Level {
  std::string name;
  std::vector<std::string> words;
};

// Always returns at least one line, so callers may read lines[0] even for empty text. A final line
// feed adds an empty last line: "CAT\n" gives "CAT" and "", and the callers skip the empty one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Everything wrong with a level text, so one failure names every fault of a file.
std::vector<std::string> LevelProblems(const std::string& text) {
  std::vector<std::string> problems;
  // Looked for in the whole text, since SplitLines leaves a carriage return at the end of its
  // line; in a word line it also fails the A-Z check below.
  if (text.find('\r') != std::string::npos) problems.push_back("carriage return");
  const auto lines = SplitLines(text);
  if (lines[0].empty()) problems.push_back("no level name");
  std::set<std::string> seen;
  std::size_t words = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& w = lines[i];
    if (w.empty()) continue;  // the game skips empty lines: they are no words
    ++words;
    if (!std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      problems.push_back("not A-Z: " + w);
    }
    // A word of 14 letters still fits; the 15 letters in the rule test below are the shortest
    // fault.
    if (w.size() > kLettersPerRow) problems.push_back("longer than a board row: " + w);
    if (!seen.insert(w).second) problems.push_back("duplicate: " + w);
  }
  if (words == 0) problems.push_back("no words");
  // Repeated words count here too: `words` grows on each non-empty line, while `seen` refuses
  // duplicates.
  if (words > kMostWords) problems.push_back("too many words");
  return problems;
}

// Checks nothing: faults are left to LevelProblems. It skips the same empty lines, so both
// functions agree on what counts as a word.
Level ParseLevel(const std::string& text) {
  auto lines = SplitLines(text);
  Level l{lines[0], {}};
  for (auto it = lines.begin() + 1; it != lines.end(); ++it)
    if (!it->empty()) l.words.push_back(*it);
  return l;
}

// Gives an empty list when the JSON is missing, broken or has no "levels" array. An entry that is
// not a string becomes an empty path, which keeps later entries at their positions and fails the
// file check, because the path then names the asset folder itself.
std::vector<std::string> LevelList() {
  std::vector<std::string> files;
  const auto json = ReadJson(SourceAssets() / "scene/levels.json");
  if (json.is_object() && json.contains("levels") && json["levels"].is_array()) {
    for (const auto& f : json["levels"]) files.push_back(f.is_string() ? f.get<std::string>() : std::string());
  }
  return files;
}

TEST(LevelRules, CatchEachKindOfFault) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"Animals\nCAT\nDOG", nullptr},
      {"Animals\nCAT\nDOG\n", nullptr},  // empty lines and a final line feed are skipped
      {"Animals\nCAT\n\nDOG", nullptr},
      {"Animals\r\nCAT\r\nDOG", "carriage return"},
      {"\nCAT", "no level name"},
      {"Animals", "no words"},
      {"Animals\n\n", "no words"},
      {"Animals\nA\nB\nC\nD\n\nE\nF\nG\nH\nI\nJ", nullptr},  // ten words and an empty line
      {"Animals\nCat", "not A-Z: Cat"},
      {"Animals\nICE-CREAM", "not A-Z: ICE-CREAM"},
      {"Animals\nCAT\nCAT", "duplicate: CAT"},
      {"Animals\nABCDEFGHIJKLMNO", "longer than a board row: ABCDEFGHIJKLMNO"},
      {"Animals\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK", "too many words"},
  };
  for (const auto& c : cases) {
    const auto problems = LevelProblems(c.text);
    if (c.fault == nullptr) {
      EXPECT_TRUE(problems.empty()) << c.text;
    } else {
      // The fault must match one problem exactly, but others may stand beside it: the carriage
      // return case also reports "CAT\r" as not A-Z.
      EXPECT_NE(std::find(problems.begin(), problems.end(), c.fault), problems.end()) << "expected: " << c.fault;
    }
  }
}

TEST(ShippedLevels, ListNamesOneHundredExistingFilesAndEveryFileIsListed) {
  const auto list = LevelList();
  ASSERT_EQ(list.size(), 100u);
  std::set<std::string> listed;
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_TRUE(std::filesystem::is_regular_file(SourceAssets() / list[i])) << list[i];
    EXPECT_TRUE(std::filesystem::is_regular_file(BuiltAssets() / list[i])) << "not copied: " << list[i];
    EXPECT_TRUE(listed.insert(list[i]).second) << "listed twice: " << list[i];
  }
  // Now the other direction, from folder to list. The comparison is on text, so the list must
  // write each path as "levels/" plus the file name, with a forward slash.
  for (const auto& entry : std::filesystem::directory_iterator(SourceAssets() / "levels")) {
    const std::string rel = "levels/" + entry.path().filename().string();
    EXPECT_TRUE(listed.count(rel)) << "not in the level list: " << rel;
  }
}

TEST(ShippedLevels, EveryTextFollowsTheFormatAndUsesDictionaryWords) {
  const std::string dictText = ReadBytes(BuiltAssets() / "qrvfileslevels/extra");
  std::unordered_set<std::string> dictionary;
  std::istringstream in(dictText);
  for (std::string w; std::getline(in, w);) dictionary.insert(w);
  // Without this stop, a missing dictionary would be reported once for every word of every level.
  ASSERT_FALSE(dictionary.empty());

  for (const auto& file : LevelList()) {
    const std::string text = ReadBytes(SourceAssets() / file);
    ASSERT_FALSE(text.empty()) << file;
    const auto problems = LevelProblems(text);
    std::string all;
    for (const auto& p : problems) all += p + "; ";
    EXPECT_TRUE(problems.empty()) << file << ": " << all;
    // A real word cannot be misspelt: every level word is one the dictionary knows.
    for (const auto& w : ParseLevel(text).words) EXPECT_TRUE(dictionary.count(w)) << file << ": " << w;
  }
}

TEST(ShippedLevels, FirstLevelIsShortAndPacksGrowHarder) {
  const auto list = LevelList();
  // The pack count below is a whole-number division, so a remainder would leave the last levels
  // unchecked.
  ASSERT_EQ(list.size() % kLevelsPerPack, 0u);
  const Level first = ParseLevel(ReadBytes(SourceAssets() / list[0]));
  EXPECT_LE(first.words.size(), 3u);
  for (const auto& w : first.words) EXPECT_LE(w.size(), 3u) << w;

  double previous = 0;
  for (std::size_t pack = 0; pack < list.size() / kLevelsPerPack; ++pack) {
    std::size_t letters = 0;
    for (std::size_t i = 0; i < kLevelsPerPack; ++i) {
      for (const auto& w : ParseLevel(ReadBytes(SourceAssets() / list[pack * kLevelsPerPack + i])).words) {
        letters += w.size();
      }
    }
    // Letters per level, not per word, so more words raise it as well as longer ones: 350 letters
    // over ten levels give 35.
    const double average = static_cast<double>(letters) / kLevelsPerPack;
    // Equal averages fail too; the first pack is compared with 0.
    EXPECT_GT(average, previous) << "pack " << pack << " is not harder than the one before";
    previous = average;
  }
}

}  // namespace
