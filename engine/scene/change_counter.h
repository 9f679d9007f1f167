#pragma once
// Counts changes to anything a frame shows: placement and layout, activity, components coming and
// going or switched, graphics' own state (colour, picture, text...), visibility groups, live
// particles. The scene compares it frame to frame, so the renderer skips frames that would be the
// same picture and the window loop sleeps while nothing changes.
//
// Who bumps it: every setter of drawn state, and only when the value really changes (a component
// that sets the same value every frame must not keep the window drawing). Not responsible for
// deciding what is drawn; Scene::FrameChanged reads it.
#include <cstdint>

namespace engine {

class ChangeCounter {
 public:
  static void Bump() { ++count_; }
  static std::uint64_t Count() { return count_; }

  // Sets `field` to `value`, bumping the counter when that changed it; true when it did.
  template <class T, class U>
  static bool Assign(T& field, U&& value) {
    if (field == value) return false;
    field = static_cast<U&&>(value);
    Bump();
    return true;
  }

 private:
  inline static std::uint64_t count_ = 1;
};

}  // namespace engine
