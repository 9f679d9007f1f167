#pragma once
// The game hub: owns the player record, the level list and the level on the board, the extra-word
// set and the current selection; starts levels, builds the board 2.2 s later, tests for the win,
// applies themes, pays coins and gates interstitial adverts by their cooldown. It does not move
// balls or tiles or keep booster stocks (their managers do), nor draw screens or popups: it calls
// them. Builders in game/app give it prefs, texts, haptics and the scene data (BuildScene), the
// header texts, backgrounds and coin points (play screen), the board and counter objects (field)
// and the level-item template (screens).
//
// What the player earns is stored in the step that earns it: a won level is settled when its last
// word is found (the level-complete popup only shows it), and a reward's coins are in the saved
// balance before they fly; the coin counter shows them as they land.
//
// The hub is split over two files:
//   game_manager.cpp            start-up, level start and win, themes, header texts, saving,
//                               coins and adverts
//   game_manager_selection.cpp  the field's side: SetUpBoard (hint-tile board, ball field,
//                               selected-word display) and the selection check (ShowWord,
//                               RemoveWord, IsWordInLevel, IsExtraWord, OnEventRemoveSelectedWord)
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/routine.h"
#include "engine/storage/preference_store.h"
#include "game/core/data_in_game.h"
#include "game/core/game_settings.h"
#include "game/core/extra_word_data.h"
#include "game/core/level_catalog.h"
#include "game/core/level_data.h"
#include "game/core/pack_data.h"
#include "game/play/scene_handler.h"
#include "game/core/theme_data.h"
#include "game/presentation/lists/scene_template.h"

namespace engine {
class Haptics;
class Image;
class LayoutRect;
class PreferenceStore;
class SceneObject;
class Text;
class TextResources;
}  // namespace engine

namespace game {

class PlayerRecordStore;
class ThemeItem;
class WordBallObj;
// The tunables and the first-run record (GameSettings) are the hub's own fields, read from the
// scene settings at creation.
class GameManager : public SceneHandler, public GameSettings {
 public:
  // One selected ball and the piece it carried when it was selected.
  struct SelectedBall {
    WordBallObj* wordBall = nullptr;
    std::string word;
  };

  // A won level as it was settled when its last word was found, for the level-complete popup to
  // show: what the bars and the score read before and after, and the milestones it reached.
  struct WinResult {
    bool firstCompletion = false;
    int lastLevelBefore = 0;
    int rewardProgressBefore = 0;  // the bars before this win
    int themeProgressBefore = 0;
    int rewardProgress = 0;  // and after it, before a milestone set its counter back to 0
    int themeProgress = 0;
    int scoreBefore = 0;
    int score = 0;
    bool themeBar = false;  // a theme is left to earn
    int themeIndex = 0;     // the theme tile the bar leads to, or unlocks now
    int milestoneCoins = 0;  // the coin milestone, already in the balance but not yet shown
    int dailyCoins = 0;      // a daily puzzle's reward, likewise: Claim or x2 fly it
    bool themeMilestone = false;  // the tile at themeIndex was unlocked by this win
    int themePosition = 0;        // and this theme is to be applied
  };

  static GameManager* instance;

  static constexpr int MAX_LEVEL_IN_PACK = 10;
  static constexpr int MAX_WORD_ON_ONE_ROW = 14;
  static constexpr float SIZE_WORD_HINT_TILE = 60;
  static constexpr int LEVEL_CAN_SPLIT_3_WORD = 5;
  static constexpr int MAX_SPLIT_WORD = 3;
  static constexpr int MIN_LENGTH_WORD = 4;
  static constexpr int MIN_LENGTH_SPLIT_3_WORD = 7;

  // Delays of the hub's steps, in seconds.
  static constexpr float kBoardBuildDelay = 2.2f;
  static constexpr float kWinPopupDelay = 1.8f;
  static constexpr float kGiftPopupDelay = 2.f;
  static constexpr float kAwardVideoPopupDelay = 0.25f;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr float kCoinLaunchGap = 0.06f;
  static constexpr int kCoinsPerFlight = 10;

  // --- what the app gives the hub before its creation (null: the running application's)
  engine::PreferenceStore* prefs = nullptr;
  const engine::TextResources* texts = nullptr;  // the data folder's text resources
  engine::Haptics* haptics = nullptr;
  std::function<std::chrono::year_month_day()> today;  // local date; tests replace it

