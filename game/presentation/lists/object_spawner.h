#pragma once
// Takes a SpawnObject from a transparency pool every spawnRate seconds (the first one in the
// first frame). The copies stay under the spawner and come back when they return themselves.
#include <memory>

#include "game/presentation/lists/my_script_object_pool.h"
#include "game/presentation/lists/scene_template.h"
#include "game/presentation/my_script_ui_base.h"

namespace game::MyScript {

class ObjectSpawner : public UIBase {
 public:
  // Set with the scene; the template's object carries a SpawnObject.
  SceneTemplate spawnObjectTemplate;
  float spawnRate = 0;

  ObjectPool* SpawnObjectPool() const { return spawnObjectPool.get(); }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  virtual void SpawnObject();

  std::unique_ptr<ObjectPool> spawnObjectPool;
  float timer = 0;
};

}  // namespace game::MyScript
