/*
 * Decides whether adverts may start, builds the handlers and passes calls down to them and their
 * outcomes back up. InitializeAds is the gate, tried after the first frame, after the region check
 * and on a consent change, until it succeeds once. From then on isAdsInitialized and AdsRemoved
 * together decide whether load, show and hide calls reach a handler. A handler's event comes back
 * through the relays, which raise the manager's own event and, where it applies, run the stored
 * show callback or schedule a retry.
 */
#include "game/services/ads/mobile_ads_manager.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/services/ads/ad_mob_network_handler.h"
#include "game/services/ads/orbit_ads_network_handler.h"
#include "game/services/logging/logger.h"
#include "game/services/save/save_manager.h"

namespace game::MyScript {

namespace {

const MobileAdsSettings& Settings() { return MobileAdsSettings::Instance(); }

void Info(const std::string& message) { Logger::Log(MobileAdsManager::LogTag, message); }
void Warning(const std::string& message) { Logger::LogWarning(MobileAdsManager::LogTag, message); }
void Error(const std::string& message) { Logger::LogError(MobileAdsManager::LogTag, message); }

}  // namespace

std::string UserLocationName(MobileAdsManager::UserLocation location) {
  switch (location) {
    case MobileAdsManager::UserLocation::Unknown: return "Unknown";
    case MobileAdsManager::UserLocation::InEEA: return "InEEA";
    case MobileAdsManager::UserLocation::NotInEEA: return "NotInEEA";
  }
  return "Unknown";
}

// Tries the registered instance, then one already in the current scene, then a new object.
// InitializeInstance does nothing if the found manager has registered itself already. The handle
// is returned rather than the found pointer, so callers get the registered manager.
MobileAdsManager* MobileAdsManager::Instance() {
  if (instance) return instance.Get();
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  MobileAdsManager* found = scene->FindFirst<MobileAdsManager>();
  if (!found) found = scene->CreateObject("MobileAdsManager").AddComponent<MobileAdsManager>();
  found->InitializeInstance();
  return instance.Get();
}

MobileAdsManager::~MobileAdsManager() = default;

// --- creation and the saved state

void MobileAdsManager::OnCreate() {
  // A second manager is about to be destroyed: registered, it would leave the save system two
  // entries under one id, and the save system refuses to write those, so the real one's values
  // would never be saved again.
  const bool duplicate = instance && instance.Get() != this;
  // Looked up without the warning of an absent singleton: a scene without a save system simply
  // starts from the defaults.
  SaveManager* saves = nullptr;
  if (engine::Scene* scene = engine::Scene::Current(); scene && !duplicate) saves = scene->FindFirst<SaveManager>();
  if (saves) {
    saves = SaveManager::Instance();
    saves->Register(this);
  }
  if (saves) LoadSave();
  // A duplicate arrives here with nothing registered or loaded, and is destroyed inside the call.
  InitializeInstance();
}

// Consent is written as the enum's number, so NonPersonalized is stored as 2. That differs from
// the 0 which SetConsentStatus(int) takes for the same choice.
engine::JsonValue MobileAdsManager::Save() {
  engine::JsonValue entry = engine::JsonValue::object();
  entry["ads_removed"] = AdsRemoved;
  entry["consent_status"] = static_cast<int>(ConsentStatus);
  return entry;
}

// Returns false and leaves the fields alone when there is no entry or it is null. Any other entry
// first resets both fields, so a missing or mistyped key means its default: "ads_removed": 1 is a
// number, not a boolean, and gives false.
bool MobileAdsManager::LoadSave() {
  SaveManager* saves = SaveManager::Instance();
  if (!saves) return false;
  const engine::JsonValue* entry = saves->LoadSave(*this);
  if (!entry || entry->is_null()) return false;
  AdsRemoved = false;
  ConsentStatus = ConsentType::Unknown;
  if (entry->is_object()) {
    if (auto it = entry->find("ads_removed"); it != entry->end() && it->is_boolean()) AdsRemoved = it->get<bool>();
    if (auto it = entry->find("consent_status"); it != entry->end() && it->is_number_integer())
      ConsentStatus = static_cast<ConsentType>(it->get<int>());
  }
  return true;
}

void MobileAdsManager::InitializeInstance() {
  if (isInstanceInitialized) return;
  if (instance && instance.Get() != this) {
    Info("There is already an instance of MobileAdsManager in the scene, destroying second instance now.");
    // OnFirstFrame tests this flag, so a duplicate starts neither a region check nor adverts.
    destroyedAsDuplicate_ = true;
    Destroy();
    return;
  }
  Info("Initializing instance");
  instance = this;
  isInstanceInitialized = true;
  // The same manager, with its handlers and consent, goes on serving after a scene change.
  Object().SetKeepAcrossScenes(true);
}

// --- the start-up gate

void MobileAdsManager::OnFirstFrame() {
  if (destroyedAsDuplicate_) return;
  // The location matters only when both conditions hold: a known consent passes the gate wherever
  // the user is, and the other two settings never look at the location.
  if (ConsentStatus == ConsentType::Unknown &&
      Settings().consentSetting == MobileAdsSettings::ConsentSetting::RequireOnlyInEEA) {
    Info("User consent is unknown and the consent setting is \"require only in EEA\", checking is user is in EEA "
         "now...");
    StartRoutine(CheckIsInEEA());
    return;
  }
  InitializeAds();
}

// Polls once per frame, so the game keeps running during the request. A failed request, unreadable
// JSON or a missing or non-boolean key all leave the location Unknown, which RequireUserConsent
// treats like being inside the EEA. A failed check thus holds adverts back until consent is given.
engine::Routine MobileAdsManager::CheckIsInEEA() {
  if (!http_) http_ = std::make_unique<engine::HttpClient>();
  engine::HttpGetOptions options;
  options.timeoutSeconds = 0;
  std::shared_ptr<engine::HttpRequest> request = http_->Get(regionCheckEndpoint + RegionCheckPath, options);
  while (!request->IsDone()) co_await engine::WaitNextFrame{};

  UserLocation location = UserLocation::Unknown;
  if (!request->Succeeded()) {
    Info("Error when checking users location, error: " + request->Error());
  } else {
    engine::JsonParseResult parsed = engine::ParseJson(request->Body());
    const engine::JsonValue* value = nullptr;
    if (parsed.value && parsed.value->is_object()) {
      auto it = parsed.value->find("is_request_in_eea_or_unknown");
      // Points into parsed, so it may be used only inside this block.
      if (it != parsed.value->end() && it->is_boolean()) value = &*it;
    }
    if (value) {
      // An answer of true also covers a region the service could not tell. Only false gives
      // NotInEEA, which lets adverts start without consent.
      location = value->get<bool>() ? UserLocation::InEEA : UserLocation::NotInEEA;
    } else {
      Info("Could not parse response, invalid or unexpected format");
    }
  }
  // Must be stored before InitializeAds, which reads it through RequireUserConsent.
  userLocation = location;
  Info("User location: " + UserLocationName(location));
  InitializeAds();
  request.reset();
}

// Can be called again at any time: a refusal leaves isAdsInitialized false, so a later consent can
// still open the gate, and after a success the first test returns.
void MobileAdsManager::InitializeAds() {
  if (!isInstanceInitialized || isAdsInitialized) return;
  Info("Initializing ads");
  if (AdsRemoved) {
    Info("Ads have been removed, ads will not be initialized or requested");
    return;
  }
  if (!AreAdsEnabled()) {
    Info("Ads are not enabled in settings, ads will not be initialized or requested");
    return;
  }
  if (RequireUserConsent()) {
    if (ConsentStatus == ConsentType::Unknown) {
      Info("Consent is required and has not been given, ads will not be initialized or requested");
      return;
    }
    Info("Consent type is set to: " + ConsentTypeName(ConsentStatus));
  }
  CreateAdNetworkHandlers();
  // Set before the event, so a subscriber to OnInitialized can load adverts at once. Load calls
  // made through the manager while the handlers are still being initialised are refused.
  isAdsInitialized = true;
  OnInitialized.Raise();
}

bool MobileAdsManager::RequireUserConsent() const {
  switch (Settings().consentSetting) {
    case MobileAdsSettings::ConsentSetting::NotRequired: return false;
    case MobileAdsSettings::ConsentSetting::RequireAll: return true;
    case MobileAdsSettings::ConsentSetting::RequireOnlyInEEA: return userLocation != UserLocation::NotInEEA;
  }
  // Reached only by a setting outside the enum, which gets the strict answer.
  return true;
}

// --- handlers

void MobileAdsManager::CreateAdNetworkHandlers() {
  // Works in two passes. The first creates handlers, sets their flags and subscribes the relays;
  // the second passes the consent and initialises. A network shared by several kinds is therefore
  // initialised once, with all its flags and relays in place. With one id chosen for all three
  // kinds, the loop makes one handler with three flags set and the second pass runs once.
  networkHandlers.clear();
  handlerOrder_.clear();
  struct Step {
    Kind kind;
    const char* name;
    bool enabled;
    const std::string* networkId;
  };
  const MobileAdsSettings& settings = Settings();
  const Step steps[] = {
      {Kind::Banner, "banner", AreBannerAdsEnabled(), &settings.SelectedBannerAdNetworkId()},
      {Kind::Interstitial, "interstitial", AreInterstitialAdsEnabled(), &settings.SelectedInterstitialAdNetworkId()},
      {Kind::Reward, "reward", AreRewardAdsEnabled(), &settings.SelectedRewardAdNetworkId()},
  };
  for (const Step& step : steps) {
    if (!step.enabled) continue;
    // Caught per kind, so an unknown id for banners is logged and the loop still sets up
    // interstitials and rewards.
    try {
      CreateAdNetworkHandler(*step.networkId);
      AdNetworkHandler* handler = GetAdNetworkHandler(*step.networkId);
      if (!handler) throw std::runtime_error("no handler for " + *step.networkId);
      switch (step.kind) {
        case Kind::Banner: handler->bannerAdsEnabled = true; break;
        case Kind::Interstitial: handler->interstitialAdsEnabled = true; break;
        case Kind::Reward: handler->rewardAdsEnabled = true; break;
      }
      SubscribeRelays(step.kind, *handler);
    } catch (const std::exception& e) {
      Error(std::string("Could not create ") + step.name + " AdNetworkHandler: " + e.what());
    }
  }
  // Follows creation order; the map itself would iterate sorted by id.
  for (const std::string& id : handlerOrder_) {
    AdNetworkHandler& handler = *networkHandlers.at(id);
    handler.SetConsentStatus(ConsentStatus);
    handler.Initialize();
  }
}

void MobileAdsManager::CreateAdNetworkHandler(const std::string& networkId) {
  // A second kind on the same network reuses the existing handler.
  if (networkHandlers.contains(networkId)) return;
  std::unique_ptr<AdNetworkHandler> handler;
  if (networkId == MobileAdsSettings::AdMobNetworkId) {
    handler = std::make_unique<AdMobNetworkHandler>();
  } else if (networkId == MobileAdsSettings::OrbitAdsNetworkId) {
    handler = std::make_unique<OrbitAdsNetworkHandler>();
  } else {
    throw std::runtime_error("Unknown ad network id: " + networkId);
  }
  networkHandlers.emplace(networkId, std::move(handler));
  // Keep this list in step with the map: Handlers and the initialising loop look each id up with
  // at(), which throws for an id the map lacks.
  handlerOrder_.push_back(networkId);
}

AdNetworkHandler* MobileAdsManager::GetAdNetworkHandler(const std::string& networkId) const {
  auto it = networkHandlers.find(networkId);
  return it == networkHandlers.end() ? nullptr : it->second.get();
}

std::vector<AdNetworkHandler*> MobileAdsManager::Handlers() const {
  std::vector<AdNetworkHandler*> out;
  for (const std::string& id : handlerOrder_) out.push_back(networkHandlers.at(id).get());
  return out;
}

bool MobileAdsManager::AreAdsEnabled() const { return !AdsRemoved && Settings().adsEnabled; }
bool MobileAdsManager::AreBannerAdsEnabled() const { return AreAdsEnabled() && Settings().AreBannerAdsEnabled(); }
bool MobileAdsManager::AreInterstitialAdsEnabled() const {
  return AreAdsEnabled() && Settings().AreInterstitialAdsEnabled();
}
bool MobileAdsManager::AreRewardAdsEnabled() const { return AreAdsEnabled() && Settings().AreRewardAdsEnabled(); }

// Looks up by network, not by kind, so a handler here does not prove that the kind is enabled. If
// banners are on, interstitials are off and the settings name the same id for both,
// InterstitialAdHandler returns the banners' handler, whose interstitialAdsEnabled is still false.
AdNetworkHandler* MobileAdsManager::BannerAdHandler() const {
  return GetAdNetworkHandler(Settings().SelectedBannerAdNetworkId());
}
AdNetworkHandler* MobileAdsManager::InterstitialAdHandler() const {
  return GetAdNetworkHandler(Settings().SelectedInterstitialAdNetworkId());
}
AdNetworkHandler* MobileAdsManager::RewardAdHandler() const {
  return GetAdNetworkHandler(Settings().SelectedRewardAdNetworkId());
}

// --- relays: each handler event becomes the manager's event of the same name

void MobileAdsManager::SubscribeRelays(Kind kind, AdNetworkHandler& h) {
  // Subscribes only the given kind's events, once per enabled kind. A second subscription for the
  // same kind would raise each manager event twice and run the show callbacks twice.
  switch (kind) {
    case Kind::Banner:
      h.OnBannerAdLoading += [this] { OnBannerAdLoading.Raise(); };
      h.OnBannerAdLoaded += [this] { OnBannerAdLoaded.Raise(); };
      // Failures take a detour through FailedToLoad, which schedules the retry before raising the
      // event.
      h.OnBannerAdFailedToLoad += [this] { FailedToLoad(Kind::Banner); };
      h.OnBannerAdShown += [this] { OnBannerAdShown.Raise(); };
      h.OnBannerAdHidden += [this] { OnBannerAdHidden.Raise(); };
      break;
    case Kind::Interstitial:
      h.OnInterstitialAdLoading += [this] { OnInterstitialAdLoading.Raise(); };
      h.OnInterstitialAdLoaded += [this] { OnInterstitialAdLoaded.Raise(); };
      h.OnInterstitialAdFailedToLoad += [this] { FailedToLoad(Kind::Interstitial); };
      h.OnInterstitialAdShowing += [this] { OnInterstitialAdShowing.Raise(); };
      h.OnInterstitialAdShown += [this] { OnInterstitialAdShown.Raise(); };
      h.OnInterstitialAdClosed += [this] {
        // A copy: the callback may start another show, which replaces the stored one.
        if (AdCallback callback = onInterstitialAdClosedCallback) callback();
        // Raised after the callback, so the caller of the show hears of the close before the
        // general subscribers.
        OnInterstitialAdClosed.Raise();
      };
      break;
    case Kind::Reward:
      h.OnRewardAdLoading += [this] { OnRewardAdLoading.Raise(); };
      h.OnRewardAdLoaded += [this] { OnRewardAdLoaded.Raise(); };
      h.OnRewardAdFailedToLoad += [this] { FailedToLoad(Kind::Reward); };
      h.OnRewardAdShowing += [this] { OnRewardAdShowing.Raise(); };
      h.OnRewardAdShown += [this] { OnRewardAdShown.Raise(); };
      h.OnRewardAdClosed += [this] {
        if (AdCallback callback = onRewardAdClosedCallback) callback();
        OnRewardAdClosed.Raise();
      };
      h.OnRewardAdGranted += [this](const std::string& rewardId, double rewardAmount) {
        if (RewardAdGrantedCallback callback = onRewardGrantedCallback) callback(rewardId, rewardAmount);
        OnRewardAdGranted.Raise(rewardId, rewardAmount);
      };
      break;
  }
}

// --- retry of failed loads

engine::RoutineHandle& MobileAdsManager::RetryRoutine(Kind kind) {
  switch (kind) {
    case Kind::Banner: return bannerRetryRoutine;
    case Kind::Interstitial: return interstitialRetryRoutine;
    case Kind::Reward: break;
  }
  return rewardRetryRoutine;
}

// Stops the waiting retry, if there is one, and empties the handle, so each kind has at most one
// pending.
void MobileAdsManager::CancelRetry(Kind kind) {
  engine::RoutineHandle& pending = RetryRoutine(kind);
  if (pending) EndRoutine(pending);
  pending = {};
}

void MobileAdsManager::FailedToLoad(Kind kind) {
  if (retryLoadIfFailed) {
    // Overwriting the handle without this would leave the older routine running with nothing able
    // to stop it.
    CancelRetry(kind);
    RetryRoutine(kind) = BeginRoutine(RetryAdLoad(kind));
  }
  // Raised after the retry is stored, so a subscriber that loads again straight away cancels that
  // retry instead of adding a second load to it.
  switch (kind) {
    case Kind::Banner: OnBannerAdFailedToLoad.Raise(); break;
    case Kind::Interstitial: OnInterstitialAdFailedToLoad.Raise(); break;
    case Kind::Reward: OnRewardAdFailedToLoad.Raise(); break;
  }
}

// Waits retryWaitTime, 3 seconds by default, then loads only if the kind is still at None, leaving
// a load or advert under way alone. If that load also fails, FailedToLoad schedules the next
// attempt, so retries continue without a limit on their number until one succeeds or adverts are
// removed.
engine::Routine MobileAdsManager::RetryAdLoad(Kind kind) {
  co_await engine::WaitSeconds(retryWaitTime);
  // This routine is the pending retry that the load below forgets; it ends here anyway.
  RetryRoutine(kind) = {};
  switch (kind) {
    case Kind::Banner:
      if (BannerAdState() == AdState::None) LoadBannerAd();
      break;
    case Kind::Interstitial:
      if (InterstitialAdState() == AdState::None) LoadInterstitialAd();
      break;
    case Kind::Reward:
      if (RewardAdState() == AdState::None) LoadRewardAd();
      break;
  }
}

// --- load, show and hide

void MobileAdsManager::LoadBannerAd() {
  // Returns without a log line before initialisation and after removal; the warning below is for
  // running adverts whose selected network has no handler.
  if (!AdsRunning()) return;
  AdNetworkHandler* handler = BannerAdHandler();
  if (!handler) {
    Warning("Banner ads are not enabled");
    return;
  }
  // This load takes the place of the waiting retry, which would otherwise ask again later.
  CancelRetry(Kind::Banner);
  handler->LoadBannerAd();
}

void MobileAdsManager::ShowBannerAd() {
  if (!AdsRunning()) return;
  if (AdNetworkHandler* handler = BannerAdHandler()) {
    handler->ShowBannerAd();
  } else {
    Warning("Banner ads are not enabled");
  }
}

void MobileAdsManager::HideBannerAd() {
  // After RemoveAds this returns at once, since the handlers have been told through their own
  // AdsRemoved.
  if (!AdsRunning()) return;
  if (AdNetworkHandler* handler = BannerAdHandler()) {
    handler->HideBannerAd();
  } else {
    Warning("Banner ads are not enabled");
  }
}

void MobileAdsManager::LoadInterstitialAd() {
  if (!AdsRunning()) return;
  AdNetworkHandler* handler = InterstitialAdHandler();
  if (!handler) {
    Warning("Interstitial ads are not enabled");
    return;
  }
  CancelRetry(Kind::Interstitial);
  handler->LoadInterstitialAd();
}

void MobileAdsManager::LoadRewardAd() {
  if (!AdsRunning()) return;
  AdNetworkHandler* handler = RewardAdHandler();
  if (!handler) {
    Warning("Reward ads are not enabled");
    return;
  }
  CancelRetry(Kind::Reward);
  handler->LoadRewardAd();
}

bool MobileAdsManager::ShowInterstitialAd(AdCallback onFinished) {
  if (!AdsRunning()) return false;
  AdNetworkHandler* handler = InterstitialAdHandler();
  if (!handler) {
    Warning("Interstitial ads are not enabled");
    return false;
  }
  // Stored before the handler is asked, so it is in place for whatever the show raises. An empty
  // callback is stored too, so a show without one never runs the callback of an earlier show.
  onInterstitialAdClosedCallback = std::move(onFinished);
  return handler->ShowInterstitialAd();
}

// The parameter's trailing underscore keeps it apart from the field it is moved into.
bool MobileAdsManager::ShowRewardAd(AdCallback onClosedCallback, RewardAdGrantedCallback onRewardGrantedCallback_) {
  if (!AdsRunning()) return false;
  AdNetworkHandler* handler = RewardAdHandler();
  if (!handler) {
    Warning("Reward ads are not enabled");
    return false;
  }
  // Both callbacks are replaced together, so a grant and a close never go to two different
  // callers.
  onRewardAdClosedCallback = std::move(onClosedCallback);
  onRewardGrantedCallback = std::move(onRewardGrantedCallback_);
  return handler->ShowRewardAd();
}

// None can mean that nothing is loaded or that the kind has no handler.
AdState MobileAdsManager::BannerAdState() const {
  const AdNetworkHandler* handler = BannerAdHandler();
  return handler ? handler->BannerAdState : AdState::None;
}
AdState MobileAdsManager::InterstitialAdState() const {
  const AdNetworkHandler* handler = InterstitialAdHandler();
  return handler ? handler->InterstitialAdState : AdState::None;
}
AdState MobileAdsManager::RewardAdState() const {
  const AdNetworkHandler* handler = RewardAdHandler();
  return handler ? handler->RewardAdState : AdState::None;
}

float MobileAdsManager::GetBannerHeightInPixels() const {
  AdNetworkHandler* handler = BannerAdHandler();
  return handler ? handler->GetBannerHeightInPixels() : 0.0f;
}

MobileAdsSettings::BannerPosition MobileAdsManager::GetBannerPosition() const {
  AdNetworkHandler* handler = BannerAdHandler();
  // Bottom is only the fallback when there is no banner handler.
  return handler ? handler->GetBannerPosition() : MobileAdsSettings::BannerPosition::Bottom;
}

// --- removal and consent

void MobileAdsManager::RemoveAds() {
  if (AdsRemoved) {
    Info("RemoveAds: Ads already removed");
    return;
  }
  Info("Removing ads");
  // Set before anyone is told, so a load or show that a handler or subscriber attempts in response
  // is already refused. A retry still waiting needs no cancelling: its load stops at the same
  // test.
  AdsRemoved = true;
  // Before initialisation there are no running handlers to tell, and InitializeAds will refuse to
  // create them.
  if (isAdsInitialized)
    for (AdNetworkHandler* handler : Handlers()) handler->AdsRemoved();
  // Raised even if adverts never started, but not on a repeated call.
  OnAdsRemoved.Raise();
}

// These numbers are not the enum's values, so a cast would be wrong: 0 means NonPersonalized here
// but is Unknown in ConsentType.
void MobileAdsManager::SetConsentStatus(int consentStatus) {
  switch (consentStatus) {
    case 1: SetConsentStatus(ConsentType::Personalized); return;
    case 0: SetConsentStatus(ConsentType::NonPersonalized); return;
    default:
      Error("Invalid constent status: " + std::to_string(consentStatus) +
            ". Must be either 0 (non-personalized) or 1 (personalized)");
  }
}

void MobileAdsManager::SetConsentStatus(ConsentType consentStatus) {
  Info("Setting consent status to: " + ConsentTypeName(consentStatus));
  ConsentStatus = consentStatus;
  // Running handlers receive the new status; otherwise this may be the consent the gate was
  // waiting for. If it arrives during the region check, adverts start now, and the check's own
  // InitializeAds call later returns at its first test.
  if (isAdsInitialized) {
    for (AdNetworkHandler* handler : Handlers()) handler->SetConsentStatus(consentStatus);
  } else {
    InitializeAds();
  }
}

}  // namespace game::MyScript
