/*
 * Sets the target once, on creation; without an application it does nothing.
 */
#include "game/presentation/display/frame60_controller.h"

#include "engine/app/application.h"

namespace game {

void Frame60Controller::OnCreate() {
  if (engine::Application* app = engine::Application::Instance()) app->SetTargetFrameRate(60);
}

}  // namespace game
