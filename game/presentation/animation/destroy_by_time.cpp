/*
 * Runs one of two separate timers, chosen by hideObject: a single delayed call, or a counter
 * advanced in physics steps.
 */
#include "game/presentation/animation/destroy_by_time.h"

#include "engine/scene/scene.h"

namespace game {

void DestroyByTime::OnFirstFrame() {
  if (hideObject) return;
  InvokeLater(destroyTime, [this] { Object().Destroy(); });
}

// Being hidden midway discards the time counted so far.
void DestroyByTime::OnEnable() { elapsedTime = 0; }

void DestroyByTime::OnPhysicsStep() {
  if (!hideObject) return;
  elapsedTime += Time().PhysicsStep();
  if (elapsedTime >= destroyTime) {
    Object().SetActive(false);
    elapsedTime = 0;
  }
}

}  // namespace game
