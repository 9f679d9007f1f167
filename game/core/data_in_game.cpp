/*
 * Turns the player record into JSON text and back. The found extra words are stored twice, as a
 * list and as packed text, and Load() rebuilds the list from the packed text, so that text wins.
 * Save() therefore has to run before ToJson() once the list has changed, and Load() after
 * FromJson(). Reading goes field by field through ReadFields(), so one bad value costs its own
 * field and not the record.
 */
#include "game/core/data_in_game.h"

#include "game/core/json_array.h"

namespace game {

void DataInGame::Save() { extraWordData = JsonArray::ToJson(extraWordFound); }

// The list is cleared first, so no earlier words survive an empty or unreadable text. Empty text
// counts as success with no words.
bool DataInGame::Load() {
  extraWordFound.clear();
  if (extraWordData.empty()) return true;
  auto words = JsonArray::FromJson<std::string>(extraWordData);
  if (!words) return false;
  // A word spoilt by a bad byte matches no selection; it is dropped, the others stay.
  std::erase_if(*words,
                [](const std::string& w) { return w.find(engine::kReplacementCharacter) != std::string::npos; });
  extraWordFound = std::move(*words);
  return true;
}

// Writes extraWordData as the last Save() left it. The key strings are repeated in ReadFields(): a
// field added or renamed here alone would be written but not read back.
engine::JsonValue DataInGame::ToJsonValue() const {
  return engine::JsonObjectWriter()
      .Put("gold", gold)
      .Put("lastLevel", lastLevel)
      .Put("levelDaily", levelDaily)
      .Put("currentTheme", currentTheme)
      .Put("boosterShuffle", boosterShuffle)
      .Put("boosterWordHintTile", boosterWordHintTile)
      .Put("boosterSelectedWordBall", boosterSelectedWordBall)
      .Put("IsNotiOn", IsNotiOn)
      .Put("IsVerbOn", IsVerbOn)
      .Put("dayChallenge", dayChallenge)
      .Put("monthChallenge", monthChallenge)
      .Put("yearChallenge", yearChallenge)
      .Put("totalDay", totalDay)
      .Put("newLevelDailyChallenge", newLevelDailyChallenge)
      .Put("muteSound", muteSound)
      .Put("muteMusic", muteMusic)
      .Put("dayGift", dayGift)
      .Put("monthGift", monthGift)
      .Put("yearGift", yearGift)
      .Put("ProgressEarnReward", ProgressEarnReward)
      .Put("ProgressEarnTheme", ProgressEarnTheme)
      .Put("wordHintTileShowPosition", wordHintTileShowPosition)
      .Put("extraWordFound", extraWordFound)
      .Put("extraWordData", extraWordData)
      .Value();
}

std::string DataInGame::ToJson() const { return engine::JsonText(ToJsonValue()); }

void DataInGame::ReadFields(engine::JsonObjectReader& r, const DataInGame* fallback,
                            std::vector<std::string>* rejected) {
  // A value of the wrong type is rejected on its own: that field takes the fallback's value and
  // every other field is still read.
  const DataInGame& f = fallback ? *fallback : *this;
  // A rejected value is recognised by the error list growing during Get(). With gold stored as
  // text and a fallback holding 50, the count goes from 0 to 1, gold becomes 50 and "gold" is
  // added to rejected; an absent key leaves both the count and the field alone.
  const auto get = [&](const char* key, auto& field, const auto& fallbackField) {
    const std::size_t errors = r.Errors().size();
    r.Get(key, field);
    if (r.Errors().size() == errors) return;
    if (fallback) field = fallbackField;
    if (rejected) rejected->push_back(key);
  };
  get("gold", gold, f.gold);
  get("lastLevel", lastLevel, f.lastLevel);
  get("levelDaily", levelDaily, f.levelDaily);
  get("currentTheme", currentTheme, f.currentTheme);
  get("boosterShuffle", boosterShuffle, f.boosterShuffle);
  get("boosterWordHintTile", boosterWordHintTile, f.boosterWordHintTile);
  get("boosterSelectedWordBall", boosterSelectedWordBall, f.boosterSelectedWordBall);
  get("IsNotiOn", IsNotiOn, f.IsNotiOn);
  get("IsVerbOn", IsVerbOn, f.IsVerbOn);
  get("dayChallenge", dayChallenge, f.dayChallenge);
  get("monthChallenge", monthChallenge, f.monthChallenge);
  get("yearChallenge", yearChallenge, f.yearChallenge);
  get("totalDay", totalDay, f.totalDay);
  get("newLevelDailyChallenge", newLevelDailyChallenge, f.newLevelDailyChallenge);
  get("muteSound", muteSound, f.muteSound);
  get("muteMusic", muteMusic, f.muteMusic);
  get("dayGift", dayGift, f.dayGift);
  get("monthGift", monthGift, f.monthGift);
  get("yearGift", yearGift, f.yearGift);
  get("ProgressEarnReward", ProgressEarnReward, f.ProgressEarnReward);
  get("ProgressEarnTheme", ProgressEarnTheme, f.ProgressEarnTheme);
  get("wordHintTileShowPosition", wordHintTileShowPosition, f.wordHintTileShowPosition);
  get("extraWordFound", extraWordFound, f.extraWordFound);
  get("extraWordData", extraWordData, f.extraWordData);
}

std::optional<DataInGame> DataInGame::FromJson(std::string_view text, std::vector<std::string>* errors,
                                               const DataInGame* fallback, std::vector<std::string>* rejected) {
  auto reader = engine::JsonObjectReader::Parse(text);
  if (!reader.Ok()) {
    if (errors) *errors = reader.Errors();
    return std::nullopt;
  }
  // Starts from the struct's defaults, not from fallback: a missing gold reads as 0 even when
  // fallback holds 500, since fallback only replaces values of the wrong type.
  DataInGame record;
  record.ReadFields(reader, fallback, rejected);
  // Copied after ReadFields(), which adds the field errors; a record returned with errors is still
  // filled.
  if (errors) *errors = reader.Errors();
  return record;
}

}  // namespace game
