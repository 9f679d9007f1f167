/*
 * Owns the level in play, the player record and the coins, and carries a level from start to win.
 * The start methods go through SetUpGame, which resets the level state at once and builds the
 * board from a timer; WinGame stores the win through CommitWin, and the result waits in
 * pendingWin_ for TakeWin or the popup timer. Reward coins enter the record at once but count as
 * not shown until they land. LoadSceneData belongs before OnCreate, which uses the loaded lists,
 * and anything touching the record needs the store_ that OnCreate makes.
 */
#include "game/play/game_manager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/anim/animator.h"
#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/haptics.h"
#include "engine/resources/picture_library.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/text_resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/c_utils.h"
#include "game/core/game_settings.h"
#include "game/core/int_math.h"
#include "game/core/json_array.h"
#include "game/core/level_catalog.h"
#include "game/core/local_clock.h"
#include "game/core/player_record_store.h"
#include "game/core/stored_index.h"
#include "game/core/timer.h"
#include "game/play/word_ball_manager.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/gold_move_effect.h"
#include "game/presentation/animation/ui_animation.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/reward_video_request.h"
#include "game/presentation/popups/toast.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/screens/theme_item.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/services/ads/mobile_ads_manager.h"

namespace game {

// Set by OnCreate and cleared by OnDestroyed or the destructor, each only if it still points to
// that hub, so a hub going away does not wipe the pointer of another.
GameManager* GameManager::instance = nullptr;

namespace {

void ShowScreen(const std::string& id) {
  if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show(id);
}

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Horizontal and vertical scale animations of the object to `to`, started together.
void PulseScaleTo(engine::SceneObject& object, float to, float duration) {
  UIAnimation::ScaleX(object, to, duration)->Play();
  UIAnimation::ScaleY(object, to, duration)->Play();
}

}  // namespace

GameManager::GameManager() : levelEnvironment_(std::make_shared<LevelEnvironment>()) {
  // Reads the mode at the time of the call, so levels sharing this environment follow a change of
  // mode without being updated.
  levelEnvironment_->dailyChallengeMode = [this] { return dailyChallengeMode_; };
}

GameManager::~GameManager() {
  if (instance == this) instance = nullptr;
  // Levels copied out of the hub must not call back into it.
  levelEnvironment_->dailyChallengeMode = nullptr;
}

// Assigns only the GameSettings base part; the rest of the hub keeps its state.
void GameManager::ApplySettings(const GameSettings& settings) { static_cast<GameSettings&>(*this) = settings; }

void GameManager::LoadSceneData(const engine::TextResources& data, const LevelCatalog::PartRunner& readFiles) {
  ApplySettings(GameSettings::Load(data));
  LevelCatalog catalog = LevelCatalog::Load(data, levelEnvironment_, readFiles);
  allLevel = std::move(catalog.allLevel);
  packsData = std::move(catalog.packsData);
  themeDatas = std::move(catalog.themeDatas);
  themesSprite = std::move(catalog.backgrounds);
}

// Keeps the application's store on first use unless one was set before, so without a set one an
// Application must exist by then.
engine::PreferenceStore& GameManager::Prefs() {
  if (!prefs) prefs = &engine::Application::Instance()->Prefs();
  return *prefs;
}

// Callers hold the result in a local while they make the writes that belong together. These can
// nest: the board timer in SetUpGame holds one while WinGame opens another in CommitWin.
engine::PreferenceStore::Transaction GameManager::OneCommit() { return engine::PreferenceStore::Transaction(Prefs()); }

DataInGame& GameManager::GetDataInGame() { return store_->dataInGame; }
const std::unordered_set<std::string>& GameManager::GetExtraWords() { return store_->ExtraWords(); }
void GameManager::UseExtraWord(const std::string& word) { store_->UseExtraWord(word); }
ExtraWordData& GameManager::GetExtraWordData() { return store_->extraWordData; }
int GameManager::GetGameScore() const { return store_->GameScore; }
void GameManager::SetGameScore(int score) { store_->GameScore = score; }

// --- start-up

void GameManager::OnCreate() {
  instance = this;
  levelEnvironment_->prefs = &Prefs();
  if (!texts) {
    engine::Application* app = engine::Application::Instance();
    // texts is only a pointer, so ownTexts_ keeps the reader it points to alive.
    ownTexts_ = std::make_unique<engine::TextResources>(app ? app->DataPath() : std::string("."));
    texts = ownTexts_.get();
  }
  // The record is saved in daily mode too; only the level's completion flag waits (LevelData).
  store_ = std::make_unique<PlayerRecordStore>(Prefs(), *texts);
  store_->today = today ? today : std::function<std::chrono::year_month_day()>(LocalToday);
  // The level count and the hooks are set before the reads further down, so that they are in place
  // while the record loads. The count is taken once and does not follow later changes to allLevel.
  store_->levelCount = static_cast<int>(allLevel.size());
  // A theme can be chosen when it asks for no level, or when its preference key holds a non-zero
  // value.
  store_->themeSelectable = [this](int position) {
    if (themeDatas.empty()) return true;  // no themes read: nothing to check against
    if (position < 0 || position >= static_cast<int>(themeDatas.size())) return false;
    return themeDatas[static_cast<std::size_t>(position)].levelRequestUnlockTheme == 0 ||
           Prefs().GetInt(ThemeItem::PrefKey(position), 0) != 0;
  };
  store_->loadWordsAhead = true;
  // The background the record shows loads on another thread while the dictionary loads here.
  store_->recordRead = [this](const DataInGame& record) {
    // Only a head start: a position outside the list is skipped here, and ChangeTheme clamps it
    // later.
    const int count = static_cast<int>(themesSprite.size());
    if (record.currentTheme >= 0 && record.currentTheme < count)
      engine::PictureLibrary::Prefetch(themesSprite[static_cast<std::size_t>(record.currentTheme)]);
  };

  store_->ReadGameScore();
  LoadData();
  if (dailyClaimGoldText) dailyClaimGoldText->SetText("Claim :" + std::to_string(GOLD_REWARD_DAILY));
}

void GameManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void GameManager::LoadData() {
  const LoadDataResult result = store_->LoadData(dataDefaultFirstPlayGame, COMPLETED_STAGES_EARN_GOLD);
  // Adding 0 changes no coins; the call is there to refresh the coin text and save.
  UpdateGold(0, false);
  if (!result.firstRun) ChangeTheme(GetDataInGame().currentTheme);
  if (result.giftDue) ScheduleGiftPopup();
}

void GameManager::LoadDataDefault() { store_->LoadDataDefault(dataDefaultFirstPlayGame); }

void GameManager::LoadExtraWord() { store_->LoadExtraWord(); }

void GameManager::SaveData(bool saveExtraWord) { store_->SaveData(saveExtraWord); }

void GameManager::StoreRemainingExtraWords() { store_->StoreRemainingExtraWords(); }

void GameManager::ScheduleGiftPopup() {
  Timer::Schedule(this, kGiftPopupDelay, [] { PopupManager::Show(ids::kGiftPopup); });
}

// --- level start

void GameManager::PlayGameLastLevel() {
  const int lastLevel = GetDataInGame().lastLevel;
  // lastLevel counts from 1 and allLevel from 0, so lastLevel 7 plays index 6. Each first
  // completion adds 1, so with 100 levels a value of 101 lies past the end.
  if (lastLevel > static_cast<int>(allLevel.size())) {
    // Every level is won: let the player pick one to replay.
    ShowScreen(ids::kLevelsScreen);
    return;
  }
  SetUpGame(ClampStoredIndex(lastLevel - 1, static_cast<int>(allLevel.size()), "last level"), false);
  ShowScreen(ids::kGameScreen);
  SoundManager::SoundPlayOneShot("start");
}

void GameManager::PlayGameSelectedLevel(int level) {
  // A level number out of range is refused and logged, not clamped as the stored one is in
  // PlayGameLastLevel.
  if (level < 1 || level > static_cast<int>(allLevel.size())) {
    engine::Log::Error("No level " + std::to_string(level) + " to play");
    return;
  }
  SetUpGame(level - 1, false);
  ShowScreen(ids::kGameScreen);
  SoundManager::SoundPlayOneShot("start");
}

void GameManager::PlayDailyChallenge() {
  DataInGame& record = GetDataInGame();
  const int count = static_cast<int>(allLevel.size());
  if (count == 0) return;
  // A new level is drawn only when the flag is set; otherwise the stored one comes back. The
  // choice is saved before the level starts, so a puzzle that was interrupted returns as the same
  // level.
  const int index = record.newLevelDailyChallenge ? engine::Random::Range(0, count - 1)
                                                  : ClampStoredIndex(record.levelDaily, count, "daily level");
  record.levelDaily = index;
  record.newLevelDailyChallenge = false;
  SaveData(true);
  // Goes by the level's ID, which counts from 1, rather than by its place in the list; SetUpGame
  // refuses an ID outside it.
  SetUpGame(allLevel[static_cast<std::size_t>(index)].ID - 1, true);
  ShowScreen(ids::kGameScreen);
  SoundManager::SoundPlayOneShot("start");
}

void GameManager::SetUpGame(int level, bool dailyChallenge) {
  // Returns before any state changes, so a bad index leaves the level in play as it was.
  if (level < 0 || level >= static_cast<int>(allLevel.size())) {
    engine::Log::Error("No level at index " + std::to_string(level));
    return;
  }
  textEffectIndex = 0;
  SetCurrentLevelData(level);
  // Tells at once which kind of level was asked for, while dailyChallengeMode_ keeps the earlier
  // level's value until the new board is built.
  currentLevelDaily_ = dailyChallenge;
  boardWon_ = false;
  wordBallSelected.clear();
  GetDataInGame().wordHintTileShowPosition = 0;
  selectedWord.clear();

  levelTitle_ = dailyChallenge ? std::string("daily challenge") : "Level " + std::to_string(level + 1);
  ShowLevelHeader();

  boardBuilding_ = true;
  // Each start takes the next number. If a second start comes within the delay, the first timer
  // holds 1 while boardBuilds_ is 2, so it returns and boardBuilding_ stays true until the second
  // timer runs.
  const int build = ++boardBuilds_;
  Timer::Schedule(this, kBoardBuildDelay, [this, dailyChallenge, build] {
    // A level set up again meanwhile builds its own board.
    if (build != boardBuilds_) return;
    boardBuilding_ = false;
    const auto commit = OneCommit();
    SetUpBoard();
    // Has to be set before WinGame can run below, because CommitWin reads it to decide between
    // story progress and the daily reward.
    dailyChallengeMode_ = dailyChallenge;
    // CommitWin compares against this count to see whether the list of extra words shrank during
    // the level.
    countExtraWordStartLevel = static_cast<int>(GetExtraWords().size());
    SaveData(false);
    // Every word was found before a quit took the win away: the board has no ball, win it now.
    if (AllWordsFound()) WinGame();
  });
}

// The index must be valid, as SetUpGame has checked. The level is copied, so play changes
// currentLevelData and not the entry in allLevel. A completed level starts over with its found
// words cleared; an uncompleted one gets them back.
void GameManager::SetCurrentLevelData(int level) {
  currentLevelData = allLevel[static_cast<std::size_t>(level)];
  currentLevelData.SetUp();
  if (currentLevelData.IsLevelCompleted())
    currentLevelData.ClearDataWhenReplay();
  else
    currentLevelData.LoadFoundWord();
  hasCurrentLevel_ = true;
}

void GameManager::ShowLevelHeader() {
  // After a win the header stays as it is, since WinGame blanks it for the popup and a refresh
  // would bring the title back.
  if (hasCurrentLevel_ && !boardWon_) ShowHeaderInfor(levelTitle_, currentLevelData.levelName);
}

void GameManager::ShowHeaderInfor(const std::string (&infors)[2]) { ShowHeaderInfor(infors[0], infors[1]); }

void GameManager::ShowHeaderInfor(const std::string& title, const std::string& subtitle) {
  // Hiding and showing again restarts whatever plays when these appear.
  for (engine::Text* text : textInfors)
    if (text) text->Object().SetActive(false);
  SetActive(maintextInfoContainer, false);
  for (engine::Text* text : textInfors)
    if (text) text->Object().SetActive(true);
  if (textInfors[0]) textInfors[0]->SetText(title);
  if (textInfors[1]) textInfors[1]->SetText(subtitle);
  if (maintextInfo) maintextInfo->SetText(subtitle);
  SetActive(maintextInfoContainer, true);
}

// A level with no words also counts as found, because all_of is true for an empty range;
// hasCurrentLevel_ keeps that from applying before any level is set.
bool GameManager::AllWordsFound() const {
  return hasCurrentLevel_ && std::all_of(currentLevelData.wordsInLevel.begin(), currentLevelData.wordsInLevel.end(),
                                         [](const WordData& w) { return w.completed; });
}

void GameManager::WinGame() {
  // May be called more than once for the same board: it does nothing while balls remain or once
  // the win is settled.
  if (BallsInPlay() != 0 || boardWon_) return;
  // Settled now, with the last word: a quit before the popup opens must not take the win away.
  CommitWin();
  Timer::Schedule(this, kWinPopupDelay, [this] {
    ShowHeaderInfor(std::string(), std::string());
    PopupManager::Show(ids::kWinPopup);
    if (WordHintContainer)
      if (auto* animator = WordHintContainer->GetComponent<engine::Animator>()) animator->Play("hidewordhint");
    // TakeWin empties pendingWin_, so a value still here after Show means nobody collected the
    // result.
    if (pendingWin_) {
      // No popup took the win: show what it paid and apply what it unlocked.
      const WinResult win = *pendingWin_;
      pendingWin_.reset();
      ShowPaidGold(win.milestoneCoins + win.dailyCoins, false);
      if (win.themeMilestone) ChangeTheme(win.themePosition);
    }
  });
}

// Settles everything the win changes and leaves the result in pendingWin_. The earlier figures are
// copied before any change, so the result holds both the start and the end of each progress.
void GameManager::CommitWin() {
  if (!hasCurrentLevel_) return;
  const auto commit = OneCommit();
  boardWon_ = true;
  DataInGame& data = GetDataInGame();
  LevelData& level = currentLevelData;
  WinResult win;
  win.lastLevelBefore = data.lastLevel;
  win.rewardProgressBefore = data.ProgressEarnReward;
  win.themeProgressBefore = data.ProgressEarnTheme;
  win.scoreBefore = GetGameScore();
  // The score grows by the number of words for every win, replays and daily puzzles included: 120
  // with a level of 6 words becomes 126.
  SetGameScore(SaturatingAdd(GetGameScore(), static_cast<int>(level.wordsInLevel.size())));
  win.score = GetGameScore();
  // A daily puzzle is not the next level of the story: its win unlocks nothing, or the level
  // skipped over would stay locked and never completed.
  win.firstCompletion = !dailyChallengeMode_ && !level.IsLevelCompleted();
  if (win.firstCompletion) {
    data.lastLevel = SaturatingAdd(data.lastLevel, 1);
    data.ProgressEarnReward = SaturatingAdd(data.ProgressEarnReward, 1);
    data.ProgressEarnTheme = SaturatingAdd(data.ProgressEarnTheme, 1);
  }
  // Copied before the milestones below set the counters back to 0, so the result carries the full
  // value: if 5 wins earn gold, it says 5 while the record already says 0.
  win.rewardProgress = data.ProgressEarnReward;
  win.themeProgress = data.ProgressEarnTheme;

  // The theme bar leads to the tile after the last unlocked level's ten, while one is left.
  const int tiles = static_cast<int>(themeItems_.size());
  win.themeIndex = win.lastLevelBefore / 10 + 1;
  win.themeBar = win.themeIndex <= tiles - 1;
  // At the milestone the division has already moved on by one: with a milestone of ten, levels 1
  // to 9 give index 1 but level 10 gives 10 / 10 + 1 = 2. Taking one off returns to the tile the
  // progress was leading to.
  if (data.ProgressEarnTheme == COMPLETED_STAGES_EARN_BACKGROUND) win.themeIndex -= 1;

  if (data.ProgressEarnReward == COMPLETED_STAGES_EARN_GOLD) {
    data.ProgressEarnReward = 0;
    // Rounded down to whole coins per flight so that equal shares add up to the sum paid: with 10
    // in a flight, 53 pays 50. It is not saved here because SaveData follows below.
    win.milestoneCoins = PayRewardGold(kCoinsPerFlight * (GOLD_REWARD_COMPLETED_WORD / kCoinsPerFlight), false);
  }
  if (win.themeBar && data.ProgressEarnTheme == COMPLETED_STAGES_EARN_BACKGROUND && win.themeIndex >= 0 &&
      win.themeIndex < tiles && themeItems_[static_cast<std::size_t>(win.themeIndex)]) {
    ThemeItem* tile = themeItems_[static_cast<std::size_t>(win.themeIndex)];
    data.ProgressEarnTheme = 0;
    tile->UnlockedTheme();
    win.themeMilestone = true;
    win.themePosition = tile->GetThemeData().position;
  }

  // The daily puzzle's reward is the win's: it is stored with it, and Claim or x2 only show it
  // (x2 adds as much again), so a game ended before either keeps it.
  if (dailyChallengeMode_) win.dailyCoins = PayRewardGold(kCoinsPerFlight * (GOLD_REWARD_DAILY / kCoinsPerFlight), false);

  // Fewer extra words than when the board was built means some left the list during the level, so
  // what remains is stored separately.
  if (static_cast<int>(GetExtraWords().size()) < countExtraWordStartLevel) StoreRemainingExtraWords();
  SaveData(true);
  level.Save();
  if (dailyChallengeMode_ && !level.IsLevelCompleted()) {
    // A daily win leaves its level uncompleted: it starts over next time rather than being won at
    // once with every word still found. The board on show keeps its words.
    LevelData replay = level;
    replay.ClearDataWhenReplay();
  }
  pendingWin_ = win;
}

// Hands the result over and empties pendingWin_, so call it once per win: with nothing pending it
// settles a win itself. Without a level in play it returns an empty result.
GameManager::WinResult GameManager::TakeWin() {
  if (!pendingWin_) CommitWin();
  WinResult win = pendingWin_.value_or(WinResult{});
  pendingWin_.reset();
  return win;
}

void GameManager::ChangeTheme(int position) {
  // The clamped index is what goes into the record, so a stored position out of range is corrected
  // here. A negative result changes neither picture nor record, but the save still runs.
  const int index = ClampStoredIndex(position, static_cast<int>(themesSprite.size()), "theme");
  if (index >= 0) {
    const std::string& picture = themesSprite[static_cast<std::size_t>(index)];
    if (backGround) backGround->SetPicture(picture);
    if (backGroundWin) backGroundWin->SetPicture(picture);
    GetDataInGame().currentTheme = index;
  }
  SaveData(false);
}

// --- coins and adverts

void GameManager::RefreshGoldText() {
  if (goldText) goldText->SetText(std::to_string(GoldShown()));
}

// The record's coins minus those paid but still on their way: 150 with 50 in flight shows 100. The
// subtraction is done in long long to avoid overflow, and only the lower end needs a limit because
// goldNotShown_ is kept from going below zero.
int GameManager::GoldShown() const {
  const long long shown = static_cast<long long>(store_->dataInGame.gold) - goldNotShown_;
  return shown < INT_MIN ? INT_MIN : static_cast<int>(shown);
}

// For changes that show at once, such as a price passed in as a negative value. Rewards that fly
// in go through PayRewardGold and ShowPaidGold instead.
void GameManager::UpdateGold(int value, bool useSound) {
  if (useSound) SoundManager::SoundPlayOneShot("gold_earn");
  int& gold = GetDataInGame().gold;
  gold = SaturatingAdd(gold, value);
  RefreshGoldText();
  SaveData(false);
}

int GameManager::PayRewardGold(int value, bool save) {
  if (value <= 0) return 0;
  int& gold = GetDataInGame().gold;
  const int before = gold;
  gold = SaturatingAdd(gold, value);
  // Counts what was really added, not what was asked: 10 below the largest int, a reward of 50
  // adds 10, and only those 10 may be held back from the display.
  const int added = gold - before;
  goldNotShown_ += added;
  if (save) SaveData(false);
  return added;
}

void GameManager::ShowPaidGold(int value, bool useSound) {
  if (useSound) SoundManager::SoundPlayOneShot("gold_earn");
  // Moves coins from hidden to shown without touching the record. The limit at zero keeps the
  // display from rising above what the player owns, and a negative value counts as 0.
  goldNotShown_ = std::max(0LL, goldNotShown_ - std::max(value, 0));
  RefreshGoldText();
}

// Tests only and takes nothing. It looks at the record and not at the number shown, so coins still
// in flight can already be spent.
bool GameManager::CanBuy(int value) {
  if (GetDataInGame().gold >= value) return true;
  if (goldContainer) StartRoutine(ScaleAnimation(*goldContainer, 1.2f));
  return false;
}

engine::Routine GameManager::ScaleAnimation(engine::SceneObject& rect, float scale) {
  const engine::Handle<engine::SceneObject> target(&rect);
  PulseScaleTo(rect, scale, kPulseSeconds);
  co_await engine::WaitSeconds(kPulseSeconds);
  // The object may be destroyed during the wait, so the handle is asked again and `rect` is not
  // used after it.
  if (engine::SceneObject* object = target.Get()) PulseScaleTo(*object, 1.f, kPulseSeconds);
}

// Only shows coins; OnRewardAdGranted has already paid them with the same division, so the shares
// match. The start point is read before the first wait, and `position` is not touched afterwards.
engine::Routine GameManager::EarnFreeCoin(engine::SceneObject* position) {
  const engine::Vec3 start = position ? position->Rect().WorldPosition() : engine::Vec3{};
  const int each = GOLD_REWARD_FREE_COIN / kCoinsPerFlight;
  for (int i = 0; i < kCoinsPerFlight; ++i) {
    LaunchPaidCoin(start, each);
    co_await engine::WaitSeconds(kCoinLaunchGap);
  }
}

engine::Routine GameManager::GiveCoins(int CoinsCount) {
  const int each = CoinsCount / kCoinsPerFlight;
  // Paid in full before the first wait, so a routine cut short loses only the animation. The
  // remainder is dropped, and an amount below kCoinsPerFlight pays nothing.
  PayRewardGold(each * kCoinsPerFlight);
  for (int i = 0; i < kCoinsPerFlight; ++i) {
    LaunchPaidCoin(freeGoldPoint ? freeGoldPoint->Rect().WorldPosition() : engine::Vec3{}, each);
    co_await engine::WaitSeconds(kCoinLaunchGap);
  }
}

void GameManager::LaunchPaidCoin(engine::Vec3 from, int pay) {
  EffectManager* effects = EffectManager::Instance();
  GoldMoveEffect* coin = effects ? effects->RegisterGoldMove() : nullptr;
  // When no coin can fly, its share is shown right away; otherwise the amount would stay in
  // goldNotShown_ and the display would remain too low.
  if (!coin || !goldIconPoint) {
    ShowPaidGold(pay, true);
    return;
  }
  coin->GetRect().SetWorldPosition(from);
  // The hub may be gone when the coin lands, so the callback goes through a handle. The coins are
  // in the record by then either way.
  engine::Handle<GameManager> self(this);
  coin->Move(goldIconPoint->Rect().WorldPosition(), [self, pay] {
    if (GameManager* hub = self.Get()) hub->ShowPaidGold(pay, true);
  });
}

int GameManager::BallsInPlay() const {
  WordBallManager* field = WordBallManager::Instance();
  // No field counts as no balls, which WinGame treats as a cleared board.
  return field ? field->CountWordBallInGame() : 0;
}

void GameManager::OnEventShowAwardVideoPopup() {
  Timer::Schedule(this, kAwardVideoPopupDelay, [] { PopupManager::Show(ids::kFreeCoinsPopup); });
}

void GameManager::OnEventEarnFreeGold() { RequestRewardVideo(this); }

void GameManager::OnRewardAdClosed() {}

void GameManager::OnRewardAdGranted(const std::string& /*rewardId*/, double /*amount*/) {
  // Paid as soon as the reward is granted, so the coins do not depend on the flight routine
  // reaching its end.
  PayRewardGold(kCoinsPerFlight * (GOLD_REWARD_FREE_COIN / kCoinsPerFlight));
  StartRoutine(EarnFreeCoin(freeGoldPoint));
}

void GameManager::ShowInterstitialAdBaseOnTime() {
  if (!CUtils::IsActionAvailable("show_interstitial", interstitialAdPeriod, true)) return;
  MobileAdsManager* ads = MobileAdsManager::Instance();
  // The time is noted only when the advert service reports success, so a failed attempt does not
  // use up the period and the next call may try again.
  if (ads && ads->ShowInterstitialAd(nullptr)) CUtils::SetActionTime("show_interstitial");
}

void GameManager::ShowInterstitialAd() {
  // Skips the period test and does not note the time, so this advert has no effect on when the
  // timed one is next due.
  if (MobileAdsManager* ads = MobileAdsManager::Instance()) ads->ShowInterstitialAd(nullptr);
}

void GameManager::SelectionHaptic() {
  if (haptics) haptics->SelectionPulse();
}

}  // namespace game
