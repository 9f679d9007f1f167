#include "game/presentation/display/screen_shot.h"

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace game {

std::string ScreenShot::ShotPath(const std::string& dataPath, int number) {
  // An unset data folder means the working folder, never the file system's root.
  const std::string base = dataPath.empty() ? std::string(".") : dataPath;
  return base + "/../screen-" + std::to_string(number) + ".png";
}

std::string ScreenShot::FreeShotPath(const std::string& dataPath) {
  for (int number = 0;; ++number) {
    std::string path = ShotPath(dataPath, number);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return path;
  }
}

void ScreenShot::OnFrame() {
  const engine::InputSystem* input = engine::InputSystem::Of(GetScene());
  if (input && input->KeyWentDown(SDLK_k)) StartRoutine(ScreenshotEncode());
}

engine::Routine ScreenShot::ScreenshotEncode() {
  co_await engine::WaitEndOfFrame();
  engine::Renderer* renderer = GetScene().GetSystem<engine::Renderer>();
  if (!renderer) co_return;
  // Read now, while this frame's drawing is what the renderer holds; freed on every way out.
  engine::SurfacePtr frame = renderer->CaptureFrame();
  co_await engine::WaitNextFrame();
  const engine::Application* app = engine::Application::Instance();
  const std::string path = FreeShotPath(app ? app->PersistentDataPath() : std::string());
  std::string error;
  if (!engine::Renderer::SavePng(frame.get(), path, error)) co_return;
  ++count;
}

}  // namespace game
