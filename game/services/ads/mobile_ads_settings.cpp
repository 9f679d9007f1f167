/*
 * Turns the advert settings' JSON object into the fields of MobileAdsSettings. ReadFields walks
 * the top level and hands each nested section to a helper, which opens its own reader for that
 * section and writes straight into the struct it was given. The Android and iOS halves go through
 * the same helpers, and both are filled whichever platform runs. Enumerations take a detour
 * through an integer.
 */
#include "game/services/ads/mobile_ads_settings.h"

namespace game::MyScript {

namespace {

template <class E>
void GetEnum(engine::JsonObjectReader& r, std::string_view key, E& out) {
  // The current value is the starting point and the field is assigned only if the read succeeds,
  // so a failed read keeps what was there. A stored 3 for bannerPosition becomes Bottom.
  int value = static_cast<int>(out);
  if (r.Get(key, value)) out = static_cast<E>(value);
}

void ReadPlatform(engine::JsonObjectReader& parent, std::string_view key, MobileAdsSettings::PlatformSettings& out) {
  engine::JsonObjectReader r;
  // Without this section the platform's three network ids stay as they were.
  if (!parent.Get(key, r)) return;
  r.Get("bannerNetworkId", out.bannerNetworkId);
  r.Get("interstitialNetworkId", out.interstitialNetworkId);
  r.Get("rewardNetworkId", out.rewardNetworkId);
}

void ReadAdMob(engine::JsonObjectReader& parent, std::string_view key, MobileAdsSettings::AdMobConfig::Config& out) {
  engine::JsonObjectReader r;
  if (!parent.Get(key, r)) return;
  r.Get("appId", out.appId);
  r.Get("bannerUnitId", out.bannerUnitId);
  r.Get("interstitialUnitId", out.interstitialUnitId);
  r.Get("rewardUnitId", out.rewardUnitId);
  r.Get("showBannerOnStart", out.showBannerOnStart);
  r.Get("deviceTestIds", out.deviceTestIds);
  GetEnum(r, "bannerSize", out.bannerSize);
  GetEnum(r, "bannerPosition", out.bannerPosition);
}

void ReadOrbitAds(engine::JsonObjectReader& parent, std::string_view key,
                  MobileAdsSettings::OrbitAdsConfig::Config& out) {
  engine::JsonObjectReader r;
  if (!parent.Get(key, r)) return;
  r.Get("gameId", out.gameId);
  r.Get("bannerPlacement", out.bannerPlacement);
  r.Get("interstitialPlacement", out.interstitialPlacement);
  r.Get("rewardPlacement", out.rewardPlacement);
  r.Get("showBannerOnAppStart", out.showBannerOnAppStart);
  GetEnum(r, "bannerPosition", out.bannerPosition);
}

}  // namespace

const std::vector<std::string>& MobileAdsSettings::NetworkIds() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string> ids{DisabledNetworkId, AdMobNetworkId, OrbitAdsNetworkId};
  return ids;
}

void MobileAdsSettings::ReadFields(engine::JsonObjectReader& reader) {
  reader.Get("adsEnabled", adsEnabled);
  GetEnum(reader, "consentSetting", consentSetting);
  ReadPlatform(reader, "androidSettings", androidSettings);
  ReadPlatform(reader, "iosSettings", iosSettings);
  engine::JsonObjectReader adMob;
  // The platform sections and isChildDirected are members of this nested object, so they are read
  // through its own reader, not the top-level one.
  if (reader.Get("adMobConfig", adMob)) {
    ReadAdMob(adMob, "androidConfig", adMobConfig.androidConfig);
    ReadAdMob(adMob, "iosConfig", adMobConfig.iosConfig);
    adMob.Get("isChildDirected", adMobConfig.isChildDirected);
  }
  engine::JsonObjectReader orbit;
  if (reader.Get("orbitAdsConfig", orbit)) {
    ReadOrbitAds(orbit, "androidConfig", orbitAdsConfig.androidConfig);
    ReadOrbitAds(orbit, "iosConfig", orbitAdsConfig.iosConfig);
    orbit.Get("enableTestAds", orbitAdsConfig.enableTestAds);
  }
  reader.Get("isDetectedSdksHeaderExpanded", isDetectedSdksHeaderExpanded);
  reader.Get("editorExpandedBoxes", editorExpandedBoxes);
}

}  // namespace game::MyScript
