#pragma once
// The player record: everything the player owns and has set. Stored whole as compact JSON whose
// keys are the field names in declaration order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json.h"

namespace game {

struct DataInGame {
  int gold = 0;
  int lastLevel = 0;     // highest unlocked level ID, 1-based
  int levelDaily = 0;    // list index of the daily puzzle's level
  int currentTheme = 0;  // theme position
  int boosterShuffle = 0;
  int boosterWordHintTile = 0;
  int boosterSelectedWordBall = 0;
  bool IsNotiOn = false;
  bool IsVerbOn = false;
  int dayChallenge = 0;  // the four challenge fields are kept but nothing reads them
  int monthChallenge = 0;
  int yearChallenge = 0;
  int totalDay = 0;
  bool newLevelDailyChallenge = false;
  bool muteSound = false;
  bool muteMusic = false;
  int dayGift = 0;  // local date of the last daily gift
  int monthGift = 0;
  int yearGift = 0;
  int ProgressEarnReward = 0;
  int ProgressEarnTheme = 0;
  int wordHintTileShowPosition = 0;
  std::vector<std::string> extraWordFound;  // since the last extra-word reward, in order found
  std::string extraWordData;                // extraWordFound packed by Save()

  // Packs extraWordFound into extraWordData.
  void Save();
  // Rebuilds extraWordFound from extraWordData, without words spoilt by bad bytes. False when that
  // text cannot be read; the list is then left empty.
  bool Load();

  engine::JsonValue ToJsonValue() const;
  std::string ToJson() const;

  // Reads the fields present in `reader`; missing keys keep this record's values and keys that
  // name no field are ignored. Values of the wrong type are noted in the reader and in `rejected`
  // (by key), and take the value of `fallback` when there is one (else they are left alone).
  void ReadFields(engine::JsonObjectReader& reader, const DataInGame* fallback = nullptr,
                  std::vector<std::string>* rejected = nullptr);
  // A new record filled from the text. Nothing when the text is not a JSON object; `errors`
  // receives the fields that had to be left out.
  static std::optional<DataInGame> FromJson(std::string_view text, std::vector<std::string>* errors = nullptr,
                                            const DataInGame* fallback = nullptr,
                                            std::vector<std::string>* rejected = nullptr);

  bool operator==(const DataInGame&) const = default;
};

}  // namespace game
