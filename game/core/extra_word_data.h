#pragma once
// Holder of the remaining extra words as array text, kept under "ExtraWordList".
#include <string>

namespace engine {
class PreferenceStore;
}

namespace game {

struct ExtraWordData {
  static constexpr const char* kKey = "ExtraWordList";

  std::string extraWordRemainData;

  void Load(const engine::PreferenceStore& prefs);
  void Save(engine::PreferenceStore& prefs) const;
};

}  // namespace game
