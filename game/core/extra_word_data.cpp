/*
 * Copies the remaining extra words, as unparsed text, between the preference store and memory
 * under one key.
 */
#include "game/core/extra_word_data.h"

#include "engine/storage/preference_store.h"

namespace game {

void ExtraWordData::Load(const engine::PreferenceStore& prefs) { extraWordRemainData = prefs.GetString(kKey); }

void ExtraWordData::Save(engine::PreferenceStore& prefs) const { prefs.SetString(kKey, extraWordRemainData); }

}  // namespace game
