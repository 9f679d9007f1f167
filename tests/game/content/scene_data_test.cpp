// The scene's data files: packs, themes, hub settings and the sound table agree with each other, with
// the level list and with the pictures and clips the build generates.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "content_files.h"
#include "engine/resources/picture_library.h"

namespace {

using nlohmann::json;
using qrvcontent::BuiltAssets;
using qrvcontent::ReadJson;
using qrvcontent::SourceAssets;

// A failed check is recorded but does not stop the caller, which gets the value either way.
json Scene(const std::string& name) {
  json j = ReadJson(SourceAssets() / "scene" / name);
  EXPECT_TRUE(j.is_object()) << name << " does not parse as a JSON object";
  return j;
}

// The path is taken relative to the build's asset folder. Anything but a string gives false, so a
// wrong type is an ordinary test failure and not an exception.
bool BuiltFileExists(const json& path) {
  return path.is_string() && std::filesystem::is_regular_file(BuiltAssets() / path.get<std::string>());
}

// The game reads the pictures it names in whatever form the build stored them.
bool BuiltPictureLoads(const json& name) {
  // The folder is set on each call, so a test run alone does not depend on another having set it.
  engine::PictureLibrary::SetAssetDir(BuiltAssets().string());
  return name.is_string() && engine::PictureLibrary::Get(name.get<std::string>()) != nullptr;
}

TEST(Packs, TenLevelsEachCoverTheLevelListInOrder) {
  const json packs = Scene("packs.json")["packs"];
  const json levels = Scene("levels.json")["levels"];
  ASSERT_TRUE(packs.is_array());
  ASSERT_GE(packs.size(), 10u);
  // Each pack owns ten levels, so ten packs need exactly 100 list entries.
  EXPECT_EQ(levels.size(), packs.size() * 10);
  std::set<std::string> names;
  for (std::size_t i = 0; i < packs.size(); ++i) {
    // The index must equal the position in the array; the fallback -1 never does, so a missing
    // index fails.
    EXPECT_EQ(packs[i].value("index", -1), static_cast<int>(i));
    const std::string name = packs[i].value("packName", "");
    EXPECT_FALSE(name.empty()) << "pack " << i;
    EXPECT_TRUE(names.insert(name).second) << "pack name repeated: " << name;
  }
}

TEST(Themes, FirstIsOpenRequirementsRiseAndEveryPictureIsBuilt) {
  const json themes = Scene("themes.json")["themes"];
  ASSERT_TRUE(themes.is_array());
  ASSERT_GE(themes.size(), 6u);
  EXPECT_EQ(themes[0].value("levelRequestUnlockTheme", -1), 0);
  const int levelCount = static_cast<int>(Scene("levels.json")["levels"].size());
  // Starts below the first theme's 0 so that the strict rise holds from the first entry on; two
  // themes with the same requirement fail.
  int previous = -1;
  std::set<std::string> pictures;
  for (const auto& t : themes) {
    const int request = t.value("levelRequestUnlockTheme", -1);
    EXPECT_GT(request, previous) << t.dump();
    EXPECT_LE(request, levelCount) << "a theme no player can reach: " << t.dump();
    previous = request;
    EXPECT_TRUE(BuiltPictureLoads(t["theme"])) << t.dump();
    EXPECT_TRUE(pictures.insert(t.value("theme", "")).second) << "picture shared by two themes: " << t.dump();
  }
}

TEST(HubSettings, FirstRunRecordAndRewardsAreUsable) {
  const json game = Scene("game.json");
  const json record = game["dataDefaultFirstPlayGame"];
  ASSERT_TRUE(record.is_object());
  // The fallbacks in these checks lie outside the accepted range, so a missing key fails like a
  // bad value. That is why the two-sided checks use -1 for the lower bound and the count for the
  // upper one.
  EXPECT_GE(record.value("lastLevel", 0), 1);
  EXPECT_GE(record.value("gold", -1), 0);
  const int themeCount = static_cast<int>(Scene("themes.json")["themes"].size());
  EXPECT_GE(record.value("currentTheme", -1), 0);
  EXPECT_LT(record.value("currentTheme", themeCount), themeCount);
  const int levelCount = static_cast<int>(Scene("levels.json")["levels"].size());
  EXPECT_GE(record.value("levelDaily", -1), 0);
  // Counts from zero: with 100 levels the accepted values are 0 to 99.
  EXPECT_LT(record.value("levelDaily", levelCount), levelCount);
  for (const char* stock : {"boosterShuffle", "boosterWordHintTile", "boosterSelectedWordBall"}) {
    EXPECT_GE(record.value(stock, -1), 0) << stock;
  }

  // The gift pays ten coins of a tenth of the amount and never draws the last entry.
  const json gifts = game["goldsRewardDailyGift"];
  ASSERT_TRUE(gifts.is_array());
  // With the last entry never drawn, a single entry would leave nothing to draw.
  ASSERT_GE(gifts.size(), 2u);
  for (const auto& g : gifts) {
    // Asserted before the conversions below, since get<int>() would silently cut off a fraction
    // and throw on a string.
    ASSERT_TRUE(g.is_number_integer());
    EXPECT_GT(g.get<int>(), 0);
    // An amount of 25 would pay ten coins of 2, which is 20, and lose 5.
    EXPECT_EQ(g.get<int>() % 10, 0) << "remainder would be lost: " << g;
  }

  // These values are pinned: a change in game.json needs the same change here. None is -1, so a
  // missing key fails.
  const struct {
    const char* key;
    int value;
  } tunables[] = {{"COMPLETED_STAGES_EARN_GOLD", 20}, {"COMPLETED_STAGES_EARN_BACKGROUND", 10},
                  {"MAX_EXTRA_WORD_FOUND_EARN_GOLD", 10}, {"GOLD_REWARD_COMPLETED_WORD", 60},
                  {"GOLD_REWARD_DAILY", 50}, {"GOLD_REWARD_FREE_COIN", 30}, {"interstitialAdPeriod", 75}};
  for (const auto& t : tunables) EXPECT_EQ(game.value(t.key, -1), t.value) << t.key;

  const json icons = game["levelsIcon"];
  ASSERT_TRUE(icons.is_array());
  EXPECT_EQ(icons.size(), 3u);
  for (const auto& icon : icons) EXPECT_TRUE(BuiltPictureLoads(icon)) << icon;

  const json boosters = game["hintDatas"];
  ASSERT_TRUE(boosters.is_array());
  ASSERT_EQ(boosters.size(), 3u);
  // Compared by position, so reordering the file fails even when all three are present.
  const char* order[] = {"letter", "firstPiece", "shuffle"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(boosters[i].value("booster", ""), order[i]);
    EXPECT_GT(boosters[i].value("cost", 0), 0);
    EXPECT_TRUE(BuiltPictureLoads(boosters[i]["icon"])) << boosters[i];
  }
}

TEST(SoundTable, EveryPlayedIdHasOneBuiltClipAndMusicLoops) {
  const json sounds = Scene("sounds.json");
  const json table = sounds["soundClipInfors"];
  ASSERT_TRUE(table.is_array());
  std::set<std::string> ids;
  for (const auto& e : table) {
    EXPECT_TRUE(ids.insert(e.value("id", "")).second) << "id repeated: " << e;
    EXPECT_TRUE(BuiltFileExists(e["audioClip"])) << e;
  }
  for (const char* id : {"start", "word_correct", "word_extra", "word_wrong", "gold_earn", "ball_selected",
                         "ball_deselected", "got", "hint_used", "complete_level", "Button"}) {
    EXPECT_TRUE(ids.count(id)) << "no clip for " << id;
  }
  EXPECT_TRUE(BuiltFileExists(sounds["music"]["clip"]));
  EXPECT_TRUE(sounds["music"].value("loop", false));
}

// Sounds are asked for by id text, and an unknown id plays nothing without a word: a misspelt id in
// the code would only be heard as silence. Every id the game's code plays must be in the table.
TEST(SoundTable, EveryIdTheCodePlaysIsInTheTable) {
  const json sounds = Scene("sounds.json");
  std::set<std::string> table;
  for (const auto& e : sounds["soundClipInfors"]) table.insert(e.value("id", ""));
  // Finds calls whose only argument is a quoted id, even when spread over lines, as \s matches
  // line breaks. An id passed in a variable is not collected. The raw string needs its own
  // delimiter because the pattern itself contains )".
  const std::regex call(R"re(SoundPlayOneShot\(\s*"([^"]*)"\s*\))re");
  std::map<std::string, std::string> played;  // id -> a file that plays it
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(QRV_SOURCE_DIR) / "game")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string code = qrvcontent::ReadBytes(entry.path());
    // The matches point into `code`, so it has to stay a named string for the whole loop. For an
    // id played in several files, emplace keeps the first file found.
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it)
      played.emplace((*it)[1].str(), entry.path().filename().string());
  }
  for (const auto& [id, file] : played) EXPECT_TRUE(table.count(id)) << file << " plays \"" << id << "\", which has no clip";
  // The scan itself sees the game's sounds.
  for (const char* id : {"word_correct", "word_extra", "word_wrong", "ball_selected", "ball_deselected", "gold_earn",
                         "got", "start", "hint_used", "complete_level", "Button"}) {
    // If the pattern stopped matching, `played` would be empty and the loop above would pass
    // without checking anything; these ids make that fail.
    EXPECT_TRUE(played.count(id)) << "no call plays " << id;
  }
}

}  // namespace
