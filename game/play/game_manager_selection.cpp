// The field's side of the hub: the board build and the check of the selection after every tap.
#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/play/game_manager.h"
#include "game/play/show_word_selected.h"
#include "game/core/timer.h"
#include "game/play/word_ball_manager.h"
#include "game/play/word_ball_obj.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/text_move_effect.h"
#include "game/presentation/animation/text_show_effect.h"
#include "game/presentation/sound/sound_manager.h"

namespace game {

namespace {

constexpr float kWrongDelay = 0.1f;
constexpr float kFoundDisplayDelay = 0.3f;
constexpr float kExtraRewardDelay = 0.55f;
constexpr float kExtraPulse = 1.2f;

// Does nothing when the display is not in the scene, so a selection can be checked without one.
void ShowOnDisplay(const std::string& word) {
  if (ShowWordSelected* display = ShowWordSelected::Instance()) display->ShowWord(word);
}

// Returns the ball pointers in selection order, as a separate list: a ball handler that edits
// wordBallSelected during a walk cannot then disturb the loop.
std::vector<WordBallObj*> BallsOf(const std::vector<GameManager::SelectedBall>& selection) {
  std::vector<WordBallObj*> balls;
  balls.reserve(selection.size());
  for (const auto& entry : selection) balls.push_back(entry.wordBall);
  return balls;
}

// Only the show of a reward that ShowWord has already paid: after 0.55 s it starts the coin flight
// as a routine of its own on the hub.
engine::Routine ExtraWordReward(GameManager* hub) {
  co_await engine::WaitSeconds(kExtraRewardDelay);
  hub->StartRoutine(hub->EarnFreeCoin(hub->extraWordcontainer));
}

}  // namespace

// The current level must be set before this runs, because the ball field cuts its pieces from that
// level's words. A part that is not in the scene is skipped.
void GameManager::SetUpBoard() {
  if (WordHintTileManager* board = WordHintTileManager::Instance()) board->SetUp();
  if (WordBallManager* field = WordBallManager::Instance()) field->SetUp();
  if (ShowWordSelected* display = ShowWordSelected::Instance()) display->SetUp();
}

// Adds the tapped ball's piece and tests the joined text in a fixed order: an unfound level word,
// then an extra word, then too many balls. When none applies, the selection simply stays and waits
// for the next tap.
void GameManager::ShowWord(WordBallObj* wordBall) {
  if (!wordBall) return;
  // A found word (and the win it may complete) or an extra word (and the reward it may earn) is
  // stored in one commit.
  const auto commit = OneCommit();
  const std::string piece = wordBall->GetWord();
  selectedWord += piece;
  // The piece is kept beside its ball, so RemoveWord can rebuild the text from the list alone.
  wordBallSelected.push_back({wordBall, piece});
  ShowOnDisplay(selectedWord);

  if (IsWordInLevel() && showwords) {
    const std::string found = selectedWord;
    currentLevelData.FoundWord(found);
    SoundManager::SoundPlayOneShot("word_correct");
    const std::vector<WordBallObj*> balls = BallsOf(wordBallSelected);
    // The balls leave the in-play list before WinGame runs below, since the win test waits for
    // that list to be empty.
    if (WordBallManager* field = WordBallManager::Instance())
      for (WordBallObj* ball : balls) field->RemoveWordBallInGame(ball);
    for (WordBallObj* ball : balls) ball->DestroyBall(found);
    // Shows the selection of that moment: empty unless the player has tapped on meanwhile.
    Timer::Schedule(this, kFoundDisplayDelay, [this] { ShowOnDisplay(selectedWord); });
    WinGame();
    if (TextShowEffect* praise = TextShowEffect::Instance()) praise->ShowTextEffect(textEffectIndex);
    // Moves on with each found word, so a run of finds steps through the praise texts; a wrong
    // selection sets it back to 0.
    ++textEffectIndex;
    wordBallSelected.clear();
    selectedWord.clear();
    return;
  }

  if (IsExtraWord(selectedWord)) {
    SoundManager::SoundPlayOneShot("word_extra");
    EffectManager* effects = EffectManager::Instance();
    // One flying text for each selected piece. Without effects or a target the loop ends early,
    // and the word still counts below.
    for (const SelectedBall& entry : wordBallSelected) {
      if (!effects || !extraWordPoint) break;
      TextMoveEffect* flying = effects->RegisterTextMove();
      if (!flying) break;
      // Handles rather than raw pointers: the text lands later, when the hub or the counter may be
      // gone, and the pulse is then left out.
      const engine::Handle<GameManager> self(this);
      const engine::Handle<engine::SceneObject> counter(extraWordcontainer);
      flying->Move(entry.word, extraWordPoint->Rect().WorldPosition(),
                   entry.wordBall->Object().Rect().WorldPosition(), [self, counter] {
                     if (self && counter) self->StartRoutine(ScaleAnimation(*counter, kExtraPulse));
                   });
    }
    // Taking the word out of the remaining set first means that selecting it again fails
    // IsExtraWord and cannot count twice.
    UseExtraWord(selectedWord);
    DataInGame& record = GetDataInGame();
    record.extraWordFound.push_back(selectedWord);
    const bool reward = static_cast<int>(record.extraWordFound.size()) >= MAX_EXTRA_WORD_FOUND_EARN_GOLD;
    // Dividing before multiplying rounds the reward down to ten equal coins: a setting of 25 gives
    // 10 * (25 / 10) = 20, two for each coin. The false leaves the saving to SaveData below.
    if (reward) {
      // The list is used up and the reward paid in one commit with the remaining set; the coins
      // fly to show it.
      PayRewardGold(kCoinsPerFlight * (GOLD_REWARD_FREE_COIN / kCoinsPerFlight), false);
      StartRoutine(ExtraWordReward(this));
      record.extraWordFound.clear();
    }
    SaveData(true);
    // The cleared list no longer names the words it held, so the reduced set itself has to be
    // stored in the same commit.
    if (reward) StoreRemainingExtraWords();
    // The selection is left standing after an extra word, so the player can tap on towards a
    // longer word. This tap also skips the limit test below.
    return;
  }

  // With a limit of 2, two balls that form no word stay selected, and a third one triggers the
  // wrong-word clearing.
  if (static_cast<int>(wordBallSelected.size()) > GetMaxSelectedWord()) {
    // The selection is read when the timer fires, not now, so a ball tapped during the 0.1 s is
    // cleared with the others.
    Timer::Schedule(this, kWrongDelay, [this] {
      textEffectIndex = 0;
      const std::vector<WordBallObj*> balls = BallsOf(wordBallSelected);
      if (WordBallManager* field = WordBallManager::Instance()) field->WrongSelected(balls);
      selectedWord.clear();
      wordBallSelected.clear();
      ShowOnDisplay(selectedWord);
      SoundManager::SoundPlayOneShot("word_wrong");
    });
  }
}

// Rebuilds the text from the pieces left, in their order: taking CD out of AB, CD, EF gives ABEF.
// The shorter text is not tested against the words; that happens on the next ShowWord.
void GameManager::RemoveWord(WordBallObj* wordBall) {
  auto it = std::find_if(wordBallSelected.begin(), wordBallSelected.end(),
                         [wordBall](const SelectedBall& entry) { return entry.wordBall == wordBall; });
  if (it != wordBallSelected.end()) wordBallSelected.erase(it);
  selectedWord.clear();
  for (const SelectedBall& entry : wordBallSelected) selectedWord += entry.word;
  ShowOnDisplay(selectedWord);
}

// Needs an exact match with a word not yet completed, so a word already found does not count
// again.
bool GameManager::IsWordInLevel() {
  return std::any_of(currentLevelData.wordsInLevel.begin(), currentLevelData.wordsInLevel.end(),
                     [this](const WordData& w) { return !w.completed && w.word == selectedWord; });
}

// The level's own words are ruled out first, so one that is also in the extra set earns nothing as
// an extra word.
bool GameManager::IsExtraWord(const std::string& word) {
  if (currentLevelData.FindWordData(word)) return false;
  return GetExtraWords().count(word) > 0;
}

// Works on a copy of the ball list, because ClearSelected runs each ball's click handler; the
// hub's own selection is emptied afterwards.
void GameManager::OnEventRemoveSelectedWord() {
  const std::vector<WordBallObj*> balls = BallsOf(wordBallSelected);
  if (WordBallManager* field = WordBallManager::Instance()) field->ClearSelected(balls);
  selectedWord.clear();
  ShowOnDisplay(selectedWord);
  wordBallSelected.clear();
}

}  // namespace game
