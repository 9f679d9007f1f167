// The play field's costs: building the board of the largest level (hint tiles, cut, balls), and
// frames of play with its balls in the walled field, drawn offscreen at 1080 x 1920 and not drawn.
// Beside the game's physics frame runs a bare Box2D world of the same bodies, so the two compare
// in one run. Last, a frame of the whole game (background, header, boosters, field) played by a
// player at level 100 (24 balls) with its balls moving, drawn offscreen at 1080 x 1920, 1440 x 2560
// and 2160 x 3840 after the first frames a window would have drawn long before; its floor,
// measured in the same benchmark after the frames, is the same number of tiles written by a pool
// of the same threads (`floorUs`, `overFloor` the ratio). Presenting is timed in the real window
// by scripts/felt. Beside it a one-thread memset of a frame of each size.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "game/play/game_manager.h"
#include "game/presentation/popups/popup_manager.h"

#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/render/worker_pool.h"
#include "engine/resources/picture_library.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/app/field_builder.h"
#include "game/app/game_app.h"
#include "game/play/word_ball_manager.h"
#include "game/play/word_ball_obj.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/sound/sound_manager.h"
#include "tests/e2e/seeded_player.h"

namespace {

using namespace game;

// The heaviest board of the shipped levels: eight words of nine letters (sixteen balls when cut in
// two), and nine-word levels for the board's rows.
const std::vector<WordData> kLargest = {
    {"ABC", 0, false},       {"ABCDEFG", 0, false},   {"ABCDEFGHI", 0, false}, {"BCDEFGHIJ", 0, false},
    {"CDEFGHIJK", 0, false}, {"DEFGHIJKL", 0, false}, {"EFGHIJKLM", 0, false}, {"FGHIJKLMN", 0, false},
    {"GHIJKLMNO", 0, false}};

struct Field {
  explicit Field(bool draw) {
    static const bool started = [] {
      SDL_Init(SDL_INIT_VIDEO);
      IMG_Init(IMG_INIT_PNG);
      TTF_Init();
      engine::PictureLibrary::SetAssetDir(QRV_DEFAULT_ASSET_DIR);
      return true;
    }();
    (void)started;
    engine::Random::Seed(11);
    scene = std::make_unique<engine::Scene>();
    world = scene->AddSystem(std::make_unique<engine::PhysicsWorld>());
    scene->AddSystem(std::make_unique<engine::LayoutRebuilder>());
    if (draw) {
      std::string error;
      scene->AddSystem(engine::Renderer::Offscreen(1080, 1920, error));
    }
    scene->Build([&] {
      auto& canvasObject = scene->CreateObject("Canvas");
      canvasObject.AddComponent<engine::Canvas>()->SetScreenSize({1080, 1920});
      auto& managers = scene->CreateObject("Managers");
      // The game's scene has its sound manager (here with no table, so a tap's sound plays
      // nothing); without one, every tap searched the whole tree for it.
      managers.AddComponent<SoundManager>();
      templates = managers.AddComponent<TemplateContainer>();
      FillEffectTemplates(*templates);
      auto& play = canvasObject.CreateChild("GameScreen");
      play.Rect().Stretch();
      parts = BuildField(play, nullptr, *templates);
      canvasObject.CreateChild("Effects").AddComponent<EffectManager>();
    });
    scene->RunFrame(0.02);
  }

  // What the hub's board build does for the field: board, cut, balls.
  void BuildBoard() {
    parts.wordHintTileManager->Build(kLargest);
    int limit = 2;
    parts.wordBallManager->Reset();
    parts.wordBallManager->SpawnBalls(WordBallManager::CutWords(kLargest, 3, limit), static_cast<int>(kLargest.size()));
  }

