#include "game/core/data_in_game.h"

#include "game/core/json_array.h"

namespace game {

void DataInGame::Save() { extraWordData = JsonArray::ToJson(extraWordFound); }

bool DataInGame::Load() {
  extraWordFound.clear();
  if (extraWordData.empty()) return true;
  auto words = JsonArray::FromJson<std::string>(extraWordData);
  if (!words) return false;
  extraWordFound = std::move(*words);
  return true;
}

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

void DataInGame::ReadFields(engine::JsonObjectReader& r) {
  r.Get("gold", gold);
  r.Get("lastLevel", lastLevel);
  r.Get("levelDaily", levelDaily);
  r.Get("currentTheme", currentTheme);
  r.Get("boosterShuffle", boosterShuffle);
  r.Get("boosterWordHintTile", boosterWordHintTile);
  r.Get("boosterSelectedWordBall", boosterSelectedWordBall);
  r.Get("IsNotiOn", IsNotiOn);
  r.Get("IsVerbOn", IsVerbOn);
  r.Get("dayChallenge", dayChallenge);
  r.Get("monthChallenge", monthChallenge);
  r.Get("yearChallenge", yearChallenge);
  r.Get("totalDay", totalDay);
  r.Get("newLevelDailyChallenge", newLevelDailyChallenge);
  r.Get("muteSound", muteSound);
  r.Get("muteMusic", muteMusic);
  r.Get("dayGift", dayGift);
  r.Get("monthGift", monthGift);
  r.Get("yearGift", yearGift);
  r.Get("ProgressEarnReward", ProgressEarnReward);
  r.Get("ProgressEarnTheme", ProgressEarnTheme);
  r.Get("wordHintTileShowPosition", wordHintTileShowPosition);
  r.Get("extraWordFound", extraWordFound);
  r.Get("extraWordData", extraWordData);
}

std::optional<DataInGame> DataInGame::FromJson(std::string_view text, std::vector<std::string>* errors) {
  auto reader = engine::JsonObjectReader::Parse(text);
  if (!reader.Ok()) {
    if (errors) *errors = reader.Errors();
    return std::nullopt;
  }
  DataInGame record;
  record.ReadFields(reader);
  if (errors) *errors = reader.Errors();
  return record;
}

}  // namespace game
