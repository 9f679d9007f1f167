#include "game/play/word_ball_manager.h"

#include <algorithm>

#include "engine/math/math_util.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/play/game_manager.h"
#include "game/play/word_ball_obj.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"

namespace game {

namespace {

int Length(const std::string& word) { return static_cast<int>(word.size()); }

constexpr int MIN_LENGTH_WORD = GameManager::MIN_LENGTH_WORD;
constexpr int LEVEL_CAN_SPLIT_3_WORD = GameManager::LEVEL_CAN_SPLIT_3_WORD;
constexpr int MIN_LENGTH_SPLIT_3_WORD = GameManager::MIN_LENGTH_SPLIT_3_WORD;
constexpr int MAX_SPLIT_WORD = GameManager::MAX_SPLIT_WORD;

}  // namespace

void WordBallManager::OnFirstFrame() {
  if (!rectT) rectT = &Object();
}

std::vector<WordContainer> WordBallManager::CutWords(const std::vector<WordData>& words, int lastLevel,
                                                     int& maxSelectedWord) {
  return CutWords(words, lastLevel, maxSelectedWord, [] { return engine::Random::Range(0.f, 100.f); });
}

std::vector<WordContainer> WordBallManager::CutWords(const std::vector<WordData>& words, int lastLevel,
                                                     int& maxSelectedWord,
                                                     const std::function<float()>& drawPercent) {
  std::vector<WordContainer> pieces;
  maxSelectedWord = 2;
  for (int j = 0; j < static_cast<int>(words.size()); ++j) {
    const WordData& data = words[static_cast<std::size_t>(j)];
    if (data.completed) continue;
    const std::string& word = data.word;
    const int len = Length(word);
    if (len < MIN_LENGTH_WORD) {
      pieces.push_back({j, false, 0, word});
      continue;
    }
    // The first piece is cut with the limit as it stands, before this word's own draw.
    const int a = len / maxSelectedWord;
    pieces.push_back({j, true, 0, word.substr(0, static_cast<std::size_t>(a))});
    if (lastLevel > LEVEL_CAN_SPLIT_3_WORD) {
      const float r = drawPercent();
      if (len >= MIN_LENGTH_SPLIT_3_WORD && r <= kSplit3Chance) maxSelectedWord = MAX_SPLIT_WORD;
    }
    const int b = (len - a) / (maxSelectedWord == MAX_SPLIT_WORD ? 2 : 1);
    pieces.push_back({j, false, a, word.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b))});
    const int c = len - a - b;
    if (c >= 1) pieces.push_back({j, false, a + b, word.substr(static_cast<std::size_t>(a + b))});
  }
  return pieces;
}

void WordBallManager::SetUp() {
  Reset();
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  int maxSelected = 2;
  const auto& words = gm->GetCurrentLevelData().wordsInLevel;
  wordsInGame = CutWords(words, gm->GetDataInGame().lastLevel, maxSelected);
  gm->SetMaxSelectedWord(maxSelected);
  SpawnBalls(wordsInGame, static_cast<int>(words.size()));
  if (gm->GetDataInGame().lastLevel == 1) PopupManager::Show(ids::kHelpPopup);
}

void WordBallManager::SpawnBalls(const std::vector<WordContainer>& pieces, int wordCount) {
  for (const WordContainer& piece : pieces) {
    WordBallObj* ball = RegisterWordBall();
    if (!ball) return;
    const float scale = CaculatorScaleBall(wordCount, Length(piece.word));
    ball->Object().Rect().SetLocalScale({scale, scale, scale});
    ball->SetUp(piece);
    ball->SetPosition(CreatePositionWordBall());
    wordBallObjsInGame.push_back(ball);
  }
}

void WordBallManager::Reset() {
  wordBallObjsInGame.clear();
  wordsInGame.clear();
  for (WordBallObj* ball : wordBallObjs) ball->Object().SetActive(false);
}

void WordBallManager::RemoveWordBallInGame(WordBallObj* wordBallObj) {
  auto it = std::find(wordBallObjsInGame.begin(), wordBallObjsInGame.end(), wordBallObj);
  if (it != wordBallObjsInGame.end()) wordBallObjsInGame.erase(it);
}

void WordBallManager::ShuffleBalls() {
  for (WordBallObj* ball : wordBallObjsInGame) ball->jump = true;
}

void WordBallManager::WrongSelected(const std::vector<WordBallObj*>& wordBalls) {
  for (WordBallObj* ball : wordBalls) ball->WrongSelected();
}

void WordBallManager::ClearSelected(const std::vector<WordBallObj*>& wordBalls) {
  for (WordBallObj* ball : wordBalls) ball->OnEventClicked();
}

bool WordBallManager::HintWordBallSelected() {
  for (WordBallObj* ball : wordBallObjsInGame) {
    if (ball->first && !ball->isShowHint) {
      ball->ShowHint();
      return true;
    }
  }
  return false;
}

WordBallObj* WordBallManager::RegisterWordBall() {
  for (WordBallObj* ball : wordBallObjs) {
    if (!ball->Object().ActiveInHierarchy()) {
      ball->Object().SetActive(true);
      return ball;
    }
  }
  TemplateContainer* templates = TemplateContainer::Instance();
  if (!templates || !templates->wordBallObjTemplate || !wordBallContainer) return nullptr;
  engine::SceneObject& made = templates->wordBallObjTemplate.Make(GetScene(), wordBallContainer);
  made.SetActive(true);
  auto* ball = made.GetComponent<WordBallObj>();
  if (!ball) return nullptr;
  wordBallObjs.push_back(ball);
  return ball;
}

float WordBallManager::CaculatorScaleBall(int wordInLevelLength, int wordLength) {
  const float inverse = wordInLevelLength > 0 ? 1.f / static_cast<float>(wordInLevelLength) : 1.f;
  const float factor = wordInLevelLength > 8 ? engine::math::Clamp(inverse, 0.5f, 0.7f)
                                             : engine::math::Clamp(inverse, 0.7f, 0.8f);
  return factor * static_cast<float>(wordLength);
}

engine::Vec3 WordBallManager::CreatePositionWordBall() const {
  float width = engine::Canvas::kReferenceWidth;
  if (const engine::Canvas* canvas = engine::Canvas::Find(Object())) {
    width = canvas->ScreenSize().x;
  } else if (const engine::Application* app = engine::Application::Instance()) {
    width = static_cast<float>(app->ScreenWidth());
  }
  const float h = (rectT ? rectT : &Object())->Rect().Height();
  const float x = engine::Random::Range(-0.35f * width, 0.35f * width);
  const float y = engine::Random::Range(h + 300.f, h + 500.f);
  return {x, y, 0};
}

}  // namespace game
