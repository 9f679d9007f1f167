/*
 * Holds the parts of the property animations that do not depend on the template's parameters.
 */
#include "game/presentation/animation/property_animation.h"

namespace game {

const char* PropertyAnimationKinds::TypeName(Type type) {
  switch (type) {
    case Type::PositionX: return "PositionX";
    case Type::PositionY: return "PositionY";
    case Type::ScaleX: return "ScaleX";
    case Type::ScaleY: return "ScaleY";
    case Type::RotationZ: return "RotationZ";
    case Type::Width: return "Width";
    case Type::Height: return "Height";
    case Type::Color: return "Color";
    case Type::Alpha: return "Alpha";
  }
  // Reached only by a value outside the enumeration.
  return "Unknown";
}

// On null an Alpha animation either adds its own group or logs an error and does not play.
engine::VisibilityGroup* LiveVisibilityGroup(const engine::SceneObject& object) {
  for (auto* group : object.GetComponents<engine::VisibilityGroup>())
    if (!group->IsBeingDestroyed()) return group;
  return nullptr;
}

}  // namespace game
