#pragma once
// The player record and what is kept beside it: loading at start-up (or making the first-run
// record), saving, the total score and the extra-word set.
//
// The hub owns one of these and does the visible part of start-up itself, from LoadData's result:
//   first run:     coin update with 0 (shows the balance and saves), the "gift" popup in 2 s;
//   stored record: coin update with 0, ChangeTheme(currentTheme), the "gift" popup in 2 s when due.
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/core/data_in_game.h"
#include "game/core/extra_word_data.h"
#include "game/core/json_array.h"

namespace engine {
class PreferenceStore;
class TextResources;
}  // namespace engine

namespace game {

struct LoadDataResult {
  bool firstRun = false;  // the first-run record was made (also when the stored one was unreadable)
  bool giftDue = false;   // the daily gift's popup should open
};

class PlayerRecordStore {
 public:
  static constexpr const char* kDataKey = "Data";
  static constexpr const char* kScoreKey = "GameScore";
  static constexpr const char* kExtraWordResource = "qrvfileslevels/extra";
  // The extra words taken out of the set that "ExtraWordList" (or the dictionary, when there is
  // none) still holds, as JsonArray text; absent when there are none.
  static constexpr const char* kWordsTakenKey = "ExtraWordsTaken";
  // Unreadable stored text is kept under its key followed by this before defaults replace it.
  static constexpr const char* kCorruptSuffix = ".corrupt";

  PlayerRecordStore(engine::PreferenceStore& prefs, const engine::TextResources& texts);

  // Filled by the hub: while it returns true nothing is saved. Empty reads as false.
  std::function<bool()> dailyChallengeMode;
  // Filled by the hub: how many levels there are (level IDs 1..levelCount). It bounds the last
  // unlocked level and the milestone counters; 0 means unknown and checks only the lower bounds.
  int levelCount = 0;
  // Filled by the hub: whether the theme at this position may be selected (it exists and is
  // unlocked). A stored theme it refuses takes its first-run value. Empty checks nothing.
  std::function<bool(int)> themeSelectable;
  // Today's local date; tests replace it.
  std::function<std::chrono::year_month_day()> today;
  // Filled by the hub: called by LoadData once the record is settled (stored or first-run), before
  // the extra-word set, the slow part, is loaded; the hub starts loading the record's background.
  std::function<void(const DataInGame&)> recordRead;
  // Set by the hub: LoadData reads the extra-word set on a thread of its own, while start-up goes
  // on, and ExtraWords() waits for it. Unset (tests), LoadData reads it itself.
  bool loadWordsAhead = false;

  DataInGame dataInGame;
  // Exact, case-sensitive; while it is read ahead, only ExtraWords() gives it. A word found is
  // taken out with UseExtraWord.
  std::unordered_set<std::string> extraWords;
  ExtraWordData extraWordData;
  int GameScore = 0;

  DataInGame& GetDataInGame() { return dataInGame; }
  // The extra-word set, waiting for it if it is still being read.
  std::unordered_set<std::string>& ExtraWords();
  // Takes a found extra word out of the set.
  void UseExtraWord(const std::string& word);
  // The remaining extra words as they are stored under "ExtraWordList" (JsonArray text, in the
  // set's order when it was read). The text is made once, with the set, off the main thread when
  // the set is read ahead; a word used is only marked cut, and this copies what is left.
  std::string RemainingExtraWordsText();
  // Stores the remaining extra words, so that found ones stay out of the set after a restart; not
  // in daily mode, like SaveData. Inside the caller's commit it writes only the small list of
  // words taken out since the set was last stored; the set itself (about 720 KB) is written after
  // that commit, off the main thread, and its own commit clears the list. A kill between the two
  // finds the old set and the list, from which LoadData makes the same set again.
  void StoreRemainingExtraWords();

  // GameScore from "GameScore" (0 when absent). Anything but a score of ours is kept under
  // "GameScore.corrupt": a number too big stops at the int range, anything else gives 0.
  void ReadGameScore();
  // The record from "Data", or the first-run record; the extra-word set (the remaining words
  // stored under "ExtraWordList", else the whole dictionary; less the words found since the last
  // reward, which have earned already); the reward-milestone
  // clamp against `completedStagesEarnGold`; whether the gift is due.
  // Stored data is checked field by field: a field of the wrong kind or out of range takes its
  // first-run value, and whatever was replaced is kept under "Data.corrupt" first. The last
  // unlocked level is one past the highest level whose completion is stored (levels are won in
  // order), or the first-run value when that is higher; a locked theme is not selected.
  LoadDataResult LoadData(const DataInGame& dataDefaultFirstPlayGame, int completedStagesEarnGold);
  // The first-run record: the scene's defaults with today's gift date, notifications and
  // vibration on and no pending request for a new daily level.
  void LoadDataDefault(const DataInGame& dataDefaultFirstPlayGame);
  // The whole dictionary; repeated and empty lines are dropped.
  void LoadExtraWord();
  // The record under "Data" and the score under "GameScore"; saveExtraWord packs the found extra
  // words first. Nothing at all while in daily mode.
  void SaveData(bool saveExtraWord);
  // A calendar day (local) later than the last gift's date. An impossible date counts as due.
  bool IsGiftDue() const;

 private:
  // What reading the extra-word set gave; made on any thread, taken on the main thread.
  struct WordsRead {
    enum class Stored { None, Read, Repaired, Unreadable } stored = Stored::None;
    std::string dictionaryMissing;  // why, when the dictionary could not be read
    std::unordered_set<std::string> words;
    std::unique_ptr<JsonArray::CuttableStrings> text;  // the words as JsonArray text
  };
  static std::unordered_set<std::string> DictionaryWords(const engine::TextResources& texts, std::string& missing);
  static WordsRead ReadWords(const engine::TextResources& texts, const std::string& stored,
                             const std::vector<std::string>& found, const std::vector<std::string>& taken);
  // The stored list of words taken out of the stored set (kWordsTakenKey).
  std::vector<std::string> ReadWordsTaken();
  void StartReadingWords();
  // Logs and keeps copies of what the read found wrong, and takes its words.
  void TakeWords(WordsRead read);
  void DropWordsAhead();
  void BackUp(std::string_view key, std::string_view text, std::string_view why);
  // Puts fields outside their range back to the first-run value, and the last unlocked level
  // down to one past `highestCompleted`; returns what it changed.
  std::vector<std::string> ResetOutOfRangeFields(const DataInGame& firstRun, int highestCompleted);
  // The highest level whose completion is stored, 0 for none (or when the level count is unknown).
  int HighestCompletedLevel() const;
  void RaiseLastLevelToCompletedLevels(int highestCompleted);

  engine::PreferenceStore& prefs_;
  const engine::TextResources& texts_;
  std::future<WordsRead> wordsAhead_;  // waited for on destruction
  // The set as text, with the words used since cut out.
  std::unique_ptr<JsonArray::CuttableStrings> remaining_;
  // The words taken out of the set since the set on disk was stored, in order, and the later
  // write of the set that takes in the first `takenStoring_` of them.
  std::vector<std::string> takenSinceStored_;
  std::uint64_t storing_ = 0;
  std::size_t takenStoring_ = 0;
};

}  // namespace game
