/*
 * Counts pulses; relaxed order suffices because the count guards no other data.
 */
#include "engine/platform/haptics.h"

namespace engine {

void Haptics::SelectionPulse() { selectionPulses_.fetch_add(1, std::memory_order_relaxed); }

}  // namespace engine
