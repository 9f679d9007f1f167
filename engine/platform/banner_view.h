#pragma once
// A banner of the advertising stand-in. Made by AdNetwork::CreateBanner. A new view is visible;
// it is drawn (IsDrawn) once loaded until hidden or destroyed. Its size in pixels is known before
// any load, from the banner size and the screen's DPI.
//
// Destroy (also run by the destructor) drops every event not yet raised and clears the
// handlers; called from another thread while one of its events is being raised, it waits for
// that raise to return. After it, Load/Show/Hide do nothing.
#include <memory>
#include <string>

#include "engine/platform/ad_request.h"
#include "engine/platform/ad_signal.h"
#include "engine/platform/ad_types.h"

namespace engine {

class AdSimulator;

class BannerView {
 public:
  BannerView(std::shared_ptr<AdSimulator> network, std::string unitId, AdSize size,
             AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void Load(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  bool IsLoaded() const;
  bool IsVisible() const;
  bool IsDestroyed() const;
  bool IsDrawn() const;

  const std::string& UnitId() const { return unitId_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  float HeightInPixels() const;
  float WidthInPixels() const;

  // Density-independent size (1/160 inch units) scaled by the DPI, rounded to whole pixels.
  static float HeightInPixels(AdSize size, const AdScreenInfo& screen);
  static float WidthInPixels(AdSize size, const AdScreenInfo& screen);

  AdSignal<>& Loaded();
  AdSignal<std::string>& FailedToLoad();

  struct State;

 private:
  std::shared_ptr<AdSimulator> network_;
  const std::string unitId_;
  const AdSize size_;
  const AdPosition position_;
  std::shared_ptr<State> state_;
};

}  // namespace engine
