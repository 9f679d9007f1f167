// The game's reward buttons over the real advert manager: the free-coins request shows a video,
// and its grant pays the hub's own reward, whatever the network's amount.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/template_container.h"
#include "tests/game/hub/hub_fixture.h"

namespace adstest {
namespace {

TEST(HubReward, FreeCoinsShowAVideoAndPayTheHubsRewardWhenItIsWatched) {
  // The advert settings of the scene.
  qrvtest::TempDir settingsDir;
  std::filesystem::create_directories(settingsDir.Path() / "settings");
  engine::Files::WriteText(settingsDir.Path() / "settings" / "MobileAdsSettings.json", engine::JsonText(AdMobEverywhere()));
  game::MyScript::SettingsAssetSource::SetRoot(settingsDir.Path());
  MobileAdsSettings::DestroyInstance();
  qrvtest::LogCapture log;
  {
    hubtest::HubScene s;
    s.StoreRecord(hubtest::StoredRecord(0));
    game::MyScript::AdvertisingSdk* sdk = nullptr;
    MobileAdsManager* ads = nullptr;
    s.Start([&](game::GameManager& hub) {
      engine::AdSimulationSettings fast;
      fast.timeScale = 0.002;
      fast.rewardAmount = 999;
      sdk = s.scene->AddSystem(std::make_unique<game::MyScript::AdvertisingSdk>(engine::AdScreenInfo{}, fast));
      ads = s.scene->CreateObject("Ads").AddComponent<MobileAdsManager>();
      engine::SceneObject& effects = s.scene->CreateObject("Effects");
      FillEffectTemplates(*effects.AddComponent<game::TemplateContainer>());
      effects.AddComponent<game::EffectManager>();
      hub.goldIconPoint = &s.scene->CreateObject("GoldIcon");
      hub.freeGoldPoint = &s.scene->CreateObject("FreeGold");
      hub.GOLD_REWARD_FREE_COIN = 40;
    });
    const auto settle = [&] {
      for (int i = 0; i < 3; ++i) {
        sdk->Network().WaitUntilIdle();
        s.scene->RunFrame(1.0 / 60);
      }
    };
    settle();
    ASSERT_EQ(ads->RewardAdState(), AdState::Loaded) << "settings read from " << settingsDir.Str();
    const int before = s.hub->GetDataInGame().gold;

    s.hub->OnEventEarnFreeGold();
    EXPECT_EQ(ads->RewardAdState(), AdState::Showing);
    settle();
    s.Advance(2.5);  // the coins fly to the counter
    EXPECT_EQ(s.hub->GetDataInGame().gold, before + 40);
    EXPECT_EQ(s.Stored().gold, before + 40);
    EXPECT_EQ(ads->RewardAdState(), AdState::Loaded) << "the next video is ready";

    // A video closed early pays nothing.
    sdk->Network().ScriptNextShow(engine::AdFormat::RewardedVideo, {false, {}});
    s.hub->OnEventEarnFreeGold();
    settle();
    s.Advance(2.5);
    EXPECT_EQ(s.hub->GetDataInGame().gold, before + 40);
  }
  game::MyScript::SettingsAssetSource::SetRoot({});
  MobileAdsSettings::DestroyInstance();
}

}  // namespace
}  // namespace adstest