  // --- scene settings
  std::vector<PackData> packsData;
  std::vector<LevelData> allLevel;  // list index = ID - 1
  std::vector<ThemeData> themeDatas;
  engine::Text* textInfors[2] = {nullptr, nullptr};  // header title, subtitle
  engine::Text* maintextInfo = nullptr;
  engine::SceneObject* maintextInfoContainer = nullptr;
  engine::SceneObject* WordHintContainer = nullptr;  // carries an animator
  engine::Text* goldText = nullptr;
  engine::Text* dailyClaimGoldText = nullptr;
  // Rectangles and positions are referred to by their objects.
  engine::SceneObject* goldContainer = nullptr;
  engine::SceneObject* goldIconPoint = nullptr;
  engine::SceneObject* extraWordcontainer = nullptr;
  engine::SceneObject* extraWordPoint = nullptr;
  engine::SceneObject* freeGoldPoint = nullptr;
  engine::Image* backGround = nullptr;
  engine::Image* backGroundWin = nullptr;
  std::vector<std::string> themesSprite;  // picture names by theme position
  SceneTemplate levelItemTemplate;

  // --- play state
  std::string selectedWord;
  std::vector<SelectedBall> wordBallSelected;  // in selection order
  int countExtraWordStartLevel = 0;
  LevelData currentLevelData;
  int textEffectIndex = 0;

  GameManager();
  ~GameManager() override;

  // Copies the scene settings (game.json) into the tunables.
  void ApplySettings(const GameSettings& settings);
  // Reads the settings, levels, packs and themes from the data folder; the level files on
  // `readFiles`' parts when given (LevelCatalog::Load).
  void LoadSceneData(const engine::TextResources& data, const LevelCatalog::PartRunner& readFiles = {});
  // What every level of allLevel shares: its store and this hub's daily mode flag.
  std::shared_ptr<LevelEnvironment> GetLevelEnvironment() const { return levelEnvironment_; }

  // The record and what is kept beside it live in the record store, made at creation.
  const std::unordered_set<std::string>& GetExtraWords();  // exact, case-sensitive
  // Takes a found extra word out of the remaining set.
  void UseExtraWord(const std::string& word);
  ExtraWordData& GetExtraWordData();
  int GetGameScore() const;
  void SetGameScore(int score);

  // --- read-only views for other parts
  const std::vector<ThemeData>& GetThemeDatas() const { return themeDatas; }
  const std::vector<int>& GetGoldsRewardDailyGift() const { return goldsRewardDailyGift; }
  const std::vector<std::string>& GetThemesSprite() const { return themesSprite; }
  engine::SceneObject* GetGoldIconPoint() const { return goldIconPoint; }
  const SceneTemplate& GetLevelItem() const { return levelItemTemplate; }
  const std::vector<PackData>& GetPacksData() const { return packsData; }
  std::vector<LevelData>& GetAllLevel() { return allLevel; }
  DataInGame& GetDataInGame();
  const std::vector<std::string>& GetLevelsIcon() const { return levelsIcon; }
  LevelData& GetCurrentLevelData() { return currentLevelData; }
  // The level set up last; false before the first start.
  bool HasCurrentLevel() const { return hasCurrentLevel_; }
  // The level set up last was started as the daily puzzle (the mode flag follows at its build).
  bool IsCurrentLevelDaily() const { return currentLevelDaily_; }
  // A level is set up and its board not built yet: the board on show is about to go, so it takes
  // no tap and no booster.
  bool IsBoardBuilding() const { return boardBuilding_; }

  const std::vector<ThemeItem*>& GetThemeItems() const { return themeItems_; }
  void SetThemeItems(std::vector<ThemeItem*> items) { themeItems_ = std::move(items); }
  bool GetDailyChallengeMode() const { return dailyChallengeMode_; }
  void SetDailyChallengeMode(bool on) { dailyChallengeMode_ = on; }
  int GetMaxSelectedWord() const { return maxSelectedWord_; }
  void SetMaxSelectedWord(int max) { maxSelectedWord_ = max; }

  // --- level start and win
  // When every level is won there is no last level to play: the level chooser opens instead.
  void PlayGameLastLevel();
  void PlayGameSelectedLevel(int level);  // a level ID
  void PlayDailyChallenge();
  void SetUpGame(int level, bool dailyChallenge);  // a list index
  void SetCurrentLevelData(int level);             // a list index
  void ShowHeaderInfor(const std::string (&infors)[2]);
  void ShowHeaderInfor(const std::string& title, const std::string& subtitle);
  // The header of the level set up last, while it is set up or in play; once its win is settled
  // (the level-complete popup clears the header) or before any level, nothing changes.
  void ShowLevelHeader();
  // With the field empty: settles the win at once (once per board) and opens "win" 1.8 s later.
  void WinGame();
  // For the level-complete popup: the win settled for the level on the board, settling it now
  // when nothing did yet. The milestone coins' display is the caller's from here on.
  WinResult TakeWin();
  void ChangeTheme(int position);

