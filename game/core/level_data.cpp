#include "game/core/level_data.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/preference_store.h"
#include "game/core/json_array.h"
#include "game/core/word_text.h"

namespace game {

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool AsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

LevelData::LevelData(int id, std::string text, std::shared_ptr<const LevelEnvironment> environment)
    : ID(id), asset(std::move(text)), environment_(std::move(environment)) {}

bool LevelData::DailyMode() const {
  return environment_ && environment_->dailyChallengeMode && environment_->dailyChallengeMode();
}

bool LevelData::IsLevelCompleted() const {
  return environment_ && environment_->prefs && environment_->prefs->GetInt(CompletedKey(), 0) != 0;
}

std::vector<WordData> LevelData::ParseText(std::string_view rest, std::string* name) {
  std::vector<WordData> words;
  bool first = true;
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (first) {
      if (name) *name = std::string(line);
      first = false;
    } else if (!line.empty()) {  // a blank line or a final line feed is no word
      words.push_back(WordData{std::string(line), 0, false});
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return words;
}

void LevelData::SetUp() {
  wordsInLevel = ParseText(asset, &levelName);
  SortByLength(wordsInLevel);
}

std::optional<std::string> LevelData::OutOfBounds(std::string_view text) {
  const std::vector<WordData> words = ParseText(text, nullptr);
  if (words.size() > static_cast<std::size_t>(kMaxWords))
    return std::to_string(words.size()) + " words, more than " + std::to_string(kMaxWords);
  for (const WordData& w : words) {
    const int length = word_text::Length(w.word);
    if (length > kMaxWordLength)
      return "a word of " + std::to_string(length) + " letters (\"" + word_text::Slice(w.word, 0, 20) +
             (length > 20 ? "..." : "") + "\"), longer than " + std::to_string(kMaxWordLength);
  }
  return std::nullopt;
}

void LevelData::SortByLength(std::vector<WordData>& words) {
  // A selection sort that swaps even when m == i: equally long words do not keep their text order
  // (CAT, DOG, AT becomes AT, DOG, CAT), and the board's layout depends on exactly this order.
  const std::size_t n = words.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    std::size_t m = i;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (word_text::Length(words[j].word) < word_text::Length(words[m].word)) m = j;
    }
    std::swap(words[i], words[m]);
  }
}

bool LevelData::CanShowHint(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= wordsInLevel.size()) return false;
  const WordData& w = wordsInLevel[static_cast<std::size_t>(index)];
  return std::max(w.hintShow, 0) < word_text::Length(w.word) && !w.completed;
}

bool LevelData::ShowFullWord() const {
  return std::all_of(wordsInLevel.begin(), wordsInLevel.end(), [](const WordData& w) {
    return w.completed || (w.hintShow >= 0 && w.hintShow >= word_text::Length(w.word));
  });
}

void LevelData::FoundWord(std::string_view word) {
  for (WordData& w : wordsInLevel) {
    if (!w.completed && w.word == word) {
      w.completed = true;
      SaveFoundWord();
    }
  }
}

void LevelData::SaveFoundWord() const {
  if (!environment_ || !environment_->prefs) return;
  environment_->prefs->SetString(ProgressKey(), JsonArray::ToJson(wordsInLevel));
}

WordData* LevelData::FindWordData(std::string_view selectedWord) {
  std::string wanted;
  for (char c : selectedWord) wanted += AsciiUpper(c);
  for (WordData& w : wordsInLevel) {
    std::string stripped;
    for (char c : w.word) {
      if (AsciiAlnum(c)) stripped += AsciiUpper(c);
    }
    if (stripped == wanted) return &w;
  }
  return nullptr;
}

void LevelData::Save() {
  if (DailyMode()) return;
  levelCompleted = true;
  if (environment_ && environment_->prefs) environment_->prefs->SetInt(CompletedKey(), 1);
}

void LevelData::ResetProgress() {
  for (WordData& w : wordsInLevel) {
    w.completed = false;
    w.hintShow = 0;
  }
}

void LevelData::StartOver(const std::string& text, const std::string& why) {
  const std::string backupKey = ProgressKey() + kCorruptSuffix;
  engine::Log::Error("Level " + std::to_string(ID) + " progress " + why +
                     "; it starts over, the stored text is kept under \"" + backupKey + "\"");
  environment_->prefs->SetString(backupKey, text);
  ResetProgress();
  SaveFoundWord();
}

std::optional<std::string> LevelData::Mismatch(const std::vector<WordData>& stored) const {
  // Every check is bounded by the level's own size: a list of another length is refused before
  // any of its words is looked at.
  if (stored.size() != wordsInLevel.size()) {
    return "holds " + std::to_string(stored.size()) + " words for a level of " + std::to_string(wordsInLevel.size());
  }
  std::vector<std::string_view> own, kept;
  for (const WordData& w : wordsInLevel) own.push_back(w.word);
  for (const WordData& w : stored) kept.push_back(w.word);
  std::sort(own.begin(), own.end());
  std::sort(kept.begin(), kept.end());
  if (own != kept) return std::string("is for words the level does not have");
  return std::nullopt;
}

void LevelData::LoadFoundWord() {
  const std::string text = environment_ && environment_->prefs ? environment_->prefs->GetString(ProgressKey()) : "";
  if (text.empty()) {
    ResetProgress();
    return;
  }
  std::string why;
  auto stored = JsonArray::FromJson<WordData>(text, &why);
  if (!stored) {
    StartOver(text, "cannot be read (" + why + ")");
    return;
  }
  // Progress is kept only for the level's own words: a list left by another version of the level
  // (or a damaged one) would put words on the board that the level does not have.
  if (auto mismatch = Mismatch(*stored)) {
    StartOver(text, *mismatch);
    return;
  }
  for (WordData& w : *stored) {
    // The board reveals hintShow letters of the word; keep that inside the word.
    const int clamped = std::clamp(w.hintShow, 0, word_text::Length(w.word));
    if (clamped != w.hintShow) {
      engine::Log::Warning("Level " + std::to_string(ID) + ": revealed letters of \"" + w.word + "\" clamped to " +
                           std::to_string(clamped));
      w.hintShow = clamped;
    }
  }
  wordsInLevel = std::move(*stored);
}

void LevelData::ClearDataWhenReplay() {
  ResetProgress();
  SaveFoundWord();
}

}  // namespace game
