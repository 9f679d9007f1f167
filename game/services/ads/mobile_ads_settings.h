/*
 * Holds the advert configuration as plain fields and answers questions about it for the running
 * platform. ReadFields fills the fields once from JSON; the accessors then pick between the
 * Android and iOS halves through ReturnPlatformValue or CurrentPlatformSettings. Choosing a
 * network and configuring it are separate: PlatformSettings names the network for each advert
 * kind, while AdMobConfig and OrbitAdsConfig hold the ids that network needs. Most accessors
 * return references into this object, so they stay valid only while it lives and its fields are
 * not reloaded.
 */
#pragma once
// The advert settings that ship with the game (settings/MobileAdsSettings.json): whether adverts
// run, whose consent they need, which network serves each advert kind on each platform ("None"
// turns a kind off), and each network's ids and banner options. Read only after loading.
#include <string>
#include <vector>

#include "engine/storage/json.h"
#include "game/services/singletons/singleton_settings_asset.h"

namespace game::MyScript {

class MobileAdsSettings : public SingletonSettingsAsset<MobileAdsSettings> {
 public:
  static constexpr const char* Name = "MobileAdSettings";
  static constexpr const char* DisabledNetworkId = "None";
  static constexpr const char* AdMobNetworkId = "AdMob";
  static constexpr const char* OrbitAdsNetworkId = "OrbitAds";
  static const std::vector<std::string>& NetworkIds();

  // The numbers are what the JSON file stores. Renumbering a value would change the meaning of
  // settings already written, so new positions need new numbers.
  enum class BannerPosition { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };
  // Stored by number as well: 1 in the file reads back as RequireOnlyInEEA.
  enum class ConsentSetting { NotRequired = 0, RequireOnlyInEEA = 1, RequireAll = 2 };

  // Each id is compared by text with the network constants above, so it must match one of them
  // exactly, case included.
  struct PlatformSettings {
    std::string bannerNetworkId;
    std::string interstitialNetworkId;
    std::string rewardNetworkId;
  };

  // Keeps both platforms' values side by side; the accessors below spare callers from choosing
  // between them. A new per-platform field needs a member in Config, a read in ReadAdMob and an
  // accessor here.
  struct AdMobConfig {
    struct Config {
      // Also stored by number, so the existing values must keep theirs.
      enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };
      std::string appId;
      std::string bannerUnitId;
      std::string interstitialUnitId;
      std::string rewardUnitId;
      bool showBannerOnStart = false;
      std::vector<std::string> deviceTestIds;
      BannerSize bannerSize = BannerSize::Banner;
      BannerPosition bannerPosition = BannerPosition::Top;
    };
    Config androidConfig;
    Config iosConfig;
    // One value for both platforms, which is why it sits outside Config and has no accessor that
    // chooses.
    bool isChildDirected = false;

    const std::string& AppId() const { return ReturnPlatformValue(androidConfig.appId, iosConfig.appId); }
    const std::string& BannerPlacementId() const {
      return ReturnPlatformValue(androidConfig.bannerUnitId, iosConfig.bannerUnitId);
    }
    const std::string& InterstitialPlacementId() const {
      return ReturnPlatformValue(androidConfig.interstitialUnitId, iosConfig.interstitialUnitId);
    }
    const std::string& RewardPlacementId() const {
      return ReturnPlatformValue(androidConfig.rewardUnitId, iosConfig.rewardUnitId);
    }
    bool ShowBannerOnStart() const {
      return ReturnPlatformValue(androidConfig.showBannerOnStart, iosConfig.showBannerOnStart);
    }
    Config::BannerSize BannerSize() const { return ReturnPlatformValue(androidConfig.bannerSize, iosConfig.bannerSize); }
    // The return type is qualified to keep the enumeration apart from this method, which bears the
    // same name.
    MobileAdsSettings::BannerPosition BannerPosition() const {
      return ReturnPlatformValue(androidConfig.bannerPosition, iosConfig.bannerPosition);
    }
    const std::vector<std::string>& DeviceTestIds() const {
      return ReturnPlatformValue(androidConfig.deviceTestIds, iosConfig.deviceTestIds);
    }
  };

