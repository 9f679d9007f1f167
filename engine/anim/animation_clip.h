#pragma once
// A short property animation: curves over time, each driving one property of the object it is
// played on. Sampling writes every track's value at the given time.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/curve.h"

namespace engine {

class SceneObject;

enum class AnimatedProperty { ScaleX, ScaleY, Rotation, AnchoredX, AnchoredY, Custom };

struct AnimationTrack {
  AnimatedProperty property = AnimatedProperty::Custom;
  AnimationCurve curve;
  std::function<void(SceneObject&, float)> setter;  // Custom tracks only (e.g. opacity)
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, bool loop = false) : name_(std::move(name)), loop_(loop) {}

  AnimationClip& AddTrack(AnimatedProperty property, AnimationCurve curve);
  AnimationClip& AddCustomTrack(AnimationCurve curve, std::function<void(SceneObject&, float)> setter);

  const std::string& Name() const { return name_; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // The time of the last key over all tracks.
  float Length() const;
  const std::vector<AnimationTrack>& Tracks() const { return tracks_; }

  // Writes every track at `time` (seconds from the clip's start; wrapped when looping, else
  // held at the ends).
  void Sample(SceneObject& object, float time) const;

 private:
  std::string name_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
};

}  // namespace engine
