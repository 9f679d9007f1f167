/*
 * Builds value tweens and steps them once per late phase of their scene. ScaleTo and FloatTo pack
 * the reading of the start value and the writing of later values into a starter closure, then pass
 * the tween through Of and Add to the scene's runner. KillTweensOf leaves ended tweens in the
 * list; LatePhase removes them after its stepping loop.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>

namespace engine {

TweenRunner& TweenRunner::Of(Scene& scene) {
  if (auto* runner = scene.GetSystem<TweenRunner>()) return *runner;
  return *scene.AddSystem(std::unique_ptr<TweenRunner>(new TweenRunner(scene)));
}

std::shared_ptr<Tween> TweenRunner::Add(std::shared_ptr<Tween> tween) {
  tween->SetCreatedFrame(scene_->GetClock().Frame());
  tweens_.push_back(tween);
  return tween;
}

std::shared_ptr<Tween> TweenRunner::ScaleTo(SceneObject& target, Vec3 to, float duration) {
  Handle<SceneObject> h(&target);
  // Captures a handle, since the object may be destroyed during the delay or between two frames;
  // both closures check it before touching the object.
  auto starter = [h, to]() -> std::function<void(float)> {
    if (!h) return {};
    const Vec3 from = h->Rect().LocalScale();
    return [h, from, to](float k) {
      // From 1 to 1.1, k = 0.5 gives 1.05; k above 1 overshoots the target.
      if (SceneObject* o = h.Get()) o->Rect().SetLocalScale(from + (to - from) * k);
    };
  };
  return Of(target.GetScene()).Add(std::make_shared<Tween>(std::move(starter), duration, &target));
}

std::shared_ptr<Tween> TweenRunner::FloatTo(Scene& scene, std::function<float()> getter,
                                            std::function<void(float)> setter, float to, float duration,
                                            SceneObject* tiedTo) {
  auto starter = [getter = std::move(getter), setter = std::move(setter), to]() -> std::function<void(float)> {
    const float from = getter ? getter() : 0.f;
    return [setter, from, to](float k) {
      if (setter) setter(from + (to - from) * k);
    };
  };
  return Of(scene).Add(std::make_shared<Tween>(std::move(starter), duration, tiedTo));
}

int TweenRunner::KillTweensOf(const SceneObject& object, bool complete) {
  int n = 0;
  // Killing with completion runs callbacks that may add tweens and so reallocate tweens_; the copy
  // keeps the iteration valid.
  const auto snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->IsActive() && t->TiedTo(&object)) {
      ++n;
      t->Kill(complete);
    }
  }
  return n;
}

std::size_t TweenRunner::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->IsActive(); }));
}

void TweenRunner::LatePhase(Scene& scene) {
  const float dt = scene.GetClock().DeltaTime();
  const std::uint64_t frame = scene.GetClock().Frame();
  // A snapshot: callbacks may start or kill tweens.
  const auto snapshot = tweens_;
  for (auto& t : snapshot) {
    // Activity is checked at each step because an earlier callback in this pass may have killed
    // the tween.
    if (!t->IsActive() || t->CreatedFrame() == frame) continue;
    Scene::Guarded("tween", [&] { t->Advance(dt); });
  }
  std::erase_if(tweens_, [](auto& t) { return !t->IsActive(); });
}

}  // namespace engine
