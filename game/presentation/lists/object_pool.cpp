/*
 * Destroys the objects behind the markers still alive, walking a copied list.
 */
#include "game/presentation/lists/object_pool.h"

namespace game::ScrollRectFrameWork {

void ObjectPool::DestroyAllSceneNodes() {
  for (PoolObject* marker : Snapshot()) marker->Object().Destroy();
  poolObjects_.clear();
}

}  // namespace game::ScrollRectFrameWork
