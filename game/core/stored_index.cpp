/*
 * Moves an out-of-range index to the nearer end of the list and logs that it did; an index already
 * in range passes through silently.
 */
#include "game/core/stored_index.h"

#include <string>

#include "engine/log/log.h"

namespace game {

int ClampStoredIndex(int index, int count, std::string_view what) {
  if (index >= 0 && index < count) return index;
  // The count is tested first, so an empty list gives -1 even for a negative index. With five
  // items, 9 becomes 4 and -3 becomes 0.
  const int clamped = count <= 0 ? -1 : (index < 0 ? 0 : count - 1);
  engine::Log::Warning("Stored " + std::string(what) + " " + std::to_string(index) + " is outside 0.." +
                       std::to_string(count - 1) + "; using " + std::to_string(clamped));
  return clamped;
}

}  // namespace game
