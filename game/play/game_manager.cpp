#include "game/presentation/popups/reward_video_request.h"
#include "game/play/game_manager.h"

#include <climits>
#include <string>

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/platform/haptics.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/text_resources.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text.h"
#include "game/core/c_utils.h"
#include "game/core/game_settings.h"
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
#include "game/presentation/popups/toast.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/services/ads/mobile_ads_manager.h"

namespace game {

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
  levelEnvironment_->dailyChallengeMode = [this] { return dailyChallengeMode_; };
}

GameManager::~GameManager() {
  if (instance == this) instance = nullptr;
  // Levels copied out of the hub must not call back into it.
  levelEnvironment_->dailyChallengeMode = nullptr;
}

void GameManager::ApplySettings(const GameSettings& settings) { static_cast<GameSettings&>(*this) = settings; }

void GameManager::LoadSceneData(const engine::TextResources& data) {
  ApplySettings(GameSettings::Load(data));
  LevelCatalog catalog = LevelCatalog::Load(data, levelEnvironment_);
  allLevel = std::move(catalog.allLevel);
  packsData = std::move(catalog.packsData);
  themeDatas = std::move(catalog.themeDatas);
  themesSprite.clear();
  for (const ThemeData& theme : themeDatas) themesSprite.push_back(theme.theme);
}

engine::PreferenceStore& GameManager::Prefs() {
  if (!prefs) prefs = &engine::Application::Instance()->Prefs();
  return *prefs;
}

DataInGame& GameManager::GetDataInGame() { return store_->dataInGame; }
std::unordered_set<std::string>& GameManager::GetExtraWords() { return store_->extraWords; }
ExtraWordData& GameManager::GetExtraWordData() { return store_->extraWordData; }
int GameManager::GetGameScore() const { return store_->GameScore; }
void GameManager::SetGameScore(int score) { store_->GameScore = score; }

// --- start-up

void GameManager::OnCreate() {
  instance = this;
  levelEnvironment_->prefs = &Prefs();
  if (!texts) {
    engine::Application* app = engine::Application::Instance();
    ownTexts_ = std::make_unique<engine::TextResources>(app ? app->DataPath() : std::string("."));
    texts = ownTexts_.get();
  }
  store_ = std::make_unique<PlayerRecordStore>(Prefs(), *texts);
  store_->dailyChallengeMode = [this] { return dailyChallengeMode_; };
  store_->today = today ? today : std::function<std::chrono::year_month_day()>(LocalToday);

  store_->ReadGameScore();
  LoadData();
  if (dailyClaimGoldText) dailyClaimGoldText->SetText("Claim :" + std::to_string(GOLD_REWARD_DAILY));
}

void GameManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void GameManager::LoadData() {
  const LoadDataResult result = store_->LoadData(dataDefaultFirstPlayGame, COMPLETED_STAGES_EARN_GOLD);
  UpdateGold(0, false);
  if (!result.firstRun) ChangeTheme(GetDataInGame().currentTheme);
  if (result.giftDue) ScheduleGiftPopup();
}

void GameManager::LoadDataDefault() { store_->LoadDataDefault(dataDefaultFirstPlayGame); }

void GameManager::LoadExtraWord() { store_->LoadExtraWord(); }

void GameManager::SaveData(bool saveExtraWord) { store_->SaveData(saveExtraWord); }

void GameManager::ScheduleGiftPopup() {
  Timer::Schedule(this, kGiftPopupDelay, [] { PopupManager::Show(ids::kGiftPopup); });
}

// --- level start

void GameManager::PlayGameLastLevel() {
  const int lastLevel = GetDataInGame().lastLevel;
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
  const int index = record.newLevelDailyChallenge ? engine::Random::Range(0, count - 1)
                                                  : ClampStoredIndex(record.levelDaily, count, "daily level");
  record.levelDaily = index;
  record.newLevelDailyChallenge = false;
  SaveData(true);
  SetUpGame(allLevel[static_cast<std::size_t>(index)].ID - 1, true);
  ShowScreen(ids::kGameScreen);
  SoundManager::SoundPlayOneShot("start");
}

void GameManager::SetUpGame(int level, bool dailyChallenge) {
  if (level < 0 || level >= static_cast<int>(allLevel.size())) {
    engine::Log::Error("No level at index " + std::to_string(level));
    return;
  }
  textEffectIndex = 0;
  SetCurrentLevelData(level);
  currentLevelDaily_ = dailyChallenge;
  wordBallSelected.clear();
  GetDataInGame().wordHintTileShowPosition = 0;
  selectedWord.clear();

  const std::string title = dailyChallenge ? std::string("daily challenge") : "Level " + std::to_string(level + 1);
  ShowHeaderInfor(title, currentLevelData.levelName);

  Timer::Schedule(this, kBoardBuildDelay, [this, dailyChallenge] {
    SetUpBoard();
    dailyChallengeMode_ = dailyChallenge;
    countExtraWordStartLevel = static_cast<int>(GetExtraWords().size());
    SaveData(false);
  });
}

