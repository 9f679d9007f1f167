#pragma once
// The toast: a dark panel low on the screen with one message at a time, which fades and scales in,
// then fades out.
namespace engine {
class SceneObject;
}

namespace game {

class Toast;

// The toast as the last child of `overlay`, so it draws above screens and popups.
Toast* BuildToast(engine::SceneObject& overlay);

}  // namespace game
