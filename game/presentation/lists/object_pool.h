#pragma once
// The scroll-list framework's pool of copies of one template (rows of the expandable list, the
// extra-words popup's rows). See PoolCore for the rules.
#include "game/presentation/lists/pool_core.h"

namespace game::ScrollRectFrameWork {

class ObjectPool;

class PoolObject : public PoolMarker<ObjectPool> {};

class ObjectPool : public PoolCore<ObjectPool, PoolObject> {
 public:
  using PoolCore::PoolCore;
  using PoolCore::ReturnObjectToPool;

  // Destroys every copy and forgets them.
  void DestroyAllSceneNodes();
};

}  // namespace game::ScrollRectFrameWork
