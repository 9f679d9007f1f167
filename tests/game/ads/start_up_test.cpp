// The advert manager's start: saved state, the consent gate with its region check, one handler per
// network shared by the kinds that name it, and the single-instance rule.
#include <gtest/gtest.h>

#include <atomic>

#include "ads_fixture.h"
#include "engine/storage/files.h"
#include "tests/engine/net/local_http_server.h"
#include "tests/support/scoped_environment.h"

namespace adstest {
namespace {

using Location = MobileAdsManager::UserLocation;

// One row is a complete start: the consent setting, the save file, the server's answer and
// everything expected afterwards. A reply also decides whether a server exists at all. Rows that
// expect no region check may still carry a reply, so that a request sent by mistake would be
// answered and counted.
struct GateCase {
  const char* name;
  int consentSetting;
  const char* savedFile;                 // null: no save file
  std::optional<std::string> reply;      // region check body; nullopt: nobody listens
  bool expectRegionCheck;
  Location expectLocation;
  bool expectInitialized;
  std::vector<std::string> expectLines;
};

class StartUpGate : public ::testing::TestWithParam<GateCase> {};

// Runs one row from launch to the final decision. Rows without a region check get no frames after
// Launch, so for them the manager must have decided, and fired OnInitialized where expected, by
// the time Launch returns. Rows with a check are stepped until the location is logged.
TEST_P(StartUpGate, DecidesWhetherAdvertsRun) {
  const GateCase& c = GetParam();
  std::atomic<int> asked{0};
  std::string askedLine;
  std::optional<qrvtest::LocalHttpServer> server;
  // Without a reply no server is started, and the endpoint below points at a closed port instead,
  // so the request fails to connect rather than receiving an odd answer.
  if (c.reply) {
    server.emplace([&](const std::string& line) -> std::optional<std::string> {
      askedLine = line;
      ++asked;
      return qrvtest::LocalHttpServer::Reply(200, "OK", *c.reply);
    });
  }
  const std::string endpoint =
      "http://127.0.0.1:" + std::to_string(server ? server->Port() : qrvtest::LocalHttpServer::ClosedPort());

  json settings = AdMobEverywhere();
  settings["consentSetting"] = c.consentSetting;
  AdsScene s(settings);
  // The save file has to be in place before Launch, because the manager takes its stored consent
  // and removal flag while it starts.
  if (c.savedFile) engine::Files::WriteText(s.dir.Path() / "qrv.json", c.savedFile);
  int initializedEvents = 0;
  // The endpoint and the event handler are set through the launch callback because they must be
  // there before the manager makes its decision. A handler added after Launch would miss the event
  // in the rows that initialise without a region check, and the count below would stay at 0.
  s.Launch([&](MobileAdsManager& ads) {
    ads.regionCheckEndpoint = endpoint;
    ads.OnInitialized += [&] { ++initializedEvents; };
  });
  const bool checking = s.Logged("checking is user is in EEA now...");
  EXPECT_EQ(checking, c.expectRegionCheck);
  // The answer arrives some frames after the request, so the scene is stepped until the location
  // line appears. The limit of 500 frames keeps a lost answer from hanging the test; the
  // expectations below then report the failure.
  for (int i = 0; i < 500 && checking && !s.Logged("User location: "); ++i) s.Frame();

  // An exact count catches both a repeated request and a needless one. For example,
  // StoredConsentSkipsTheCheck has a server ready to answer, and its counter must still be 0.
  if (c.reply) {
    EXPECT_EQ(asked.load(), c.expectRegionCheck ? 1 : 0);
    if (c.expectRegionCheck) {
      // The space after the path matters: in an HTTP request line it ends the target, so a longer
      // path or an added query string would not match.
      EXPECT_NE(askedLine.find("GET /getconfig/pubvendors "), std::string::npos) << askedLine;
    }
  }
  EXPECT_EQ(s.ads->GetUserLocation(), c.expectLocation);
  EXPECT_EQ(s.ads->IsInitialized(), c.expectInitialized);
  EXPECT_EQ(initializedEvents, c.expectInitialized ? 1 : 0);
  // One handler, not three, is expected on success, because all three advert kinds name the same
  // network in these settings. A closed gate must leave no handler behind.
  EXPECT_EQ(s.ads->Handlers().size(), c.expectInitialized ? 1u : 0u);
  for (const std::string& line : c.expectLines) EXPECT_TRUE(s.LoggedExactly(line)) << line;
  // With setting 0 the stored consent is not even reported. NotRequiredWithStoredConsent has a
  // saved value of 2, so this is more than the absence of a value to print.
  if (c.consentSetting == 0) {
    EXPECT_FALSE(s.Logged("Consent type is set to"));
  }
}

// In these saved states consent_status 0 means Unknown, 1 Personalized and 2 NonPersonalized. The
// numbers are part of the stored format, so renumbering the enum would change the meaning of
// existing save files.
const char* kRemoved = R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":0}})";
const char* kPersonalized = R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":1}})";
const char* kNonPersonalized = R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":2}})";

// Setting 0 starts without asking, 1 asks for the region unless consent is stored, and 2 demands
// stored consent and never asks. Only a JSON boolean counts as an answer: a missing key, the
// string "true" and broken JSON all leave the location Unknown, which keeps adverts off just as
// InEEA does. Removal overrides the rest: in RemovedAfterTheCheck the server answers false, the
// location becomes NotInEEA, and adverts still stay off.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpGate,
    ::testing::Values(
        GateCase{"NotRequired", 0, nullptr, R"({"is_request_in_eea_or_unknown":true})", false, Location::Unknown, true,
                 {"[MobileAdsManager] Initializing instance", "[MobileAdsManager] Initializing ads"}},
        GateCase{"NotRequiredWithStoredConsent", 0, kNonPersonalized, "{}", false, Location::Unknown, true, {}},
        GateCase{"OutsideTheEea", 1, nullptr, R"({"is_request_in_eea_or_unknown":false})", true, Location::NotInEEA,
                 true, {"[MobileAdsManager] User location: NotInEEA"}},
        GateCase{"InsideTheEea", 1, nullptr, R"({"is_request_in_eea_or_unknown":true})", true, Location::InEEA, false,
                 {"[MobileAdsManager] User location: InEEA",
                  "[MobileAdsManager] Consent is required and has not been given, ads will not be initialized or "
                  "requested"}},
        GateCase{"EmptyObjectReply", 1, nullptr, "{}", true, Location::Unknown, false,
                 {"[MobileAdsManager] Could not parse response, invalid or unexpected format",
                  "[MobileAdsManager] User location: Unknown"}},
        GateCase{"StringValueReply", 1, nullptr, R"({"is_request_in_eea_or_unknown":"true"})", true,
                 Location::Unknown, false,
                 {"[MobileAdsManager] Could not parse response, invalid or unexpected format"}},
        GateCase{"BrokenReply", 1, nullptr, "{not json", true, Location::Unknown, false,
                 {"[MobileAdsManager] Could not parse response, invalid or unexpected format"}},
        GateCase{"NobodyAnswers", 1, nullptr, std::nullopt, true, Location::Unknown, false, {}},
        GateCase{"StoredConsentSkipsTheCheck", 1, kPersonalized, R"({"is_request_in_eea_or_unknown":false})", false,
                 Location::Unknown, true, {"[MobileAdsManager] Consent type is set to: Personalized"}},
        GateCase{"RequireAllUnknown", 2, nullptr, "{}", false, Location::Unknown, false,
                 {"[MobileAdsManager] Consent is required and has not been given, ads will not be initialized or "
                  "requested"}},
        GateCase{"RequireAllNonPersonalized", 2, kNonPersonalized, "{}", false, Location::Unknown, true,
                 {"[MobileAdsManager] Consent type is set to: NonPersonalized"}},
        GateCase{"RemovedAfterTheCheck", 1, kRemoved, R"({"is_request_in_eea_or_unknown":false})", true,
                 Location::NotInEEA, false,
                 {"[MobileAdsManager] Ads have been removed, ads will not be initialized or requested"}},
        GateCase{"RemovedNoCheck", 0, kRemoved, "{}", false, Location::Unknown, false,
                 {"[MobileAdsManager] Ads have been removed, ads will not be initialized or requested"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Complements the NobodyAnswers row, which lists no log lines. Only the beginning of the error
// message is checked, since the text after it depends on how the connection failed. The second
// line shows that an Unknown location closes the gate.
TEST(StartUpGateFailure, AnUnreachableEndpointIsLoggedAndCountsAsUnknown) {
  json settings = AdMobEverywhere();
  settings["consentSetting"] = 1;
  AdsScene s(settings);
  s.Launch([](MobileAdsManager& ads) {
    ads.regionCheckEndpoint = "http://127.0.0.1:" + std::to_string(qrvtest::LocalHttpServer::ClosedPort());
  });
  for (int i = 0; i < 500 && !s.Logged("User location: "); ++i) s.Frame();
  EXPECT_TRUE(s.Logged("[MobileAdsManager] Error when checking users location, error: "));
  EXPECT_TRUE(s.Logged("Consent is required and has not been given"));
}

// With proxy variables set, the check still asks its own endpoint and believes only that answer.
TEST(StartUpGateFailure, TheRegionCheckNeverTakesAProxyFromTheEnvironment) {
  // The two servers give opposite answers, so the resulting location tells which one was believed:
  // true from the proxy would give InEEA, false from the endpoint gives NotInEEA.
  std::atomic<int> proxied{0};
  qrvtest::LocalHttpServer proxy([&](const std::string&) {
    ++proxied;
    return qrvtest::LocalHttpServer::Reply(200, "OK", R"({"is_request_in_eea_or_unknown":true})");
  });
  qrvtest::LocalHttpServer endpoint([](const std::string&) {
    return qrvtest::LocalHttpServer::Reply(200, "OK", R"({"is_request_in_eea_or_unknown":false})");
  });
  // The variables must be set before Launch sends the request. This object is declared outside the
  // inner block, so it outlives the scene and the environment stays the same for the whole check.
  qrvtest::ScopedEnvironment environment(
      qrvtest::ScopedEnvironment::AllProxies("http://127.0.0.1:" + std::to_string(proxy.Port())));
  json settings = AdMobEverywhere();
  settings["consentSetting"] = 1;
  {
    AdsScene s(settings);
    s.Launch([&](MobileAdsManager& ads) { ads.regionCheckEndpoint = "http://127.0.0.1:" + std::to_string(endpoint.Port()); });
    for (int i = 0; i < 500 && !s.Logged("User location: "); ++i) s.Frame();
    EXPECT_EQ(s.ads->GetUserLocation(), Location::NotInEEA) << s.Lines();
  }
  // The location alone would not reveal a request that tried the proxy first and then fell back to
  // the endpoint; a count of zero does.
  EXPECT_EQ(proxied.load(), 0);
}

// Which kinds get a handler: one handler per network id, shared; an unknown id costs only its kind.
struct KindsCase {
  const char* name;
  const char* banner;
  const char* interstitial;
  const char* reward;
  // The number of distinct recognised networks, not of enabled kinds: "AdMob", "Admob", "AdMob"
  // gives 1.
  size_t handlers;
  // One complete log line for each unknown id. "None" is a valid choice and adds nothing here.
  std::vector<std::string> errors;
};

class HandlerCreation : public ::testing::TestWithParam<KindsCase> {};

// The manager counts as initialised in every row, even with no handler at all, and raises its
// event once. Being initialised therefore does not mean that any advert kind is available.
TEST_P(HandlerCreation, OneHandlerPerNetworkAndUnknownIdsCostTheirKindOnly) {
  const KindsCase& c = GetParam();
  json settings = AdMobEverywhere();
  settings["androidSettings"] = {{"bannerNetworkId", c.banner}, {"interstitialNetworkId", c.interstitial},
                                 {"rewardNetworkId", c.reward}};
  // The iOS block holds an id that no row uses. If it were read instead of the Android block, the
  // rows that name AdMob would lose their handler.
  settings["iosSettings"] = {{"bannerNetworkId", "Nothing"}, {"interstitialNetworkId", "Nothing"},
                             {"rewardNetworkId", "Nothing"}};
  AdsScene s(settings);
  int initializedEvents = 0;
  s.Launch([&](MobileAdsManager& ads) { ads.OnInitialized += [&] { ++initializedEvents; }; });
  EXPECT_TRUE(s.ads->IsInitialized());
  EXPECT_EQ(initializedEvents, 1);
  EXPECT_EQ(s.ads->Handlers().size(), c.handlers);
  // Comparing the number of errors as well as their text catches an additional, unexpected
  // message.
  EXPECT_EQ(s.log.Count(engine::LogType::Error), static_cast<int>(c.errors.size()));
  for (const std::string& e : c.errors) EXPECT_TRUE(s.LoggedExactly(e)) << e;

  // Looks up the handler by id and reads one of its flags through a member pointer. The null test
  // comes first because "None" and unknown ids have no handler; for those the answer is false.
  const auto flags = [&](const char* id, bool AdNetworkHandler::*flag) {
    AdNetworkHandler* h = s.ads->GetAdNetworkHandler(id);
    return h && h->*flag;
  };
  EXPECT_EQ(flags(c.banner, &AdNetworkHandler::bannerAdsEnabled), std::string(c.banner) == "AdMob");
  EXPECT_EQ(flags(c.interstitial, &AdNetworkHandler::interstitialAdsEnabled), std::string(c.interstitial) == "AdMob");
  EXPECT_EQ(flags(c.reward, &AdNetworkHandler::rewardAdsEnabled), std::string(c.reward) == "AdMob");
  // AdMob is the only network these rows can create, so its start line must appear exactly when
  // there is a handler.
  EXPECT_EQ(s.Logged("Initializing AdMob, App Id: app-1"), c.handlers > 0);
}

// Ids are compared with regard to case, so "Admob" is unknown. An unknown id is an error but takes
// down only its own kind: the other two still share one AdMob handler.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandlerCreation,
    ::testing::Values(
        KindsCase{"AllAdMob", "AdMob", "AdMob", "AdMob", 1, {}},
        KindsCase{"UnknownInterstitial",
                  "AdMob",
                  "Admob",
                  "AdMob",
                  1,
                  {"[MobileAdsManager] Could not create interstitial AdNetworkHandler: Unknown ad network id: Admob"}},
        KindsCase{"EmptyBanner",
                  "",
                  "AdMob",
                  "None",
                  1,
                  {"[MobileAdsManager] Could not create banner AdNetworkHandler: Unknown ad network id: "}},
        KindsCase{"AllNone", "None", "None", "None", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A network that is not set up still gets a handler, which is why two are expected: AdMob for
// banner and reward, OrbitAds for the interstitial. The refusal shows in the handler rather than
// at creation: showing returns false, logs a line and leaves the state at None.
TEST(HandlerCreation, OrbitAdsNeverInitialisesAndRefusesItsRequests) {
  json settings = AdMobEverywhere();
  settings["androidSettings"]["interstitialNetworkId"] = "OrbitAds";
  settings["orbitAdsConfig"] = {{"androidConfig", {{"bannerPosition", 1}}}};
  AdsScene s(settings);
  s.Launch();
  EXPECT_EQ(s.ads->Handlers().size(), 2u) << s.Lines();
  EXPECT_TRUE(s.LoggedExactly("[OrbitAds] Initializing Orbit Ads"));
  EXPECT_TRUE(s.LoggedExactly("[OrbitAds] Orbit Ads has not been setup in Mobile Ads Settings"));
  EXPECT_FALSE(s.ads->ShowInterstitialAd(nullptr));
  EXPECT_TRUE(s.LoggedExactly("[OrbitAds] Cannot show interstitial ad, network handler has not been initialized"));
  EXPECT_EQ(s.ads->InterstitialAdState(), AdState::None);
  // The AdMob kinds are untouched.
  s.Settle();
  EXPECT_EQ(s.ads->RewardAdState(), AdState::Loaded);
}

// The duplicate is recognised as soon as it is built, so its message is expected before any frame
// has run. The frame that follows lets the destruction complete before the managers are counted.
TEST(SingleInstance, ASecondManagerIsDestroyedAndTheFirstStays) {
  AdsScene s;
  s.Launch();
  MobileAdsManager* second = nullptr;
  s.scene->Build([&] { second = s.scene->CreateObject("More").AddComponent<MobileAdsManager>(); });
  EXPECT_TRUE(s.LoggedExactly(
      "[MobileAdsManager] There is already an instance of MobileAdsManager in the scene, destroying second instance "
      "now."));
  s.scene->RunFrame(1.0 / 60);
  EXPECT_EQ(MobileAdsManager::Instance(), s.ads);
  EXPECT_EQ(s.scene->FindAll<MobileAdsManager>().size(), 1u);
  EXPECT_TRUE(s.ads->Object().KeepAcrossScenes());
  // The duplicate left no second entry behind: the first one's values are still written.
  s.ads->RemoveAds();
  s.scene->SendAppPause(true);
  EXPECT_EQ(engine::Files::ReadText(s.dir.Path() / "qrv.json").value_or(""),
            R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":0}})");
}

// Instance() creates the manager, but starting it is a separate step: right after the call it
// exists uninitialised, and one frame later it is running. Code that asks for the instance and
// uses it at once must allow for that. The frame after Destroy completes the removal, so that no
// live manager is left to return.
TEST(SingleInstance, WithNoManagerInstanceMakesOneThatStartsBeforeItsFirstFrame) {
  AdsScene s;
  s.Launch();
  s.ads->Object().Destroy();
  s.scene->RunFrame(1.0 / 60);
  MobileAdsManager* made = MobileAdsManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object().Name(), "MobileAdsManager");
  EXPECT_FALSE(made->IsInitialized());
  s.scene->RunFrame(1.0 / 60);
  EXPECT_TRUE(made->IsInitialized());
}

// The save entry: read at creation, written by the save system with the current values.
TEST(SaveEntry, StoredValuesAreReadAndRemovalIsWrittenAtThePause) {
  {
    // With no save file the manager begins with adverts present and consent Unknown, and a pause
    // writes those defaults out too. RemoveAds is followed by a second pause before the file is
    // read again, as the pause is what this test relies on for writing.
    AdsScene s;
    s.Launch();
    EXPECT_FALSE(s.ads->AdsRemoved);
    EXPECT_EQ(s.ads->ConsentStatus, ConsentType::Unknown);
    s.scene->SendAppPause(true);
    EXPECT_EQ(engine::Files::ReadText(s.dir.Path() / "qrv.json").value_or(""),
              R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":0}})");
    s.ads->RemoveAds();
    s.scene->SendAppPause(true);
    EXPECT_EQ(engine::Files::ReadText(s.dir.Path() / "qrv.json").value_or(""),
              R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":0}})");
  }
  // A second scene with its own directory, filled between construction and Launch. The entry lacks
  // ads_removed on purpose: a missing field keeps its default of false, while consent_status 2
  // beside it is still read.
  AdsScene again;
  engine::Files::WriteText(again.dir.Path() / "qrv.json", R"({"mobile_ads_manager":{"consent_status":2}})");
  again.Launch();
  EXPECT_FALSE(again.ads->AdsRemoved);
  EXPECT_EQ(again.ads->ConsentStatus, ConsentType::NonPersonalized);
}

// The flag must be cleared before Launch, where the scene is put together. Saving is optional for
// the manager: without it the adverts start all the same.
TEST(SaveEntry, WithoutASaveSystemTheDefaultsHold) {
  AdsScene s;
  s.withSaveSystem = false;
  s.Launch();
  EXPECT_FALSE(s.ads->AdsRemoved);
  EXPECT_TRUE(s.ads->IsInitialized());
}

TEST(Settings, TheShippedAssetChoosesAdMobForFullScreenAdvertsWithTestIdsAndNoBanner) {
  // The settings are a cached single instance, so the order matters: first the new root, then
  // DestroyInstance, and only then Instance(), which loads again from that root.
  game::MyScript::SettingsAssetSource::SetRoot(std::filesystem::path(QRV_SOURCE_DIR) / "assets");
  MobileAdsSettings::DestroyInstance();
  const MobileAdsSettings& settings = MobileAdsSettings::Instance();
  EXPECT_TRUE(settings.adsEnabled);
  EXPECT_EQ(settings.consentSetting, MobileAdsSettings::ConsentSetting::NotRequired);
  // The desktop build shows no banner, so none is requested and no screen space is kept for one.
  EXPECT_EQ(settings.SelectedBannerAdNetworkId(), "None");
  EXPECT_EQ(settings.SelectedInterstitialAdNetworkId(), "AdMob");
  EXPECT_EQ(settings.SelectedRewardAdNetworkId(), "AdMob");
  // Keeps the shipped ids recognisable as test ids: replacing either one by an id without that
  // word fails here.
  EXPECT_NE(settings.adMobConfig.AppId().find("test"), std::string::npos);
  EXPECT_NE(settings.adMobConfig.RewardPlacementId().find("test"), std::string::npos);
  // Resets the root and drops the cached settings, as otherwise later tests in the same process
  // would go on seeing the shipped asset.
  game::MyScript::SettingsAssetSource::SetRoot({});
  MobileAdsSettings::DestroyInstance();
}

TEST(Settings, NoAssetMeansAdvertsOffAndIosValuesAreNotRead) {
  qrvtest::LogCapture log;
  // An empty directory as root stands for a missing asset. The result is adverts switched off, not
  // a failure to load.
  qrvtest::TempDir empty;
  game::MyScript::SettingsAssetSource::SetRoot(empty.Path());
  MobileAdsSettings::DestroyInstance();
  EXPECT_FALSE(MobileAdsSettings::Instance().adsEnabled);
  EXPECT_EQ(MobileAdsSettings::Instance().SelectedBannerAdNetworkId(), "");

  // The iOS values are made to differ from the Android ones in two ways: reading the network id
  // would disable reward adverts, and reading the unit id would return "ios-only" instead of
  // "reward-1".
  json settings = AdMobEverywhere();
  settings["iosSettings"]["rewardNetworkId"] = "None";
  settings["adMobConfig"]["iosConfig"]["rewardUnitId"] = "ios-only";
  AdsScene s(settings);
  s.Launch();
  EXPECT_TRUE(s.ads->AreRewardAdsEnabled());
  EXPECT_EQ(MobileAdsSettings::Instance().adMobConfig.RewardPlacementId(), "reward-1");
  game::MyScript::SettingsAssetSource::SetRoot({});
}

}  // namespace
}  // namespace adstest
