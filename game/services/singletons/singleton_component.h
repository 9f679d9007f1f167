#pragma once
// The services' own base for a one-per-scene component, reached through Instance(). It behaves
// as the screen framework's base, but keeps a registration of its own.
#include <string>

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/type_name.h"

namespace game::MyScript {

template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    if (!instance_) {
      if (engine::Scene* scene = engine::Scene::Current()) instance_ = scene->FindFirst<T>();
    }
    if (!instance_) {
      engine::Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                           TypeName<T>() + ".");
    }
    return instance_.Get();
  }

  static bool Exists() { return static_cast<bool>(instance_); }

  // The first registration wins; a second component of the type keeps running, unregistered.
  bool SetInstance() {
    T* self = Object().template GetComponent<T>();
    if (instance_ && instance_.Get() != self) {
      engine::Log::Warning("[SingletonComponent] Instance already set for type " + TypeName<T>());
      return false;
    }
    instance_ = self;
    return true;
  }

 protected:
  // Derived classes that override this call it first.
  void OnCreate() override { SetInstance(); }

 private:
  // A handle, so a destroyed component reads as absent and the next Instance() searches again.
  static inline engine::Handle<T> instance_;
};

}  // namespace game::MyScript
