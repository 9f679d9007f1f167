#include "game/core/player_record_store.h"

#include <string>

#include "engine/log/log.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/text_resources.h"
#include "game/core/json_array.h"
#include "game/core/local_clock.h"

namespace game {

namespace {

std::chrono::year_month_day GiftDate(const DataInGame& d) {
  return std::chrono::year_month_day{std::chrono::year{d.yearGift}, std::chrono::month{static_cast<unsigned>(d.monthGift)},
                                     std::chrono::day{static_cast<unsigned>(d.dayGift)}};
}

bool ValidGiftDate(const DataInGame& d) {
  // The range checks keep the unsigned conversions above meaningful.
  return d.monthGift >= 1 && d.monthGift <= 12 && d.dayGift >= 1 && d.dayGift <= 31 && GiftDate(d).ok();
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : "; ") + item;
  return out;
}

}  // namespace

PlayerRecordStore::PlayerRecordStore(engine::PreferenceStore& prefs, const engine::TextResources& texts)
    : today(LocalToday), prefs_(prefs), texts_(texts) {}

void PlayerRecordStore::ReadGameScore() { GameScore = prefs_.GetInt(kScoreKey, 0); }

void PlayerRecordStore::BackUp(std::string_view key, std::string_view text, std::string_view why) {
  const std::string backupKey = std::string(key) + kCorruptSuffix;
  engine::Log::Error(std::string(why) + "; the stored text is kept under \"" + backupKey + "\"");
  prefs_.SetString(backupKey, text);
}

LoadDataResult PlayerRecordStore::LoadData(const DataInGame& dataDefaultFirstPlayGame, int completedStagesEarnGold) {
  LoadDataResult result;
  extraWordData = ExtraWordData{};
  const std::string text = prefs_.GetString(kDataKey);

  std::optional<DataInGame> stored;
  bool backedUp = false;
  if (!text.empty()) {
    std::vector<std::string> errors;
    stored = DataInGame::FromJson(text, &errors);
    if (!stored) {
      BackUp(kDataKey, text, "The player record cannot be read (" + Joined(errors) + "); starting a new one");
      backedUp = true;
    } else if (!errors.empty()) {
      BackUp(kDataKey, text, "Player record fields left at their defaults (" + Joined(errors) + ")");
      backedUp = true;
    }
  }

  if (!stored) {
    LoadDataDefault(dataDefaultFirstPlayGame);
    LoadExtraWord();
    result.firstRun = true;
    result.giftDue = true;
    return result;
  }

  dataInGame = std::move(*stored);
  if (!dataInGame.Load() && !backedUp) {
    BackUp(kDataKey, text, "The found extra words cannot be read; the list starts empty");
    backedUp = true;
  }

  extraWordData.Load(prefs_);
  if (extraWordData.extraWordRemainData.empty()) {
    LoadExtraWord();
  } else if (auto remaining = JsonArray::FromJson<std::string>(extraWordData.extraWordRemainData)) {
    extraWords.clear();
    extraWords.insert(remaining->begin(), remaining->end());
    for (const auto& word : dataInGame.extraWordFound) extraWords.erase(word);
  } else {
    BackUp(ExtraWordData::kKey, extraWordData.extraWordRemainData,
           "The remaining extra words cannot be read; using the whole dictionary");
    prefs_.DeleteKey(ExtraWordData::kKey);
    extraWordData.extraWordRemainData.clear();
    LoadExtraWord();
  }

  // A goal of 0 or less is no milestone; skipping it also keeps the subtraction from overflowing.
  if (completedStagesEarnGold > 0 && dataInGame.ProgressEarnReward > completedStagesEarnGold) {
    dataInGame.ProgressEarnReward -= completedStagesEarnGold;
  }

  if (!ValidGiftDate(dataInGame) && !backedUp) {
    BackUp(kDataKey, text, "The last gift's date is not a calendar date; the gift counts as due");
  }
  result.giftDue = IsGiftDue();
  return result;
}

void PlayerRecordStore::LoadDataDefault(const DataInGame& dataDefaultFirstPlayGame) {
  dataInGame = dataDefaultFirstPlayGame;
  const auto date = today();
  dataInGame.dayGift = static_cast<int>(static_cast<unsigned>(date.day()));
  dataInGame.monthGift = static_cast<int>(static_cast<unsigned>(date.month()));
  dataInGame.yearGift = static_cast<int>(date.year());
  dataInGame.newLevelDailyChallenge = false;
  dataInGame.IsNotiOn = true;
  dataInGame.IsVerbOn = true;
}

void PlayerRecordStore::LoadExtraWord() {
  extraWords.clear();
  const auto text = texts_.Load(kExtraWordResource);
  if (!text) {
    engine::Log::Error(std::string("The extra-word dictionary \"") + kExtraWordResource + "\" is missing");
    return;
  }
  std::string_view rest = *text;
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // An empty line (a final line feed) is no word.
    if (!line.empty()) extraWords.emplace(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

void PlayerRecordStore::SaveData(bool saveExtraWord) {
  if (dailyChallengeMode && dailyChallengeMode()) return;
  if (saveExtraWord) dataInGame.Save();
  prefs_.SetString(kDataKey, dataInGame.ToJson());
  prefs_.SetInt(kScoreKey, GameScore);
}

bool PlayerRecordStore::IsGiftDue() const {
  if (!ValidGiftDate(dataInGame)) return true;
  const auto days = std::chrono::sys_days(today()) - std::chrono::sys_days(GiftDate(dataInGame));
  return days.count() >= 1;
}

}  // namespace game
