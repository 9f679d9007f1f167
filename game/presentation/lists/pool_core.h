#pragma once
// The design shared by the two pool classes (ScrollRectFrameWork::ObjectPool and
// MyScript::ObjectPool): copies of one template, handed out first idle first, made anew without
// bound when all are out, and hidden when returned, by deactivation or by transparency.
//
// Each pool class has its own marker class, so a copy is returned only by the class that made it.
// A marker holds its pool through a handle: a copy outliving its pool reads as belonging to none.
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/visibility_group.h"
#include "game/presentation/animation/property_animation.h"
#include "game/presentation/lists/scene_template.h"

namespace game {

// Marker on every copy: its pool and whether it is idle.
template <class Pool>
class PoolMarker : public engine::Component {
 public:
  bool isInPool = false;
  engine::Handle<Pool> pool;
  engine::Handle<engine::VisibilityGroup> visibilityGroup;  // set in Fade pools only
};

template <class Pool, class Marker>
class PoolCore : public engine::Lifetime {
 public:
  enum class PoolBehaviour : std::int32_t { Deactivate = 0, Fade = 1 };

  PoolCore(SceneTemplate objectTemplate, int initialSize, engine::SceneObject* parent, PoolBehaviour poolBehaviour)
      : objectTemplate_(std::move(objectTemplate)), parent_(parent), poolBehaviour_(poolBehaviour) {
    for (int i = 0; i < initialSize; ++i) CreateObject();
  }

  engine::SceneObject* GetObject() {
    bool instantiated = false;
    return GetObject(instantiated);
  }
  // `instantiated` tells whether a new copy had to be made.
  engine::SceneObject* GetObject(bool& instantiated) {
    instantiated = false;
    Marker* marker = nullptr;
    for (auto& h : poolObjects_) {
      if (h && h->isInPool) {
        marker = h.Get();
        break;
      }
    }
    if (!marker) {
      marker = CreateObject();
      instantiated = true;
    }
    if (poolBehaviour_ == PoolBehaviour::Deactivate) {
      marker->Object().SetActive(true);
    } else if (marker->visibilityGroup) {
      marker->visibilityGroup->SetAlpha(1);
      marker->visibilityGroup->SetInteractable(true);
      marker->visibilityGroup->SetBlocksInput(true);
    }
    marker->isInPool = false;
    return &marker->Object();
  }
  // Moves the copy under `parent`, keeping its local placement.
  engine::SceneObject* GetObject(engine::SceneObject* parent) {
    bool instantiated = false;
    return GetObject(parent, instantiated);
  }
  engine::SceneObject* GetObject(engine::SceneObject* parent, bool& instantiated) {
    engine::SceneObject* obj = GetObject(instantiated);
    obj->SetParent(parent, false);
    return obj;
  }
  // The copy's T component (none when it has none; the copy is handed out all the same).
  template <class T>
  T* GetObject() {
    return GetObject()->template GetComponent<T>();
  }
  template <class T>
  T* GetObject(bool& instantiated) {
    return GetObject(instantiated)->template GetComponent<T>();
  }
  template <class T>
  T* GetObject(engine::SceneObject* parent) {
    return GetObject(parent)->template GetComponent<T>();
  }
  template <class T>
  T* GetObject(engine::SceneObject* parent, bool& instantiated) {
    return GetObject(parent, instantiated)->template GetComponent<T>();
  }

  void ReturnObjectToPool(Marker* poolObject) {
    if (!poolObject) return;
    if (parent_) poolObject->Object().SetParent(parent_.Get(), false);
    if (poolBehaviour_ == PoolBehaviour::Deactivate) {
      poolObject->Object().SetActive(false);
    } else if (poolObject->visibilityGroup) {
      poolObject->visibilityGroup->SetAlpha(0);
      poolObject->visibilityGroup->SetInteractable(false);
      poolObject->visibilityGroup->SetBlocksInput(false);
    }
    poolObject->isInPool = true;
  }

  // Returns the object to the pool that made it, known from its marker.
  static void ReturnObjectToPool(engine::SceneObject& sceneNode) {
    Marker* marker = sceneNode.GetComponent<Marker>();
    if (marker && marker->IsBeingDestroyed()) marker = nullptr;
    Pool* pool = marker ? marker->pool.Get() : nullptr;
    if (!pool) {
      engine::Log::Warning("[ObjectPool] ReturnToPool: The sceneNode " + sceneNode.Name() +
                           " does not belong to any pool.");
      return;
    }
    pool->ReturnObjectToPool(marker);
  }

  void ReturnAllObjectsToPool() {
    for (auto& h : Snapshot()) ReturnObjectToPool(h);
  }

  // Drops the markers; the copies stay in the scene as they are, belonging to no pool.
  void DestroyAllObjects() {
    for (Marker* m : Snapshot()) m->Destroy();
    poolObjects_.clear();
  }

  // An inactive, empty holder object for idle copies.
  static engine::SceneObject* CreatePoolContainer(engine::SceneObject& containerParent, const std::string& name) {
    engine::SceneObject& holder = containerParent.GetScene().CreateObject(name);
    holder.SetActive(false);
    holder.SetParent(&containerParent, true);
    return &holder;
  }

  // How many copies the pool has made and still holds (idle or not).
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& h : poolObjects_) n += h ? 1 : 0;
    return n;
  }
  engine::SceneObject* Parent() const { return parent_.Get(); }
  PoolBehaviour Behaviour() const { return poolBehaviour_; }

 protected:
  std::vector<Marker*> Snapshot() const {
    std::vector<Marker*> out;
    for (auto& h : poolObjects_)
      if (h) out.push_back(h.Get());
    return out;
  }

  SceneTemplate objectTemplate_;
  std::vector<engine::Handle<Marker>> poolObjects_;  // in order of making
  engine::Handle<engine::SceneObject> parent_;
  PoolBehaviour poolBehaviour_;

 private:
  Marker* CreateObject() {
    engine::Scene* scene = parent_ ? &parent_->GetScene() : engine::Scene::Current();
    engine::SceneObject& copy = objectTemplate_.Make(*scene, parent_.Get());
    Marker* marker = copy.AddComponent<Marker>();
    marker->pool = static_cast<Pool*>(this);
    if (poolBehaviour_ == PoolBehaviour::Fade) {
      engine::VisibilityGroup* group = LiveVisibilityGroup(copy);
      marker->visibilityGroup = group ? group : copy.AddComponent<engine::VisibilityGroup>();
    }
    poolObjects_.emplace_back(marker);
    ReturnObjectToPool(marker);  // a new copy starts idle
    return marker;
  }
};

}  // namespace game
