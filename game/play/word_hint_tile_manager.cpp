/*
 * Lays the level's words out as rows of entries, scales the board to its area, and serves found
 * words and letter hints. Build clears the old board, packs the words into rows, fills the entries
 * and then fits the result; OnFrame fits it again when the area changes size. Entries are kept in
 * the order of the level's words, so one index serves both lists, and the hint booster depends on
 * that. Flying pieces find their entry by its word instead.
 */
#include "game/play/word_hint_tile_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/core/word_text.h"
#include "game/play/game_manager.h"
#include "game/play/word_hint_container.h"

namespace game {

namespace {

// Works byte by byte; the parameter is unsigned because toupper is undefined for negative char
// values.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

void WordHintTileManager::OnFirstFrame() {
  if (!rectT) rectT = &Object();
  FitBoard();
}

void WordHintTileManager::OnFrame() {
  if (boardArea && boardArea->Rect().Size() != fittedArea_) FitBoard();
}

void WordHintTileManager::FitBoard() {
  engine::SceneObject& board = rectT ? *rectT : Object();
  if (boardArea && boardFit) {
    const engine::Vec2 area = boardArea->Rect().Size();
    fittedArea_ = area;
    // The rows as they lay out at full size: their entries' widths, stacked with the spacing.
    float widest = 0;
    for (engine::SceneObject* row : rowsContainerInGame) widest = std::max(widest, engine::PreferredSizeOf(*row).x);
    const float tall = engine::PreferredSizeOf(board).y;
    // The smaller ratio wins and the board is never enlarged. For an area of 600 x 300 and rows
    // 800 wide and 360 tall, the ratios are 0.75 and 0.83, so the scale is 0.75 and the size
    // becomes 800 x 400, which scales back to 600 x 300.
    float scale = 1.f;
    if (tall > area.y && tall > 0) scale = std::min(scale, area.y / tall);
    if (widest > area.x && widest > 0) scale = std::min(scale, area.x / widest);
    boardScale_ = scale;
    boardFit->Rect().SetSizeDelta({area.x / scale, area.y / scale});
    boardFit->Rect().SetLocalScale({scale, scale, 1.f});
  }
  engine::LayoutRebuilder::MarkForRebuild(board);
}

void WordHintTileManager::Reset() {
  wordHintContainersInGame.clear();
  rowsContainerInGame.clear();
  for (engine::SceneObject* row : rowsContainer) row->SetActive(false);
  // Rows are pooled but entries are destroyed: an entry is tied to its row when made, and the
  // reuse path in RegisterWordHintContainer does not move it to another.
  for (WordHintContainer* entry : wordHintContainers) entry->Object().Destroy();
  wordHintContainers.clear();
}

std::vector<std::vector<std::string>> WordHintTileManager::PackRows(const std::vector<WordData>& words) {
  std::vector<std::vector<std::string>> rows;
  int total = 0;
  for (const WordData& data : words) {
    const int len = word_text::Length(data.word);
    // Greedy and in list order, which Build relies on. With a limit of 10, lengths 4, 5, 3, 12
    // give rows of 4 and 5, then 3, then 12: a word over the limit gets a row to itself.
    if (rows.empty() || total + len > GameManager::MAX_WORD_ON_ONE_ROW) {
      rows.push_back({data.word});
      total = len;
    } else {
      rows.back().push_back(data.word);
      total += len;
    }
  }
  return rows;
}

void WordHintTileManager::SetUp() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  Build(gm->GetCurrentLevelData().wordsInLevel);
}

void WordHintTileManager::Build(const std::vector<WordData>& words) {
  Reset();
  // Must change on each build, even for the same words: a ball's piece in flight compares it on
  // landing to tell whether its board is still there.
  ++boardVersion_;
  engine::LayoutRebuilder::RebuildNow(rectT ? *rectT : Object());
  wordsContainerRow = PackRows(words);
  std::size_t index = 0;
  for (const auto& rowWords : wordsContainerRow) {
    engine::SceneObject* row = RegisterRowContainer();
    if (!row) return;
    rowsContainerInGame.push_back(row);
    for (const std::string& word : rowWords) {
      WordHintContainer* entry = RegisterWordHintContainer(*row);
      if (!entry) return;
      // PackRows keeps the order, so a running index pairs each word with its own data across row
      // breaks.
      entry->SetUp(word, words[index++]);
      wordHintContainersInGame.push_back(entry);
    }
  }
  // Entries were just made and sized: the board is fitted to its band, and its rows and tiles are
  // laid out in the next layout pass.
  FitBoard();
}

engine::SceneObject* WordHintTileManager::RegisterRowContainer() {
  for (engine::SceneObject* row : rowsContainer) {
    if (!row->ActiveInHierarchy()) {
      row->SetActive(true);
      return row;
    }
  }
  if (!rowContainerTemplate) return nullptr;
  engine::SceneObject& row = rowContainerTemplate.Make(GetScene(), &Object());
  row.SetActive(true);
  rowsContainer.push_back(&row);
  return &row;
}

WordHintContainer* WordHintTileManager::RegisterWordHintContainer(engine::SceneObject& rowTransform) {
  for (WordHintContainer* entry : wordHintContainers) {
    if (!entry->Object().ActiveInHierarchy()) {
      entry->Object().SetActive(true);
      return entry;
    }
  }
  if (!wordHintContainerTemplate) return nullptr;
  engine::SceneObject& made = wordHintContainerTemplate.Make(GetScene(), &rowTransform);
  made.SetActive(true);
  made.Rect().SetLocalScale({1, 1, 1});
  auto* entry = made.GetComponent<WordHintContainer>();
  if (!entry) return nullptr;
  wordHintContainers.push_back(entry);
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("showtophint");
  return entry;
}

WordHintContainer* WordHintTileManager::FindEntry(const std::string& word) const {
  const std::string wanted = Upper(word);
  // Ignores case, unlike GetIndexWordHintTileContainer; if a word occurs twice, the first entry is
  // returned.
  for (WordHintContainer* entry : wordHintContainersInGame)
    if (Upper(entry->GetWordFull()) == wanted) return entry;
  return nullptr;
}

void WordHintTileManager::ShowFoundWord(const std::string& selectWord) {
  if (WordHintContainer* entry = FindEntry(selectWord)) {
    entry->ShowAnimation();
  } else {
    engine::Log::Warning("No board entry for the found word " + selectWord);
  }
}

engine::Vec3 WordHintTileManager::GetPositionWordTile(int positionWordHintTile, const std::string& selectWord) {
  if (WordHintContainer* entry = FindEntry(selectWord)) return entry->GetPositionWordHintTile(positionWordHintTile);
  engine::Log::Warning("No board entry for the word " + selectWord);
  return (rectT ? *rectT : Object()).Rect().WorldPosition();
}

int WordHintTileManager::GetIndexWordHintTileContainer(const std::string& word) const {
  for (std::size_t i = 0; i < wordHintContainersInGame.size(); ++i)
    if (wordHintContainersInGame[i]->GetWordFull() == word) return static_cast<int>(i);
  return -1;
}

bool WordHintTileManager::BoosterWordHintTile() {
  GameManager* gm = GameManager::instance;
  if (!gm) return false;
  LevelData& level = gm->GetCurrentLevelData();
  DataInGame& record = gm->GetDataInGame();
  const int count = static_cast<int>(level.wordsInLevel.size());
  if (count == 0) return false;
  int p = record.wordHintTileShowPosition;
  // The saved position may not fit this level's word count, so it is checked before use as an
  // index.
  if (p < 0 || p >= count) p = 0;
  // At most one pass over the words: ShowFullWord says when no unfound word has a hidden letter.
  for (int tries = 0; !level.CanShowHint(p); ++tries) {
    if (level.ShowFullWord() || tries >= count) return false;
    // With three words, a start at 2 and only word 1 open to hints, p goes 2, 0, 1; after the hint
    // the saved position is 2 again.
    p = (p + 1) % count;
    record.wordHintTileShowPosition = p;
  }
  WordData& data = level.wordsInLevel[static_cast<std::size_t>(p)];
  engine::Log::Info("show Hint " + data.word);
  if (p < static_cast<int>(wordHintContainersInGame.size()))
    wordHintContainersInGame[static_cast<std::size_t>(p)]->ShowHint(data.hintShow);
  // The count of opened letters is also the index of the next closed one, so it rises only after
  // ShowHint has used it: at 2, tile 2 opens and the count becomes 3.
  data.hintShow += 1;
  level.SaveFoundWord();
  record.wordHintTileShowPosition = p + 1 >= count ? 0 : p + 1;
  gm->SaveData(false);
  return true;
}

}  // namespace game
