#include "engine/screen/screen_service.h"

#include <algorithm>

#include "engine/scene/change_counter.h"

namespace engine {

namespace {
ScreenService* g_screen = nullptr;
}  // namespace

ScreenService* ScreenService::Current() { return g_screen; }

Vec2 ScreenService::SizeOrReference() {
  if (const ScreenService* s = Current())
    return {static_cast<float>(s->Width()), static_cast<float>(s->Height())};
  return {static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};
}

ScreenService::~ScreenService() {
  if (g_screen == this) g_screen = nullptr;
}

void ScreenService::Publish() { g_screen = this; }

void ScreenService::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ChangeCounter::Bump();
  onResized.Raise(width, height);
}

RectF ScreenService::SafeArea() const {
  const RectF full{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  if (!givenSafeArea_) return full;
  const RectF& given = *givenSafeArea_;
  // A screen made smaller since the start cuts the given area down to what is left of it.
  const float left = std::clamp(given.x, 0.f, full.width), top = std::clamp(given.y, 0.f, full.height);
  const float right = std::clamp(given.x + given.width, 0.f, full.width);
  const float bottom = std::clamp(given.y + given.height, 0.f, full.height);
  if (right <= left || bottom <= top) return full;
  // Given with the origin at the top left; world space has it at the bottom left.
  return {left, full.height - bottom, right - left, bottom - top};
}

}  // namespace engine