  std::unique_ptr<engine::Scene> scene;
  engine::PhysicsWorld* world = nullptr;
  TemplateContainer* templates = nullptr;
  FieldScene parts;
};

void BM_BoardBuild(benchmark::State& state) {
  Field f(false);
  for (auto _ : state) {
    f.BuildBoard();
    state.PauseTiming();
    f.scene->RunFrame(0.02);  // the replaced entries are destroyed at the end of a frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoardBuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Frames of play once the balls have fallen in: a tap now and then (scale pulse, collider resize)
// and a shuffle every few seconds; every ball stays awake throughout.
void PlayFrames(benchmark::State& state, bool draw, double dt) {
  Field f(draw);
  f.BuildBoard();
  f.scene->Advance(3.0, dt);
  const auto balls = f.parts.wordBallManager->wordBallObjsInGame;
  int frame = 0;
  for (auto _ : state) {
    if (frame % 20 == 0) balls[static_cast<std::size_t>(frame / 20) % balls.size()]->OnEventClicked();
    if (frame % 150 == 0) f.parts.wordBallManager->ShuffleBalls();
    f.scene->RunFrame(dt);
    ++frame;
  }
  state.counters["balls"] = static_cast<double>(balls.size());
}

void BM_PlayFrameDrawn(benchmark::State& state) { PlayFrames(state, true, 1.0 / 60.0); }
BENCHMARK(BM_PlayFrameDrawn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One physics step per frame, so it compares with one bare world step.
void BM_PlayFramePhysicsOnly(benchmark::State& state) { PlayFrames(state, false, 0.02); }
BENCHMARK(BM_PlayFramePhysicsOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same bodies in a plain Box2D world: the field's walls, and each ball's circle, mass,
// damping and material, all read from the game's objects, in the balls' container space.
void BM_BareBox2DStep(benchmark::State& state) {
  Field f(false);
  f.BuildBoard();
  f.scene->Advance(3.0, 0.02);
  const auto& balls = f.parts.wordBallManager->wordBallObjsInGame;
  const float ppm = engine::kPixelsPerMetre;
  const engine::PhysicsBody& ballBody = *balls.front()->Object().GetComponent<engine::PhysicsBody>();
  const engine::Vec2 gravity = f.world->Gravity() * ballBody.GravityScale();
  b2World world({gravity.x / ppm, gravity.y / ppm});
  auto setMass = [](b2Body* body, float kg) {  // as PhysicsBody::ApplyMass: the shape's inertia, scaled
    body->ResetMassData();
    b2MassData mass;
    body->GetMassData(&mass);
    mass.I *= kg / mass.mass;
    mass.mass = kg;
    body->SetMassData(&mass);
  };
  const WordBallManager& field = *f.parts.wordBallManager;
  for (engine::SceneObject* wall : {field.floor, field.wallLeft, field.wallRight, field.ceiling}) {
    const engine::Vec2 at = wall->Rect().AnchoredPosition();
    const engine::Vec2 size = wall->GetComponent<engine::BoxCollider>()->Size();
    const engine::PhysicsMaterial& material = wall->GetComponent<engine::PhysicsBody>()->Material();
    b2BodyDef def;
    def.position.Set(at.x / ppm, at.y / ppm);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(size.x / 2 / ppm, size.y / 2 / ppm);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = material.friction;
    fixture.restitution = material.bounciness;
    body->CreateFixture(&fixture);
  }
  std::vector<b2Body*> bodies;
  for (WordBallObj* ball : balls) {
    const auto& game = *ball->Object().GetComponent<engine::PhysicsBody>();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    const engine::Vec2 at = ball->Object().Rect().AnchoredPosition();
    def.position.Set(at.x / ppm, at.y / ppm);
    def.linearDamping = game.LinearDamping();
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = ball->Object().GetComponent<engine::CircleCollider>()->WorldRadius() / ppm;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.f;
    fixture.friction = game.Material().friction;
    fixture.restitution = game.Material().bounciness;
    body->CreateFixture(&fixture);
    setMass(body, game.Mass());
    bodies.push_back(body);
  }
  for (int i = 0; i < 150; ++i) world.Step(0.02f, 8, 3);
  // The same disturbances as the game's frames: every 20 steps the next ball grows by the tap's
  // pulse or, tapped again, shrinks back (keeping its mass, as the game's body does), and every
  // 150 every ball is pushed.
  std::vector<bool> grown(bodies.size(), false);
  int frame = 0;
  for (auto _ : state) {
    if (frame % 20 == 0) {
      const std::size_t i = static_cast<std::size_t>(frame / 20) % bodies.size();
      grown[i] = !grown[i];
      b2Body* body = bodies[i];
      auto* circle = static_cast<b2CircleShape*>(body->GetFixtureList()->GetShape());
      circle->m_radius *= grown[i] ? 1.2f : 1.f / 1.2f;
      setMass(body, ballBody.Mass());
      body->SetAwake(true);
    }
    if (frame % 150 == 0)
      for (b2Body* body : bodies) body->ApplyForceToCenter({-3.f, 7.f}, true);  // (-300, 700) layout units
    world.Step(0.02f, 8, 3);
    ++frame;
  }
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The game as a player at level 100 sees it: started headless on a stored record, popups closed,
// level 100 in play, every frame drawn. A ball is picked and dropped again now
// and then (so no word is ever completed and the level goes on) and the pile shuffled.
// The frame sizes both sides of the drawn-frame comparison run at, three times each.
void FrameSizes(benchmark::internal::Benchmark* b) {
  b->Args({1080, 1920})->Args({1440, 2560})->Args({2160, 3840});
  b->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
}

// One thread clearing a frame buffer of 32-bit pixels: what touching every pixel once costs.
void BM_MemsetFrame(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
  std::vector<unsigned char> frame(bytes, 1);
  int value = 0;
  for (auto _ : state) {
    std::memset(frame.data(), ++value & 0xff, bytes);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MemsetFrame)->Apply(FrameSizes);

void BM_GameFrameDrawn(benchmark::State& state) {
  namespace fs = std::filesystem;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetConsoleEnabled(false);
  const fs::path dir = fs::temp_directory_path() / ("qrv_bench_game_" + std::to_string(getpid()));
  fs::remove_all(dir);
  constexpr int kLevel = 100;
  fs::create_directories(dir);
  e2eseed::SeedPlayer(dir, kLevel, 0, 100000, 1000);
  engine::AppOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  options.assetDir = QRV_DEFAULT_ASSET_DIR;
  options.screenWidth = static_cast<int>(state.range(0));
  options.screenHeight = static_cast<int>(state.range(1));
  {
    engine::Application app(options);
    std::string error;
    if (!app.Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    BuildGame(app);
    auto advance = [&](double seconds) {
      for (double t = 0; t < seconds; t += engine::Application::kHeadlessStep) app.Step(engine::Application::kHeadlessStep);
    };
    auto closePopups = [&] {
      for (int i = 0; i < 5 && !PopupManager::instance->ActivePopups().empty(); ++i) {
        PopupManager::instance->ActivePopups().back()->Hide(true);
        advance(1.0);
      }
    };
    advance(3.0);
    closePopups();
    GameManager::instance->PlayGameSelectedLevel(kLevel);
    advance(4.0);  // the board is built and the balls fall in; the help opens on a first game
    closePopups();
    advance(2.0);
    auto* balls = app.GetScene().FindFirst<WordBallManager>();
    const auto pile = balls->wordBallObjsInGame;
    engine::Renderer* renderer = app.GetRenderer();
    renderer->SetDrawOnDemand(false);
    // A window draws every frame from the start, so by now it would have drawn the whole screen
    // once and made the copies of the pictures at the screen's size (a background's on its second
    // frame); headless, nothing was drawn yet. Those first frames are drawn before the timing, so
    // the time a frame is does not depend on how many frames the run averages over.
    for (int i = 0; i < 3; ++i) app.Step(engine::Application::kHeadlessStep);
    // The pile is kept moving: a push every second, and a ball picked or dropped six times a second.
    int frame = 0;
    const std::uint64_t drawnBefore = renderer->FramesDrawn();
    std::vector<int> tiles;  // drawn in each frame
    tiles.reserve(1 << 16);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      if (frame % 20 == 0 || frame % 20 == 10) pile[static_cast<std::size_t>(frame / 20) % pile.size()]->OnEventClicked();
      if (frame % 60 == 0) balls->ShuffleBalls();
      const std::uint64_t tilesBefore = renderer->TilesDrawn();
      app.Step(engine::Application::kHeadlessStep);
      tiles.push_back(static_cast<int>(renderer->TilesDrawn() - tilesBefore));
      ++frame;
    }
    const std::chrono::duration<double, std::micro> played = std::chrono::steady_clock::now() - start;
    // The floor: as many tiles a frame, each written whole once, by a pool of the same threads.
    engine::WorkerPool pool(renderer->DrawThreads());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(renderer->Width()) * renderer->Height());
    const int width = renderer->Width();
    const auto floorStart = std::chrono::steady_clock::now();
    std::uint32_t value = 0;
    for (const int count : tiles) {
      ++value;
      pool.Run(count, [&](int k) {
        const engine::PixelRect t = renderer->TileArea(k);
        for (int y = t.y0; y < t.y1; ++y)
          std::fill_n(pixels.data() + static_cast<std::size_t>(y) * width + t.x0, t.x1 - t.x0, value);
      });
      benchmark::DoNotOptimize(pixels.data());
    }
    const std::chrono::duration<double, std::micro> floor = std::chrono::steady_clock::now() - floorStart;
    state.counters["floorUs"] = floor.count() / frame;
    state.counters["overFloor"] = played.count() / std::max(floor.count(), 1e-9);
    // Frames that changed nothing are not drawn; this says how many were.
    state.counters["drawnShare"] = static_cast<double>(renderer->FramesDrawn() - drawnBefore) / frame;
    state.counters["balls"] = static_cast<double>(balls->wordBallObjsInGame.size());
    state.counters["popups"] = static_cast<double>(PopupManager::instance->ActivePopups().size());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_GameFrameDrawn)->Apply(FrameSizes);

}  // namespace

BENCHMARK_MAIN();
