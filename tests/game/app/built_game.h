#pragma once
// The real game scene, built headless on the reference screen over a temporary data folder, for
// tests that look at what the builders made.
#include <string>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "game/app/game_app.h"
#include "tests/support/test_support.h"

namespace apptest {

class BuiltGame {
 public:
  BuiltGame() : app(Options(data)) {
    engine::Log::SetConsoleEnabled(false);
    std::string error;
    if (!app.Open(error)) ADD_FAILURE() << error;
    game::BuildGame(app);
    app.Step(engine::Application::kHeadlessStep);
  }

  qrvtest::TempDir data;
  engine::Application app;

 private:
  static engine::AppOptions Options(const qrvtest::TempDir& dir) {
    engine::AppOptions o;
    o.headless = true;
    o.dataDir = dir.Str();
    o.assetDir = QRV_TEST_ASSET_DIR;
    return o;
  }
};

}  // namespace apptest