  // --- the record
  // One commit for everything a step of play stores (a win with its words, record, score and
  // completion; a reward with what it uses up; a purchase with its price): held open around the
  // step, so a kill at any moment leaves all of it or none.
  engine::PreferenceStore::Transaction OneCommit();
  void LoadData();
  void LoadDataDefault();
  void LoadExtraWord();
  // Also in daily mode: there only the level's own completion flag is not written.
  void SaveData(bool saveExtraWord);
  // Packs the remaining extra-word set and stores it under "ExtraWordList", so that found extra
  // words stay out of it after a restart.
  void StoreRemainingExtraWords();

  // --- board build and selection check (game_manager_selection.cpp)
  // The board's own set-up at the end of the build delay: hint-tile board, ball field (which sets
  // the pieces-per-word limit), selected-word display.
  void SetUpBoard();
  // Balls still in play on the field (the win test waits for 0).
  int BallsInPlay() const;
  void ShowWord(WordBallObj* wordBall);
  void RemoveWord(WordBallObj* wordBall);
  bool IsWordInLevel();
  bool IsExtraWord(const std::string& word);
  void OnEventRemoveSelectedWord();

  // --- coins and adverts
  // The balance saturates at the int range instead of wrapping. The counter shows it at once,
  // less what paid rewards still have in flight.
  void UpdateGold(int value, bool useSound);
  // A reward: added to the balance now (saved at once unless the caller saves it with the
  // change that uses the reward up), while the counter keeps the old balance until the reward's
  // coins land. Returns what was added (less at the top of the range).
  int PayRewardGold(int value, bool save = true);
  // Shows `value` of paid rewards on the counter: a coin has landed, or coins will not fly.
  void ShowPaidGold(int value, bool useSound);
  // What the coin counter shows.
  int GoldShown() const;
  bool CanBuy(int value);
  // To `scale` over 0.3 s and back to 1 over the next 0.3 s, as scale animations of the object, so
  // a newer pulse (or any scale animation) of the object takes over; start it on any component.
  static engine::Routine ScaleAnimation(engine::SceneObject& rect, float scale);
  // Ten coins from `position` (fixed at the start) to the coin counter, each showing a tenth of
  // GOLD_REWARD_FREE_COIN, which the caller has paid (PayRewardGold).
  engine::Routine EarnFreeCoin(engine::SceneObject* position);
  // Pays CoinsCount / 10 ten times and flies it from freeGoldPoint as ten coins.
  engine::Routine GiveCoins(int CoinsCount);
  void OnEventShowAwardVideoPopup();
  void OnEventEarnFreeGold();
  void OnRewardAdClosed();
  void OnRewardAdGranted(const std::string& rewardId, double amount);
  void ShowInterstitialAdBaseOnTime();
  void ShowInterstitialAd();
  // The light tick of a ball tap (callers check the vibration setting).
  void SelectionHaptic();

  // Flies one coin of a paid reward from `from` to the coin counter, which shows `pay` more when
  // it lands (at once when no flying coin can be had).
  void LaunchPaidCoin(engine::Vec3 from, int pay);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::PreferenceStore& Prefs();
  void ScheduleGiftPopup();
  void RefreshGoldText();
  // Stores the win of the level on the board: the score, a first completion, the milestones.
  void CommitWin();
  // Every word found: a level left so by a quit before its win, won at its board build.
  bool AllWordsFound() const;

  std::unique_ptr<engine::TextResources> ownTexts_;
  std::unique_ptr<PlayerRecordStore> store_;
  std::shared_ptr<LevelEnvironment> levelEnvironment_;
  std::vector<ThemeItem*> themeItems_;
  bool dailyChallengeMode_ = false;
  int maxSelectedWord_ = 0;
  bool hasCurrentLevel_ = false;
  bool currentLevelDaily_ = false;
  bool boardWon_ = false;  // the board's win is settled; it runs once
  bool boardBuilding_ = false;
  std::string levelTitle_;  // "Level N" or "daily challenge", for the header
  int boardBuilds_ = 0;  // counts set-ups, so only the latest one's delayed build runs
  std::optional<WinResult> pendingWin_;  // settled, not yet taken by the popup
  long long goldNotShown_ = 0;  // paid rewards whose coins have not landed yet
};

}  // namespace game
