#pragma once
// A template of a scene object: its name and the function that builds its components and
// children. Making a copy builds a fresh object tree (creation hooks run once it is active).
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {

struct SceneTemplate {
  std::string name;
  std::function<void(engine::SceneObject&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }

  // A new copy under `parent` (under the scene's root when none).
  engine::SceneObject& Make(engine::Scene& scene, engine::SceneObject* parent) const {
    return scene.Instantiate(build ? build : [](engine::SceneObject&) {}, parent, name);
  }
};

}  // namespace game