  // Follows the same pattern as AdMobConfig, with placements and a game id in place of unit ids
  // and an app id. It has no banner size.
  struct OrbitAdsConfig {
    struct Config {
      std::string gameId;
      std::string bannerPlacement;
      std::string interstitialPlacement;
      std::string rewardPlacement;
      bool showBannerOnAppStart = false;
      BannerPosition bannerPosition = BannerPosition::Top;
    };
    Config androidConfig;
    Config iosConfig;
    // Shared by both platforms, like isChildDirected.
    bool enableTestAds = false;

    const std::string& GameId() const { return ReturnPlatformValue(androidConfig.gameId, iosConfig.gameId); }
    const std::string& BannerPlacement() const {
      return ReturnPlatformValue(androidConfig.bannerPlacement, iosConfig.bannerPlacement);
    }
    const std::string& InterstitialPlacement() const {
      return ReturnPlatformValue(androidConfig.interstitialPlacement, iosConfig.interstitialPlacement);
    }
    const std::string& RewardPlacement() const {
      return ReturnPlatformValue(androidConfig.rewardPlacement, iosConfig.rewardPlacement);
    }
    bool ShowBannerOnAppStart() const {
      return ReturnPlatformValue(androidConfig.showBannerOnAppStart, iosConfig.showBannerOnAppStart);
    }
    MobileAdsSettings::BannerPosition BannerPosition() const {
      return ReturnPlatformValue(androidConfig.bannerPosition, iosConfig.bannerPosition);
    }
  };

  // Off until the file turns it on. The Are...Enabled methods below do not look at it, so they can
  // return true while this is false.
  bool adsEnabled = false;
  ConsentSetting consentSetting = ConsentSetting::NotRequired;
  PlatformSettings androidSettings;
  PlatformSettings iosSettings;
  AdMobConfig adMobConfig;
  OrbitAdsConfig orbitAdsConfig;
  bool isDetectedSdksHeaderExpanded = false;
  std::vector<std::string> editorExpandedBoxes;

  // The game is built as the Android app: its values are the ones read.
  template <class V>
  static const V& ReturnPlatformValue(const V& androidValue, const V& /*iosValue*/) {
    // Hands back a reference to the argument itself, not a copy. Callers that return it onwards
    // must pass fields that outlive the call; a temporary would leave the reference dangling.
    return androidValue;
  }

  // Makes the platform choice on its own, without ReturnPlatformValue. A build for another
  // platform has to change both, or the network selection and the network's ids would come from
  // different halves.
  const PlatformSettings& CurrentPlatformSettings() const { return androidSettings; }
  const std::string& SelectedBannerAdNetworkId() const { return CurrentPlatformSettings().bannerNetworkId; }
  const std::string& SelectedInterstitialAdNetworkId() const {
    return CurrentPlatformSettings().interstitialNetworkId;
  }
  const std::string& SelectedRewardAdNetworkId() const { return CurrentPlatformSettings().rewardNetworkId; }
  // Compares the text, not the pointers. Only the exact id "None" gives false; "AdMob" gives true,
  // whether or not that network is ready.
  bool AreBannerAdsEnabled() const { return SelectedBannerAdNetworkId() != DisabledNetworkId; }
  bool AreInterstitialAdsEnabled() const { return SelectedInterstitialAdNetworkId() != DisabledNetworkId; }
  bool AreRewardAdsEnabled() const { return SelectedRewardAdNetworkId() != DisabledNetworkId; }

  // Fills the fields from the asset's JSON object; enumerations are their integer values.
  void ReadFields(engine::JsonObjectReader& reader);
};

}  // namespace game::MyScript
