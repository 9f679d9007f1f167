/*
 * Pins down the stored JSON text of a DataInGame record and how that text is read back. Save packs
 * the extraWordFound list into the string extraWordData, ToJson writes both, FromJson reads the
 * fields, and Load rebuilds the list from the packed string. KnownRecord and kKnownText are the
 * two sides of one example and must be changed together.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/data_in_game.h"
#include "game/core/json_array.h"

using game::DataInGame;

namespace {

// The integer fields are all non-zero and the word list is filled, so a field lost in writing or
// reading differs from a new record.
DataInGame KnownRecord() {
  DataInGame d;
  d.gold = 200;
  d.lastLevel = 3;
  d.levelDaily = 1;
  d.currentTheme = 2;
  d.boosterShuffle = 4;
  d.boosterWordHintTile = 5;
  d.boosterSelectedWordBall = 6;
  d.IsNotiOn = true;
  d.IsVerbOn = false;
  d.dayChallenge = 7;
  d.monthChallenge = 8;
  d.yearChallenge = 2024;
  d.totalDay = -9;
  d.newLevelDailyChallenge = true;
  d.muteSound = false;
  d.muteMusic = true;
  d.dayGift = 15;
  d.monthGift = 6;
  d.yearGift = 2025;
  d.ProgressEarnReward = 11;
  d.ProgressEarnTheme = 12;
  d.wordHintTileShowPosition = 13;
  d.extraWordFound = {"CAT", "DOG"};
  // Must come after the list is filled: this call turns CAT and DOG into the packed text. Without
  // it extraWordData would stay empty and the record would not match kKnownText.
  d.Save();
  return d;
}

// Keys in declaration order, no white space, extraWordData as an escaped JSON string.
constexpr const char* kKnownText =
    R"({"gold":200,"lastLevel":3,"levelDaily":1,"currentTheme":2,"boosterShuffle":4,"boosterWordHintTile":5,)"
    R"("boosterSelectedWordBall":6,"IsNotiOn":true,"IsVerbOn":false,"dayChallenge":7,"monthChallenge":8,)"
    R"("yearChallenge":2024,"totalDay":-9,"newLevelDailyChallenge":true,"muteSound":false,"muteMusic":true,)"
    R"("dayGift":15,"monthGift":6,"yearGift":2025,"ProgressEarnReward":11,"ProgressEarnTheme":12,)"
    R"("wordHintTileShowPosition":13,"extraWordFound":["CAT","DOG"],)"
    R"("extraWordData":"{\"private_ad\":[\"CAT\",\"DOG\"]}"})";

TEST(DataInGameTest, WritesTheExactStoredText) {
  EXPECT_EQ(KnownRecord().ToJson(), kKnownText);
  // A record that was never saved writes its packed text as an empty string, not as a packed empty
  // list.
  EXPECT_EQ(DataInGame().ToJson(),
            R"({"gold":0,"lastLevel":0,"levelDaily":0,"currentTheme":0,"boosterShuffle":0,"boosterWordHintTile":0,)"
            R"("boosterSelectedWordBall":0,"IsNotiOn":false,"IsVerbOn":false,"dayChallenge":0,"monthChallenge":0,)"
            R"("yearChallenge":0,"totalDay":0,"newLevelDailyChallenge":false,"muteSound":false,"muteMusic":false,)"
            R"("dayGift":0,"monthGift":0,"yearGift":0,"ProgressEarnReward":0,"ProgressEarnTheme":0,)"
            R"("wordHintTileShowPosition":0,"extraWordFound":[],"extraWordData":""})");
}

TEST(DataInGameTest, RoundTripsAndRebuildsTheFoundListFromItsPackedText) {
  auto read = DataInGame::FromJson(kKnownText);
  ASSERT_TRUE(read);
  // Compares whole records, so a field that is written but not read back fails here.
  EXPECT_EQ(*read, KnownRecord());

  // The stored list itself is not trusted: Load rebuilds it from the packed text.
  read->extraWordFound = {"STALE"};
  ASSERT_TRUE(read->Load());
  EXPECT_EQ(read->extraWordFound, (std::vector<std::string>{"CAT", "DOG"}));

  // A save without packing keeps the text as last packed.
  read->extraWordFound.push_back("EMU");
  EXPECT_EQ(read->extraWordData, R"({"private_ad":["CAT","DOG"]})");
  // Empty packed text is valid and stands for no words: Load succeeds and drops CAT, DOG and EMU
  // from the list.
  read->extraWordData.clear();
  ASSERT_TRUE(read->Load());
  EXPECT_TRUE(read->extraWordFound.empty());
}

TEST(DataInGameTest, MissingKeysKeepNewRecordValuesAndUnknownKeysAreIgnored) {
  std::vector<std::string> errors;
  auto read = DataInGame::FromJson(R"({"gold":55,"someday":{"x":1},"muteMusic":true})", &errors);
  ASSERT_TRUE(read);
  DataInGame expected;
  expected.gold = 55;
  expected.muteMusic = true;
  // The comparison with a new record also covers the keys that the text leaves out.
  EXPECT_EQ(*read, expected);
  EXPECT_TRUE(errors.empty());
}

TEST(DataInGameTest, UnreadableTextGivesNothingAndWrongTypesAreReported) {
  // Cut-off JSON, an array at the top level and plain text all give no record at all, unlike a bad
  // value inside a readable object.
  for (const char* text : {"{\"gold\":1", "[1,2]", "gold=1"}) EXPECT_FALSE(DataInGame::FromJson(text)) << text;

  std::vector<std::string> errors;
  // A bad value costs its own field and no other: gold is text and yearGift exceeds the int
  // maximum of 2147483647, so both stay 0, while lastLevel between them is still read. That makes
  // the two reported errors.
  auto read = DataInGame::FromJson(R"({"gold":"lots","lastLevel":4,"yearGift":99999999999})", &errors);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->gold, 0);
  EXPECT_EQ(read->lastLevel, 4);
  EXPECT_EQ(read->yearGift, 0) << "out of the int range";
  EXPECT_EQ(errors.size(), 2u);

  DataInGame broken;
  // Well-formed JSON, but the list holds a number where a word belongs, so Load reports failure
  // and leaves the list empty.
  broken.extraWordData = "{\"private_ad\":[1]}";
  EXPECT_FALSE(broken.Load());
  EXPECT_TRUE(broken.extraWordFound.empty());
}

}  // namespace
