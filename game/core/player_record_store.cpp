/*
 * Loads, checks, repairs and saves the player's record, score and remaining extra words in the
 * preference store. LoadData() settles the record first, then starts the word read, because the
 * words already found are subtracted from the set. That read may run on another thread; its result
 * reaches the members only through TakeWords(), which ExtraWords() calls on first use. From then
 * on the set, its text and the list of taken words change together in UseExtraWord(), and
 * StoreRemainingExtraWords() writes them out in two stages. Stored text that has to be replaced is
 * first copied by BackUp().
 */
#include "game/core/player_record_store.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>
#include <variant>

#include "engine/log/log.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/text_resources.h"
#include "engine/storage/json.h"
#include "game/core/json_array.h"
#include "game/core/level_data.h"
#include "game/core/local_clock.h"

namespace game {

namespace {

std::chrono::year_month_day GiftDate(const DataInGame& d) {
  return std::chrono::year_month_day{std::chrono::year{d.yearGift}, std::chrono::month{static_cast<unsigned>(d.monthGift)},
                                     std::chrono::day{static_cast<unsigned>(d.dayGift)}};
}

// The range checks alone would let 31 April through; ok() rejects it because it knows the length
// of each month.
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

// The value is brought to a long long first, whatever its stored type, and only then limited to
// the int range. Text must be a number to its last character: "12abc" leaves `number` empty, so
// the score is 0.
void PlayerRecordStore::ReadGameScore() {
  GameScore = 0;
  const auto raw = prefs_.GetRaw(kScoreKey);
  if (!raw) return;
  // An integer of ours, or a number stored some other way (text, a float, a 64-bit value); a
  // score too big stops at the int range, a negative or unreadable one starts again at 0.
  std::optional<long long> number;
  if (const auto* i = std::get_if<long long>(&raw->value)) {
    number = *i;
  } else if (const auto* d = std::get_if<double>(&raw->value)) {
    // Casting a double beyond the long long range is undefined, so values from 9.2e18 up, just
    // under the limit of about 9.22e18, are replaced before the cast. NaN and infinity leave
    // `number` empty.
    if (std::isfinite(*d)) number = *d >= 9.2e18 ? LLONG_MAX : (*d <= -9.2e18 ? LLONG_MIN : static_cast<long long>(*d));
  } else if (const auto* text = std::get_if<std::string>(&raw->value)) {
    long long parsed = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    if (error == std::errc() && end == text->data() + text->size()) number = parsed;
    // On overflow from_chars leaves `parsed` untouched, so the sign has to come from the text
    // itself.
    if (error == std::errc::result_out_of_range) number = text->starts_with('-') ? LLONG_MIN : LLONG_MAX;
  }
  // A usable number can still be unclean: the text "50" gives a score of 50, but is backed up
  // because its kind is not 0.
  const bool clean = raw->kind == 0 && number && *number >= 0 && *number <= INT_MAX;
  if (number && *number > 0) GameScore = static_cast<int>(std::min<long long>(*number, INT_MAX));
  if (!clean) {
    BackUp(kScoreKey, raw->Text(), "The stored score is not a score (" + raw->Text().substr(0, 40) + "); " +
                                       std::to_string(GameScore) + " is used");
  }
}

void PlayerRecordStore::BackUp(std::string_view key, std::string_view text, std::string_view why) {
  const std::string backupKey = std::string(key) + kCorruptSuffix;
  engine::Log::Error(std::string(why) + "; the stored text is kept under \"" + backupKey + "\"");
  prefs_.SetString(backupKey, text);
}

LoadDataResult PlayerRecordStore::LoadData(const DataInGame& dataDefaultFirstPlayGame, int completedStagesEarnGold) {
  // A read started by an earlier call is waited out and discarded, so ExtraWords() cannot later
  // take words that were worked out for the previous record.
  DropWordsAhead();
  LoadDataResult result;
  extraWordData = ExtraWordData{};
  const auto raw = prefs_.GetRaw(kDataKey);
  const auto* storedText = raw ? std::get_if<std::string>(&raw->value) : nullptr;
  std::string text = storedText && raw->kind == 2 ? *storedText : std::string();

  std::optional<DataInGame> stored;
  bool backedUp = false;
  // Several things can be wrong with one record. The first reason stores the raw text, which
  // already holds everything, and later reasons are only logged.
  const auto backUpOnce = [&](const std::string& why) {
    if (backedUp) {
      engine::Log::Error(why);
      return;
    }
    BackUp(kDataKey, raw ? raw->Text() : std::string(), why);
    backedUp = true;
  };
  if (raw && text.empty() && !(storedText && raw->kind == 2)) {
    // An empty text is a first run and holds nothing to keep; anything else stored is kept.
    backUpOnce("The player record is not stored as text; starting a new one");
  } else if (!text.empty()) {
    // One bad byte must not cost the whole record: it spoils only the string it is in.
    bool repaired = false;
    text = engine::ReplaceInvalidUtf8(text, &repaired);
    if (repaired) backUpOnce("The player record holds bytes that are not text; only what they spoil is dropped");
    std::vector<std::string> errors, rejected;
    // The first-run record is passed in to supply values for fields that cannot be used, so a
    // record can come back together with errors; only an empty result means starting over.
    stored = DataInGame::FromJson(text, &errors, &dataDefaultFirstPlayGame, &rejected);
    if (!stored) {
      backUpOnce("The player record cannot be read (" + Joined(errors) + "); starting a new one");
    } else if (!errors.empty()) {
      backUpOnce("Player record fields of the wrong kind take their first-run values (" + Joined(errors) + ")");
    }
  }

  if (!stored) {
    LoadDataDefault(dataDefaultFirstPlayGame);
    if (recordRead) recordRead(dataInGame);
    // extraWordData is still empty here, so the read falls back to the whole dictionary, less the
    // words the first-run record lists as found.
    takenSinceStored_ = dataInGame.extraWordFound;
    StartReadingWords();
    // Completion flags have keys of their own and outlive an unreadable record: with level 7 as
    // the highest completed, a fresh lastLevel of 1 becomes 8.
    RaiseLastLevelToCompletedLevels(HighestCompletedLevel());
    result.firstRun = true;
    // Set directly, since LoadDataDefault() has just dated the last gift today and IsGiftDue()
    // would answer false.
    result.giftDue = true;
    return result;
  }

  dataInGame = std::move(*stored);
  const int highestCompleted = HighestCompletedLevel();
  const std::vector<std::string> outOfRange = ResetOutOfRangeFields(dataDefaultFirstPlayGame, highestCompleted);
  if (!outOfRange.empty())
    backUpOnce("Player record fields out of range take their first-run values (" + Joined(outOfRange) + ")");
  // Has to come before extraWordFound is used below, both for the taken list and for the word
  // read.
  if (!dataInGame.Load()) backUpOnce("The found extra words cannot be read; the list starts empty");
  if (recordRead) recordRead(dataInGame);

  extraWordData.Load(prefs_);
  // The stored set still holds the words found since the last reward, too.
  takenSinceStored_ = ReadWordsTaken();
  // A word can end up in the list twice this way; that is harmless, as erasing an absent word does
  // nothing.
  takenSinceStored_.insert(takenSinceStored_.end(), dataInGame.extraWordFound.begin(), dataInGame.extraWordFound.end());
  StartReadingWords();

  // A goal of 0 or less is no milestone; skipping it also keeps the subtraction from overflowing.
  if (completedStagesEarnGold > 0 && dataInGame.ProgressEarnReward > completedStagesEarnGold) {
    // With a goal of 10, a progress of 12 becomes 2, while exactly 10 stays as it is.
    dataInGame.ProgressEarnReward -= completedStagesEarnGold;
  }

  if (!ValidGiftDate(dataInGame)) backUpOnce("The last gift's date is not a calendar date; the gift counts as due");
  // Complements the range check above, which only lowers a lastLevel that is too high: a stored 3
  // with level 5 completed becomes 6 here.
  RaiseLastLevelToCompletedLevels(highestCompleted);
  result.giftDue = IsGiftDue();
  return result;
}

std::vector<std::string> PlayerRecordStore::ResetOutOfRangeFields(const DataInGame& firstRun, int highestCompleted) {
  std::vector<std::string> reset;
  // Notes the field's name with its old value before overwriting it, so the log shows what was
  // lost. Checks on the same field run in order, each seeing the result of the one before.
  const auto check = [&](const char* name, int& field, int fallback, bool inRange) {
    if (inRange) return;
    reset.push_back(std::string(name) + " " + std::to_string(field));
    field = fallback;
  };
  DataInGame& d = dataInGame;
  // A run adds 1 to these at most once per level won for the first time, so keeping them that far
  // below the int range means no win can ever wrap them.
  const int levels = std::max(levelCount, 1);
  const int counterMax = INT_MAX - levels;
  const int firstLevel = std::max(firstRun.lastLevel, 1);
  check("lastLevel", d.lastLevel, firstLevel, d.lastLevel >= 1);
  // Levels are won in order, each win storing its completion, so the last unlocked level is the
  // one after the highest completed (one past the last once every level is won).
  if (levelCount > 0) {
    // With level 7 the highest completed and a first level of 1, a stored 20 drops to 8. A stored
    // 5 passes, and is raised later by RaiseLastLevelToCompletedLevels().
    const int consistent = std::max(highestCompleted + 1, firstLevel);
    check("lastLevel", d.lastLevel, consistent, d.lastLevel <= consistent);
  }
  // Matters mainly when levelCount is 0 and the check above is skipped. The value is cut to the
  // limit, here INT_MAX - 1, instead of falling back to the first level.
  check("lastLevel", d.lastLevel, counterMax, d.lastLevel <= counterMax);
  check("currentTheme", d.currentTheme, firstRun.currentTheme, !themeSelectable || themeSelectable(d.currentTheme));
  check("gold", d.gold, firstRun.gold, d.gold >= 0);
  check("boosterShuffle", d.boosterShuffle, firstRun.boosterShuffle, d.boosterShuffle >= 0);
  check("boosterWordHintTile", d.boosterWordHintTile, firstRun.boosterWordHintTile, d.boosterWordHintTile >= 0);
  check("boosterSelectedWordBall", d.boosterSelectedWordBall, firstRun.boosterSelectedWordBall,
        d.boosterSelectedWordBall >= 0);
  check("ProgressEarnReward", d.ProgressEarnReward, firstRun.ProgressEarnReward,
        d.ProgressEarnReward >= 0 && d.ProgressEarnReward <= counterMax);
  check("ProgressEarnTheme", d.ProgressEarnTheme, firstRun.ProgressEarnTheme,
        d.ProgressEarnTheme >= 0 && d.ProgressEarnTheme <= counterMax);
  return reset;
}

int PlayerRecordStore::HighestCompletedLevel() const {
  // Only the levels whose flag is stored are read, highest first.
  const std::string_view prefix = LevelData::kCompletedKeyPrefix;
  std::vector<int> stored;
  for (const std::string& key : prefs_.KeysStartingWith(prefix)) {
    int id = 0;
    const char* digits = key.data() + prefix.size();
    const auto [end, error] = std::from_chars(digits, key.data() + key.size(), id);
    // Rebuilding the key from the number rejects look-alikes: "LevelCompleted_07" and
    // "LevelCompleted_7x" both parse as 7 but do not equal "LevelCompleted_7".
    if (error == std::errc() && id >= 1 && id <= levelCount && key == LevelData::CompletedKeyFor(id)) stored.push_back(id);
  }
  std::sort(stored.begin(), stored.end(), std::greater<>());
  // A stored flag may be 0, which is not a completion: with flags for 3, 5 and 9 where 9 holds 0,
  // the result is 5.
  for (const int id : stored)
    if (prefs_.GetInt(LevelData::CompletedKeyFor(id), 0) != 0) return id;
  return 0;
}

void PlayerRecordStore::RaiseLastLevelToCompletedLevels(int highest) {
  // Only unlocked levels can be completed, so a completion flag proves the level after it was
  // unlocked, whatever an older copy of the record says.
  if (highest + 1 <= dataInGame.lastLevel) return;
  engine::Log::Warning("The last unlocked level " + std::to_string(dataInGame.lastLevel) +
                       " is below completed level " + std::to_string(highest) + "; it is raised to " +
                       std::to_string(highest + 1));
  dataInGame.lastLevel = highest + 1;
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

// Unlike ReadWords(), this subtracts nothing, so words found earlier are in the set again.
void PlayerRecordStore::LoadExtraWord() {
  DropWordsAhead();
  WordsRead read;
  read.words = DictionaryWords(texts_, read.dictionaryMissing);
  read.text = std::make_unique<JsonArray::CuttableStrings>(read.words);
  TakeWords(std::move(read));
}

// May run off the main thread, so a failure is handed back in `missing` for TakeWords() to log.
std::unordered_set<std::string> PlayerRecordStore::DictionaryWords(const engine::TextResources& texts,
                                                                   std::string& missing) {
  std::unordered_set<std::string> words;
  const auto text = texts.Read(kExtraWordResource, missing);
  if (!text) {
    if (missing.empty()) missing = std::string("cannot read ") + kExtraWordResource;
    return words;
  }
  std::string_view rest = *text;
  // Room for every line at once: tens of thousands of words inserted one by one rehash many times.
  words.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
  // "a\nb\n" yields "a", "b" and an empty tail. When no line feed is left, substr() takes the
  // whole rest and the loop ends after it.
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // An empty line (a final line feed) is no word.
    if (!line.empty()) words.emplace(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return words;
}

std::vector<std::string> PlayerRecordStore::ReadWordsTaken() {
  const std::string text = prefs_.GetString(kWordsTakenKey);
  if (text.empty()) return {};
  if (auto taken = JsonArray::FromJson<std::string>(text)) return std::move(*taken);
  BackUp(kWordsTakenKey, text, "The extra words taken out of the stored set cannot be read; none is left out");
  return {};
}

// Static and fed only through its arguments, so it can run on another thread without touching the
// members. It stores nothing either: what it found wrong travels back in `stored` for TakeWords()
// to act on.
PlayerRecordStore::WordsRead PlayerRecordStore::ReadWords(const engine::TextResources& texts, const std::string& stored,
                                                          const std::vector<std::string>& found,
                                                          const std::vector<std::string>& taken) {
  WordsRead read;
  if (!stored.empty()) {
    bool repaired = false;
    if (auto remaining = JsonArray::FromJson<std::string>(engine::ReplaceInvalidUtf8(stored, &repaired))) {
      read.stored = repaired ? WordsRead::Stored::Repaired : WordsRead::Stored::Read;
      // Only the spoilt words go.
      if (repaired)
        std::erase_if(*remaining,
                      [](const std::string& w) { return w.find(engine::kReplacementCharacter) != std::string::npos; });
      read.words.insert(remaining->begin(), remaining->end());
    } else {
      read.stored = WordsRead::Stored::Unreadable;
    }
  }
  // A list that was read but is empty counts as Read and stays empty; only an absent or unreadable
  // one brings the dictionary back.
  if (read.stored == WordsRead::Stored::None || read.stored == WordsRead::Stored::Unreadable)
    read.words = DictionaryWords(texts, read.dictionaryMissing);
  for (const auto& word : found) read.words.erase(word);
  for (const auto& word : taken) read.words.erase(word);
  // Built after the erasures, so that the text and the set start out with the same words;
  // UseExtraWord() relies on that when it cuts from both.
  read.text = std::make_unique<JsonArray::CuttableStrings>(read.words);
  return read;
}

void PlayerRecordStore::StartReadingWords() {
  extraWords.clear();
  // The stored text and both word lists are copied, so the main thread may go on changing the
  // record during the read. Only the text resources are shared, by reference, and must outlive it.
  auto read = [&texts = texts_, stored = extraWordData.extraWordRemainData, found = dataInGame.extraWordFound,
               taken = takenSinceStored_] { return ReadWords(texts, stored, found, taken); };
  if (loadWordsAhead) {
    try {
      wordsAhead_ = std::async(std::launch::async, std::move(read));
      return;
    } catch (const std::system_error&) {
      // No thread to spare: read here.
    }
  }
  TakeWords(read());
}

// The backups below use extraWordRemainData, so it must still hold the text that was given to the
// read.
void PlayerRecordStore::TakeWords(WordsRead read) {
  if (!read.dictionaryMissing.empty()) {
    engine::Log::Error(read.dictionaryMissing);
    engine::Log::Error(std::string("The extra-word dictionary \"") + kExtraWordResource + "\" is missing");
  }
  if (read.stored == WordsRead::Stored::Repaired) {
    BackUp(ExtraWordData::kKey, extraWordData.extraWordRemainData,
           "Some remaining extra words hold bytes that are not text; those words are dropped");
  } else if (read.stored == WordsRead::Stored::Unreadable) {
    BackUp(ExtraWordData::kKey, extraWordData.extraWordRemainData,
           "The remaining extra words cannot be read; using the whole dictionary");
    // The unreadable text goes once its copy is kept; otherwise the next start would fail on it
    // again.
    prefs_.DeleteKey(ExtraWordData::kKey);
    extraWordData.extraWordRemainData.clear();
  }
  extraWords = std::move(read.words);
  remaining_ = std::move(read.text);
}

void PlayerRecordStore::DropWordsAhead() {
  // get() also leaves the future invalid, which is how ExtraWords() knows there is nothing left to
  // take.
  if (wordsAhead_.valid()) wordsAhead_.get();
}

std::unordered_set<std::string>& PlayerRecordStore::ExtraWords() {
  // Blocks only while a read is pending; after the first call the set is returned directly.
  if (wordsAhead_.valid()) TakeWords(wordsAhead_.get());
  return extraWords;
}

void PlayerRecordStore::UseExtraWord(const std::string& word) {
  // A word that is unknown or already used stops here, so it is neither cut nor listed a second
  // time.
  if (ExtraWords().erase(word) == 0) return;
  remaining_->Cut(word);
  takenSinceStored_.push_back(word);
}

std::string PlayerRecordStore::RemainingExtraWordsText() {
  // Called for its effect: a pending read is taken, which sets `remaining_`. LoadData() or
  // LoadExtraWord() must have run before, as the pointer is null until then.
  ExtraWords();
  return remaining_->Text();
}

void PlayerRecordStore::StoreRemainingExtraWords() {
  if (dailyChallengeMode && dailyChallengeMode()) return;
  // The set stored before has landed: the words it took in are out of the file's set now.
  if (storing_ != 0 && prefs_.LaterStored(storing_)) {
    // If 3 words were listed when the set was handed over and 2 more were used since, the first 3
    // go and the 2 stay. This depends on new words being added at the end.
    takenSinceStored_.erase(takenSinceStored_.begin(),
                            takenSinceStored_.begin() + static_cast<std::ptrdiff_t>(takenStoring_));
    storing_ = 0;
    takenStoring_ = 0;
  }
  if (takenSinceStored_.empty()) {
    prefs_.DeleteKey(kWordsTakenKey);
  } else {
    // Until the new set lands, the one on disk still contains all of these words, so the list has
    // to be stored first.
    prefs_.SetString(kWordsTakenKey, JsonArray::ToJson(takenSinceStored_));
  }
  // The hub's holder keeps the text that was read: copying the set once more would cost the frame.
  storing_ = prefs_.StoreLater({{ExtraWordData::kKey, RemainingExtraWordsText()}, {kWordsTakenKey, std::nullopt}});
  // The text just handed over leaves out every word listed so far, so the count covers the whole
  // list. An earlier write that has not landed yet needs no tracking of its own any more.
  takenStoring_ = takenSinceStored_.size();
}

void PlayerRecordStore::SaveData(bool saveExtraWord) {
  if (dailyChallengeMode && dailyChallengeMode()) return;
  // Packs the found words into the record, so it must come before ToJson() turns the record into
  // text.
  if (saveExtraWord) dataInGame.Save();
  prefs_.SetString(kDataKey, dataInGame.ToJson());
  prefs_.SetInt(kScoreKey, GameScore);
}

bool PlayerRecordStore::IsGiftDue() const {
  if (!ValidGiftDate(dataInGame)) return true;
  // Counts calendar days, not spans of 24 hours: a gift taken at 23:50 is due again at 00:10. If
  // the clock was set back the difference is negative and no gift is due.
  const auto days = std::chrono::sys_days(today()) - std::chrono::sys_days(GiftDate(dataInGame));
  return days.count() >= 1;
}

}  // namespace game
