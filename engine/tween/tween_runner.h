#pragma once
// Runs the scene's value tweens, in the late phase of every frame. A tween made during a frame
// starts counting from the next frame. Tweens tied to an object end (without completing) once the
// object is destroyed; they keep running while it is merely inactive.
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenRunner : public SceneSystem {
 public:
  // The scene's runner, added on first use.
  static TweenRunner& Of(Scene& scene);

  // Tweens the object's local scale to `to`.
  static std::shared_ptr<Tween> ScaleTo(SceneObject& target, Vec3 to, float duration);
  // Tweens any float from its current value (read at start) to `to`. With `tiedTo`, the tween
  // ends when that object is destroyed.
  static std::shared_ptr<Tween> FloatTo(Scene& scene, std::function<float()> getter, std::function<void(float)> setter,
                                        float to, float duration, SceneObject* tiedTo = nullptr);

  std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);
  // Kills every tween tied to the object; returns how many were running.
  int KillTweensOf(const SceneObject& object, bool complete = false);
  std::size_t ActiveCount() const;

  void LatePhase(Scene& scene) override;
  // Running tweens (delayed ones too) have work every frame.
  double SecondsToNextWork(const Scene& scene) const override {
    return tweens_.empty() ? SceneSystem::SecondsToNextWork(scene) : 0.0;
  }

 private:
  explicit TweenRunner(Scene& scene) : scene_(&scene) {}
  Scene* scene_;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
