#pragma once
// The game's property animation: one UI property of an object (position, scale, rotation, size,
// colour or opacity) animated over a duration. Game code makes one through a static factory,
// optionally sets style, curve or finish callbacks, and calls Play:
//
//   auto* a = UIAnimation::ScaleX(ball, 1.2f, 0.15f);
//   a->style = UIAnimation::Style::EaseOut;
//   a->Play();
//
// There is one component per kind per object: a second factory call of a kind takes over the live
// one (keeping its style, curve, delay, loop and finish callbacks). A factory-made animation
// removes itself at the end of a non-looping pass.
#include "game/presentation/animation/property_animation.h"

namespace game {

class UIAnimation : public PropertyAnimation<UIAnimation, true> {
 public:
  // Adds a visibility group that lets input through when the object has none; the group goes away
  // again with the animation.
  static UIAnimation* Alpha(engine::SceneObject& sceneNode, float to, float duration) {
    return Numeric(sceneNode, Type::Alpha, to, duration);
  }
  static UIAnimation* Alpha(engine::SceneObject& sceneNode, float from, float to, float duration) {
    return Numeric(sceneNode, Type::Alpha, from, to, duration);
  }
};

}  // namespace game
