// The game's reward buttons over the real advert manager: the free-coins request shows a video,
// and its grant pays the hub's own reward, whatever the network's amount; the daily puzzle's
// press uses the day, and each day's puzzle draws a new level.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "ads_fixture.h"
#include "engine/math/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/extras_builder.h"
#include "game/play/daily_challenge.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/template_container.h"
#include "tests/game/hub/hub_fixture.h"

namespace adstest {
namespace {

// The hub over the real advert manager, whose simulated network fills a request at once.
class RewardScene {
 public:
  explicit RewardScene(int levels = 3) {
    std::filesystem::create_directories(settingsDir_.Path() / "settings");
    engine::Files::WriteText(settingsDir_.Path() / "settings" / "MobileAdsSettings.json",
                             engine::JsonText(AdMobEverywhere()));
    game::MyScript::SettingsAssetSource::SetRoot(settingsDir_.Path());
    MobileAdsSettings::DestroyInstance();
    hub.emplace(levels);
  }
  ~RewardScene() {
    hub.reset();
    game::MyScript::SettingsAssetSource::SetRoot({});
    MobileAdsSettings::DestroyInstance();
  }
  RewardScene(const RewardScene&) = delete;
  RewardScene& operator=(const RewardScene&) = delete;

  // Starts the hub with the advert manager and waits for the first video to load.
  void Start(const std::function<void(game::GameManager&)>& configure) {
    hub->Start([&](game::GameManager& h) {
      engine::AdSimulationSettings fast;
      fast.timeScale = 0.002;
      fast.rewardAmount = 999;
      sdk = hub->scene->AddSystem(std::make_unique<game::MyScript::AdvertisingSdk>(engine::AdScreenInfo{}, fast));
      ads = hub->scene->CreateObject("Ads").AddComponent<MobileAdsManager>();
      configure(h);
    });
    Settle();
    ASSERT_EQ(ads->RewardAdState(), AdState::Loaded) << "settings read from " << settingsDir_.Str();
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      sdk->Network().WaitUntilIdle();
      hub->scene->RunFrame(1.0 / 60);
    }
  }

  std::optional<hubtest::HubScene> hub;
  game::MyScript::AdvertisingSdk* sdk = nullptr;
  MobileAdsManager* ads = nullptr;

 private:
  qrvtest::TempDir settingsDir_;
  qrvtest::LogCapture log_;
};

TEST(HubReward, FreeCoinsShowAVideoAndPayTheHubsRewardWhenItIsWatched) {
  RewardScene r;
  hubtest::HubScene& s = *r.hub;
  s.StoreRecord(hubtest::StoredRecord(0));
  r.Start([&](game::GameManager& hub) {
    engine::SceneObject& effects = s.scene->CreateObject("Effects");
    FillEffectTemplates(*effects.AddComponent<game::TemplateContainer>());
    effects.AddComponent<game::EffectManager>();
    hub.goldIconPoint = &s.scene->CreateObject("GoldIcon");
    hub.freeGoldPoint = &s.scene->CreateObject("FreeGold");
    hub.GOLD_REWARD_FREE_COIN = 40;
  });
  if (HasFatalFailure()) return;
  const int before = s.hub->GetDataInGame().gold;

  s.hub->OnEventEarnFreeGold();
  EXPECT_EQ(r.ads->RewardAdState(), AdState::Showing);
  r.Settle();
  s.Advance(2.5);  // the coins fly to the counter
  EXPECT_EQ(s.hub->GetDataInGame().gold, before + 40);
  EXPECT_EQ(s.Stored().gold, before + 40);
  EXPECT_EQ(r.ads->RewardAdState(), AdState::Loaded) << "the next video is ready";

  // A video closed early pays nothing.
  r.sdk->Network().ScriptNextShow(engine::AdFormat::RewardedVideo, {false, {}});
  s.hub->OnEventEarnFreeGold();
  r.Settle();
  s.Advance(2.5);
  EXPECT_EQ(s.hub->GetDataInGame().gold, before + 40);
}

// The daily puzzle's press uses the day and asks for a new level in one commit, before the video
// ends; the puzzle the video opens draws it, and so does every day's after it (never the last
// level).
TEST(HubReward, EachDaysDailyPuzzleDrawsANewLevel) {
  constexpr int kLevels = 10;
  RewardScene r(kLevels);
  hubtest::HubScene& s = *r.hub;
  game::DataInGame record = hubtest::StoredRecord(0);
  record.lastLevel = game::DailyChallenge::levelUnlockDailyBonus;
  s.StoreRecord(record);
  double now = *game::DailyChallenge::ParseDateText("03/14/2026 10:00:00");
  game::DailyChallenge* daily = nullptr;
  r.Start([&](game::GameManager&) {
    engine::SceneObject& button = s.scene->CreateObject("DailyButton");
    button.AddComponent<engine::Button>();
    button.CreateChild("Label").AddComponent<engine::Text>();
    daily = game::AttachDailyChallenge(button, s.prefs.get());
    daily->now = [&now] { return now; };
  });
  if (HasFatalFailure()) return;
  engine::Random::Seed(5);
  std::set<int> drawn;
  for (int day = 0; day < 6; ++day) {
    SCOPED_TRACE(day);
    s.Advance(0.1);
    ASSERT_TRUE(daily->canPlay);
    daily->OnDailyGameButtonClicked();
    const double tomorrow = now + game::DailyChallenge::TimeNextDay * 24 * 3600.0;
    EXPECT_EQ(s.prefs->GetString(game::DailyChallenge::kTimeNextDayKey), game::DailyChallenge::FormatDateText(tomorrow))
        << "the day is used";
    EXPECT_TRUE(s.Stored().newLevelDailyChallenge) << "stored with the used day";
    r.Settle();  // the video is watched
    ASSERT_TRUE(s.hub->IsCurrentLevelDaily());
    const game::DataInGame stored = s.Stored();
    EXPECT_FALSE(stored.newLevelDailyChallenge);
    EXPECT_EQ(stored.levelDaily, s.hub->GetCurrentLevelData().ID - 1);
    EXPECT_LT(stored.levelDaily, kLevels - 1);
    drawn.insert(stored.levelDaily);
    now = tomorrow;
    s.Advance(2.5);
  }
  EXPECT_GT(drawn.size(), 1u);
}

}  // namespace
}  // namespace adstest
