#pragma once
// Plays one clip on its object: on request (Play), or each time it is enabled when asked to.
#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AnimationPlayer : public Component {
 public:
  AnimationPlayer() = default;
  explicit AnimationPlayer(AnimationClip clip, bool playOnEnable = false)
      : clip_(std::move(clip)), playOnEnable_(playOnEnable) {}

  const AnimationClip& Clip() const { return clip_; }
  void SetClip(AnimationClip clip) { clip_ = std::move(clip); }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

  // From the start, also while already playing.
  void Play();
  // Leaves the object as it is now.
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  float PlayTime() const { return time_; }

 protected:
  void OnEnable() override;
  void OnDisable() override { playing_ = false; }
  void OnFrame() override;

 private:
  AnimationClip clip_;
  bool playOnEnable_ = false;
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace engine
