#include "game/presentation/display/play_column.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/scene/scene_object.h"

namespace game {

void PlayColumn::Refit() {
  const engine::SceneObject* parent = Object().Parent();
  if (!parent) return;
  const engine::Vec2 room = parent->Rect().Size();
  fittedFor_ = room;
  const float width = std::min(room.x, maxAspect * room.y);
  const float side = std::max(0.f, (room.x - width) / 2);
  engine::LayoutRect& rect = Rect();
  rect.SetOffsetMin({side, rect.OffsetMin().y});
  rect.SetOffsetMax({-side, rect.OffsetMax().y});
}

void PlayColumn::OnEnable() {
  // At the resize itself, before any frame hook lays things out inside the column.
  if (auto* app = engine::Application::Instance(); app && resizeToken_ == 0)
    resizeToken_ = app->onScreenResized.Add([this](int, int) { Refit(); });
  Refit();
}

void PlayColumn::OnDisable() {
  if (auto* app = engine::Application::Instance(); app && resizeToken_ != 0) app->onScreenResized.Remove(resizeToken_);
  resizeToken_ = 0;
}

void PlayColumn::OnFrame() {
  // A parent resized some other way (a fixed canvas size in a test, a refit above).
  if (const engine::SceneObject* parent = Object().Parent(); parent && parent->Rect().Size() != fittedFor_) Refit();
}

}  // namespace game
