/*
 * Keeps the current state by name and samples its clip at the time since it started. Only Play
 * changes the current state, and it also resets the time and writes the clip's first values. A
 * frame either switches state or advances the current one, not both.
 */
#include "engine/anim/animator.h"

#include "engine/log/log.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Animator::AddState(std::string name, AnimationClip clip) {
  // Must run before name is moved from below.
  if (defaultState_.empty()) defaultState_ = name;
  for (auto& s : states_) {
    if (s.name == name) {
      // Replacing a clip leaves the play time alone, so a state that is playing carries on
      // mid-way.
      s.clip = std::move(clip);
      return;
    }
  }
  states_.push_back({std::move(name), std::move(clip)});
}

void Animator::AddTransition(std::string from, std::string to, std::string parameter, bool value) {
  transitions_.push_back({std::move(from), std::move(to), std::move(parameter), value});
}

bool Animator::GetBool(const std::string& parameter) const {
  auto it = parameters_.find(parameter);
  return it != parameters_.end() && it->second;
}

const Animator::State* Animator::Find(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Play(const std::string& state) {
  const State* s = Find(state);
  if (!s) {
    Log::Warning(DebugName() + ": no animation state '" + state + "'");
    return;
  }
  current_ = s->name;
  time_ = 0;
  s->clip.Sample(Object(), 0);
}

bool Animator::StateFinished() const {
  const State* s = Find(current_);
  return s && !s->clip.Loop() && time_ >= s->clip.Length();
}

void Animator::OnEnable() {
  if (Find(defaultState_)) Play(defaultState_);
}

void Animator::OnFrame() {
  if (current_.empty() && Find(defaultState_)) {
    // States were added after the component was enabled.
    Play(defaultState_);
    return;
  }
  for (const auto& t : transitions_) {
    // Skipping the current target stops a parameter that stays set from restarting its state every
    // frame.
    if (t.to == current_ || (t.from != kAnyState && t.from != current_)) continue;
    // An unset parameter reads as false, so a transition wanting false can fire before any
    // SetBool.
    if (GetBool(t.parameter) != t.value || !Find(t.to)) continue;
    Play(t.to);
    return;
  }
  const State* s = Find(current_);
  if (!s) return;
  time_ += Time().DeltaTime();
  s->clip.Sample(Object(), time_);
}

}  // namespace engine
