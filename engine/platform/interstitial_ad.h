#pragma once
// An interstitial of the advertising stand-in, made by AdNetwork::CreateInterstitial. The same
// object can be loaded again after it closed. A show of a loaded interstitial always raises
// opening, then closed; a show with nothing loaded is ignored (with a warning).
//
// Destroy (also run by the destructor) drops every event not yet raised, a pending closed
// included, and clears the handlers; called from another thread while one of its events is
// being raised, it waits for that raise to return.
#include <memory>
#include <string>

#include "engine/platform/ad_request.h"
#include "engine/platform/ad_signal.h"

namespace engine {

class AdSimulator;

class InterstitialAd {
 public:
  InterstitialAd(std::shared_ptr<AdSimulator> network, std::string unitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void Load(const AdRequest& request);
  void Show();
  void Destroy();

  bool IsLoaded() const;
  bool IsDestroyed() const;
  const std::string& UnitId() const { return unitId_; }

  AdSignal<>& Loaded();
  AdSignal<std::string>& FailedToLoad();
  AdSignal<>& Opening();
  AdSignal<>& Closed();

  struct State;

 private:
  std::shared_ptr<AdSimulator> network_;
  const std::string unitId_;
  std::shared_ptr<State> state_;
};

}  // namespace engine