void GameManager::SetCurrentLevelData(int level) {
  currentLevelData = allLevel[static_cast<std::size_t>(level)];
  currentLevelData.SetUp();
  if (currentLevelData.IsLevelCompleted())
    currentLevelData.ClearDataWhenReplay();
  else
    currentLevelData.LoadFoundWord();
  hasCurrentLevel_ = true;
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

void GameManager::WinGame() {
  if (BallsInPlay() != 0) return;
  Timer::Schedule(this, kWinPopupDelay, [this] {
    ShowHeaderInfor(std::string(), std::string());
    PopupManager::Show(ids::kWinPopup);
    if (WordHintContainer)
      if (auto* animator = WordHintContainer->GetComponent<engine::Animator>()) animator->Play("hidewordhint");
  });
}

void GameManager::ChangeTheme(int position) {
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

void GameManager::PaySaturated(int value) {
  int& gold = GetDataInGame().gold;
  const long long sum = static_cast<long long>(gold) + value;
  gold = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

void GameManager::UpdateGold(int value, bool useSound) {
  if (useSound) SoundManager::SoundPlayOneShot("gold_earn");
  PaySaturated(value);
  if (goldText) goldText->SetText(std::to_string(GetDataInGame().gold));
  SaveData(false);
}

bool GameManager::CanBuy(int value) {
  if (GetDataInGame().gold >= value) return true;
  if (goldContainer) StartRoutine(ScaleAnimation(*goldContainer, 1.2f));
  return false;
}

engine::Routine GameManager::ScaleAnimation(engine::SceneObject& rect, float scale) {
  const engine::Handle<engine::SceneObject> target(&rect);
  PulseScaleTo(rect, scale, kPulseSeconds);
  co_await engine::WaitSeconds(kPulseSeconds);
  if (engine::SceneObject* object = target.Get()) PulseScaleTo(*object, 1.f, kPulseSeconds);
}

engine::Routine GameManager::EarnFreeCoin(engine::SceneObject* position) {
  const engine::Vec3 start = position ? position->Rect().WorldPosition() : engine::Vec3{};
  const int each = GOLD_REWARD_FREE_COIN / kCoinsPerFlight;
  for (int i = 0; i < kCoinsPerFlight; ++i) {
    LaunchCoin(start, each);
    co_await engine::WaitSeconds(kCoinLaunchGap);
  }
}

engine::Routine GameManager::GiveCoins(int CoinsCount) {
  const int each = CoinsCount / kCoinsPerFlight;
  for (int i = 0; i < kCoinsPerFlight; ++i) {
    LaunchCoin(freeGoldPoint ? freeGoldPoint->Rect().WorldPosition() : engine::Vec3{}, each);
    co_await engine::WaitSeconds(kCoinLaunchGap);
  }
}

void GameManager::LaunchCoin(engine::Vec3 from, int pay) {
  EffectManager* effects = EffectManager::Instance();
  GoldMoveEffect* coin = effects ? effects->RegisterGoldMove() : nullptr;
  if (!coin || !goldIconPoint) {
    // Without a coin to fly the payment still happens, so no reward is lost.
    UpdateGold(pay, true);
    return;
  }
  coin->GetRect().SetWorldPosition(from);
  engine::Handle<GameManager> self(this);
  coin->Move(goldIconPoint->Rect().WorldPosition(), [self, pay] {
    if (GameManager* hub = self.Get()) hub->UpdateGold(pay, true);
  });
}

int GameManager::BallsInPlay() const {
  WordBallManager* field = WordBallManager::Instance();
  return field ? field->CountWordBallInGame() : 0;
}

void GameManager::OnEventShowAwardVideoPopup() {
  Timer::Schedule(this, kAwardVideoPopupDelay, [] { PopupManager::Show(ids::kFreeCoinsPopup); });
}

void GameManager::OnEventEarnFreeGold() { RequestRewardVideo(this); }

void GameManager::OnRewardAdClosed() {}

void GameManager::OnRewardAdGranted(const std::string& /*rewardId*/, double /*amount*/) {
  StartRoutine(EarnFreeCoin(freeGoldPoint));
}

void GameManager::ShowInterstitialAdBaseOnTime() {
  if (!CUtils::IsActionAvailable("show_interstitial", interstitialAdPeriod, true)) return;
  MobileAdsManager* ads = MobileAdsManager::Instance();
  if (ads && ads->ShowInterstitialAd(nullptr)) CUtils::SetActionTime("show_interstitial");
}

void GameManager::ShowInterstitialAd() {
  if (MobileAdsManager* ads = MobileAdsManager::Instance()) ads->ShowInterstitialAd(nullptr);
}

void GameManager::SelectionHaptic() {
  if (haptics) haptics->SelectionPulse();
}

}  // namespace game
