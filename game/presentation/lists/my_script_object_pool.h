#pragma once
// The framework's own pool (used by ObjectSpawner): the same rules as the scroll-list pool,
// without the operation that destroys the copies. Each pool class returns only its own copies.
#include "game/presentation/lists/pool_core.h"

namespace game::MyScript {

class ObjectPool;

class PoolObject : public PoolMarker<ObjectPool> {};

class ObjectPool : public PoolCore<ObjectPool, PoolObject> {
 public:
  using PoolCore::PoolCore;
  using PoolCore::ReturnObjectToPool;
};

}  // namespace game::MyScript
