#pragma once
// Tells the player, once each, when their progress is at risk: the stored progress was damaged
// and a new game began, the save file (ad removal, consent) was damaged and reset while the
// progress is intact (each damaged file is kept), saves are not reaching the disk for now (they
// are kept and retried), or nothing can be saved this run at all (the game still plays).
// It only watches the preference store and the save file and shows a toast; keeping and retrying the saves is the
// store's own work. The scene sets `prefs`; with none it watches the application's store.
#include <string>

#include "engine/scene/component.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class StoreNotice : public engine::Component {
 public:
  static constexpr float kSeconds = 4.f;
  static constexpr const char* kMovedAside =
      "Your saved progress was damaged, so a new game began. A copy was kept.";
  static constexpr const char* kSaveFileMovedAside =
      "Damaged ad and privacy settings were reset. Coins and levels are safe.";
  static constexpr const char* kWritesFailing = "Your progress can't be saved right now. The game will keep trying.";
  static constexpr const char* kUnavailable = "Your progress can't be saved on this device. You can still play.";

  engine::PreferenceStore* prefs = nullptr;  // scene

 protected:
  void OnFrame() override;

 private:
  bool toldMovedAside_ = false;
  bool toldSaveFileMovedAside_ = false;
  bool toldFailing_ = false;
  bool toldUnavailable_ = false;
};

}  // namespace game
