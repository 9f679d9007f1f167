/*
 * Counts down frame time and takes one copy from a fading pool at each expiry. The pool starts
 * empty, so a copy is made whenever none is idle.
 */
#include "game/presentation/lists/object_spawner.h"

#include "engine/scene/scene.h"
#include "game/presentation/lists/spawn_object.h"

namespace game::MyScript {

void ObjectSpawner::OnFirstFrame() {
  spawnObjectPool = std::make_unique<ObjectPool>(spawnObjectTemplate, 0, &Object(), ObjectPool::PoolBehaviour::Fade);
}

void ObjectSpawner::OnFrame() {
  timer -= Time().DeltaTime();
  if (timer > 0) return;
  SpawnObject();
  timer = spawnRate;  // set, not added: an overshoot is dropped
}

void ObjectSpawner::SpawnObject() {
  if (!spawnObjectPool) return;
  // Without a SpawnObject component, the copy still leaves the pool.
  if (auto* spawned = spawnObjectPool->GetObject<MyScript::SpawnObject>()) spawned->Spawned();
}

}  // namespace game::MyScript
