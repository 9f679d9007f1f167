#pragma once
// Short messages to the player, one at a time: each stays for its own time, then takes one second
// to disappear; messages that arrive meanwhile wait in order. The toast's object stays active; its
// direct children are what shows and hides, and an animator on the object plays the appearance and
// the disappearance from the bool parameter "show".
#include <deque>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class Animator;
class Text;
}  // namespace engine

namespace game {

class Toast : public engine::Component {
 public:
  struct AToast {
    std::string msg;
    float time = 0;
  };

  static constexpr float kHideSeconds = 1.f;

  // Rectangles are referred to by their objects.
  engine::SceneObject* backgroundTransform = nullptr;  // scene
  engine::SceneObject* messageTransform = nullptr;     // scene; carries the message's text

  static Toast* instance;

  void ShowMessage(const std::string& msg, float time);
  void SetMessage(const std::string& msg);
  void SetEnabled(bool enabled);
  void Show(const AToast& aToast);
  void Hide();
  void CompleteHiding();
  void ShowOldestToast();

  bool IsShowing() const { return isShowing; }
  std::size_t QueuedCount() const { return queue.size(); }
  // The message on screen, empty when idle (for the automation state).
  std::string CurrentMessage() const;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::Animator* GetAnimator() const;
  engine::Text* MessageText() const;

  bool isShowing = false;
  std::deque<AToast> queue;
};

}  // namespace game
