#pragma once
// A small state machine of property clips on its object. Each state plays one clip; bool
// parameters drive transitions. When the component is enabled it plays its default state (the
// first one added, unless set) from the start; parameters keep their values.
//
// Transitions are checked once per frame, before the clip advances: the first transition (in the
// order added) from the current state, or from any state, whose parameter has the wanted value and
// whose target is not the current state switches to the target, which restarts from its start.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public Component {
 public:
  static constexpr const char* kAnyState = "";

  void AddState(std::string name, AnimationClip clip);
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  const std::string& DefaultState() const { return defaultState_; }
  void AddTransition(std::string from, std::string to, std::string parameter, bool value);

  // Plays a state from its start (unknown names are logged and ignored).
  void Play(const std::string& state);
  void SetBool(const std::string& parameter, bool value) { parameters_[parameter] = value; }
  bool GetBool(const std::string& parameter) const;

  const std::string& CurrentState() const { return current_; }
  float StateTime() const { return time_; }
  // A non-looping state has played to its end.
  bool StateFinished() const;

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct State {
    std::string name;
    AnimationClip clip;
  };
  struct Transition {
    std::string from, to, parameter;
    bool value;
  };
  const State* Find(const std::string& name) const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool> parameters_;
  std::string defaultState_;
  std::string current_;
  float time_ = 0;
};

}  // namespace engine
