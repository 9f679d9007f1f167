#pragma once
// The whole game built in this process, as the binary builds it: headless, over the build's
// assets and a temporary data folder, with adverts that never fill. Time moves only in Advance.
#include <cstdlib>
#include <string>

#include "engine/app/application.h"
#include "engine/input/input_system.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "game/app/game_app.h"
#include "game/presentation/popups/popup_manager.h"
#include "tests/support/test_support.h"

namespace popuptest {

inline engine::AppOptions GameOptions(const qrvtest::TempDir& dir) {
  engine::AppOptions o;
  o.headless = true;
  o.seed = 3;
  o.dataDir = (dir.Path() / "data").string();
  o.assetDir = QRV_TEST_ASSET_DIR;
  o.adFillSeconds = engine::AppOptions::kMaxAdFillSeconds;  // no advert ever covers a popup
  return o;
}

class GameRun {
 public:
  GameRun() : app(GameOptions(dir)) {
    std::string error;
    opened = app.Open(error);
    EXPECT_TRUE(opened) << error;
    if (opened) game::BuildGame(app);
  }

  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += engine::Application::kHeadlessStep) app.Step(engine::Application::kHeadlessStep);
  }
  game::Popup* Popup(const std::string& id) const {
    return game::PopupManager::instance ? game::PopupManager::instance->GetPopupById(id) : nullptr;
  }
  // A press and release at the centre of the object, through the input path a player uses.
  void Tap(const engine::SceneObject& object) {
    const engine::RectF r = object.Rect().WorldBounds();
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    app.Input()->QueuePointerDown(centre);
    app.Input()->QueuePointerUp(centre);
    Advance(2 * engine::Application::kHeadlessStep);
  }

  qrvtest::TempDir dir;
  engine::Application app;
  bool opened = false;
};

}  // namespace popuptest
