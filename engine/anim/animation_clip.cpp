/*
 * Builds a clip from tracks and writes their values for one moment onto an object. Sample
 * evaluates all curves at the same time and sends each result to the object's rect or to a custom
 * setter. No playback position is kept here, so the caller supplies the time.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {

AnimationClip& AnimationClip::AddTrack(AnimatedProperty property, AnimationCurve curve) {
  tracks_.push_back({property, std::move(curve), {}});
  return *this;
}

AnimationClip& AnimationClip::AddCustomTrack(AnimationCurve curve, std::function<void(SceneObject&, float)> setter) {
  tracks_.push_back({AnimatedProperty::Custom, std::move(curve), std::move(setter)});
  return *this;
}

float AnimationClip::Length() const {
  float length = 0;
  // An empty curve has no last key to read; a clip without keys gets length 0.
  for (const auto& t : tracks_)
    if (!t.curve.Empty()) length = std::max(length, t.curve.Keys().back().time);
  return length;
}

void AnimationClip::Sample(SceneObject& object, float time) const {
  const float length = Length();
  // At exactly the length the last key still shows: with length 2, 2.0 stays and 2.5 becomes 0.5.
  // A zero length would make fmod return NaN.
  if (loop_ && length > 0.f && time > length) time = std::fmod(time, length);
  LayoutRect& rect = object.Rect();
  for (const auto& track : tracks_) {
    const float v = track.curve.Evaluate(time);
    switch (track.property) {
      case AnimatedProperty::ScaleX: {
        // Reading the scale back first lets ScaleX and ScaleY tracks combine.
        Vec3 s = rect.LocalScale();
        s.x = v;
        rect.SetLocalScale(s);
        break;
      }
      case AnimatedProperty::ScaleY: {
        Vec3 s = rect.LocalScale();
        s.y = v;
        rect.SetLocalScale(s);
        break;
      }
      case AnimatedProperty::Rotation:
        rect.SetLocalRotation(v);
        break;
      case AnimatedProperty::AnchoredX:
        rect.SetAnchoredPosition({v, rect.AnchoredPosition().y});
        break;
      case AnimatedProperty::AnchoredY:
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, v});
        break;
      case AnimatedProperty::Custom:
        if (track.setter) track.setter(object, v);
        break;
    }
  }
}

}  // namespace engine
