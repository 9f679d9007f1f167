/*
 * Advances a clip's time by each frame's delta and samples it onto the object until a non-looping
 * clip ends.
 */
#include "engine/anim/animation_player.h"

#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"

namespace engine {

void AnimationPlayer::Play() {
  playing_ = true;
  time_ = 0;
  clip_.Sample(Object(), 0);
}

void AnimationPlayer::OnEnable() {
  if (playOnEnable_) Play();
}

void AnimationPlayer::OnFrame() {
  if (!playing_) return;
  time_ += Time().DeltaTime();
  if (!clip_.Loop() && time_ >= clip_.Length()) {
    // Clamped before sampling, so the final write is the end pose.
    time_ = clip_.Length();
    playing_ = false;
  }
  clip_.Sample(Object(), time_);
}

}  // namespace engine
