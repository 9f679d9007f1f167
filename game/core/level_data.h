#pragma once
// One level: its name and hidden words parsed from the level text, and its progress in the
// preference store ("LevelData_{ID}" for the words, "LevelCompleted_{ID}" for completion).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/word_data.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// What every level of the list shares: the store its progress lives in, and the hub's daily
// mode flag (filled by the hub; empty reads as false).
struct LevelEnvironment {
  engine::PreferenceStore* prefs = nullptr;
  std::function<bool()> dailyChallengeMode;
};

class LevelData {
 public:
  static constexpr const char* kCorruptSuffix = ".corrupt";
  // A level's bounds: more words, or a longer word (in characters), would not fit the hint board
  // and would fill the field with more or larger balls than it holds.
  static constexpr int kMaxWords = 10;
  static constexpr int kMaxWordLength = 14;

  LevelData() = default;
  LevelData(int id, std::string text, std::shared_ptr<const LevelEnvironment> environment);

  std::string levelName;
  int ID = 0;
  std::string asset;  // the level text
  std::vector<WordData> wordsInLevel;
  bool levelCompleted = false;

  bool IsLevelCompleted() const;
  // Parses the text: the first line is the name, every further non-empty line a word; then the
  // words are sorted shortest first.
  void SetUp();
  // Why a level text is out of bounds (too many words, or a word too long); nothing when it is not.
  static std::optional<std::string> OutOfBounds(std::string_view text);
  bool CanShowHint(int index) const;
  bool ShowFullWord() const;
  // Marks found every unfound word equal to `word` (exactly), storing progress after each.
  void FoundWord(std::string_view word);
  void SaveFoundWord() const;
  // The first word that matches the selection by letters and digits, ignoring case; none when
  // nothing matches. The selection itself is not stripped.
  WordData* FindWordData(std::string_view selectedWord);
  // Records the completion, except in daily mode.
  void Save();
  // The stored progress replaces the parsed list (in its stored order) when it holds exactly the
  // level's words; with none stored every word starts unfound. Anything else is kept under
  // "LevelData_{ID}.corrupt" and the level starts over.
  void LoadFoundWord();
  void ClearDataWhenReplay();
  void ClearData() { ClearDataWhenReplay(); }

  std::string ProgressKey() const { return "LevelData_" + std::to_string(ID); }
  std::string CompletedKey() const { return CompletedKeyFor(ID); }
  static constexpr const char* kCompletedKeyPrefix = "LevelCompleted_";
  static std::string CompletedKeyFor(int id) { return kCompletedKeyPrefix + std::to_string(id); }

  // The selection sort of SetUp, on its own for reuse and tests.
  static void SortByLength(std::vector<WordData>& words);

 private:
  // The text's name (first line) and its words (every further non-empty line), in text order.
  static std::vector<WordData> ParseText(std::string_view text, std::string* name);
  bool DailyMode() const;
  void ResetProgress();
  // Why the stored words are not this level's words; nothing when they are.
  std::optional<std::string> Mismatch(const std::vector<WordData>& stored) const;
  void StartOver(const std::string& text, const std::string& why);

  std::shared_ptr<const LevelEnvironment> environment_;
};

}  // namespace game
