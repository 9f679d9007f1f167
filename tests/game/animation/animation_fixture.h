#pragma once
// A scene with one object to animate, stepped in frames of an exactly representable length so
// pass ends land on whole frames.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/visibility_group.h"

namespace animtest {

struct SceneFixture : ::testing::Test {
  static constexpr double kFrame = 0.125;
  engine::Scene scene;
  engine::SceneObject& obj = scene.CreateObject("target");

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(kFrame);
  }
  template <class T>
  int CountOf(const engine::SceneObject& o) const {
    return static_cast<int>(o.GetComponents<T>().size());
  }
};

}  // namespace animtest
