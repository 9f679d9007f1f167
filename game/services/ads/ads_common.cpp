#include "game/services/ads/ads_common.h"

namespace game::MyScript {

std::string ConsentTypeName(ConsentType consent) {
  switch (consent) {
    case ConsentType::Unknown: return "Unknown";
    case ConsentType::Personalized: return "Personalized";
    case ConsentType::NonPersonalized: return "NonPersonalized";
  }
  // A stored value is taken without a range check, so an odd one shows as its number.
  return std::to_string(static_cast<int>(consent));
}

std::string AdStateName(AdState state) {
  switch (state) {
    case AdState::None: return "None";
    case AdState::Loading: return "Loading";
    case AdState::Loaded: return "Loaded";
    case AdState::Showing: return "Showing";
    case AdState::Shown: return "Shown";
    case AdState::Wait: return "Wait";
  }
  return std::to_string(static_cast<int>(state));
}

}  // namespace game::MyScript
