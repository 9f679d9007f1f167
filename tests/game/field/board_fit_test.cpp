// The hint board at every shape of screen: the board of every shipped level (level 100, nine
// words in seven rows, is the largest) lies between the header and the selected-word bar, within
// the screen, on 9:16, 20:9, 4:3 and landscape screens; and a board built on one shape is laid
// out again for another when the screen changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/app/field_builder.h"
#include "game/core/level_data.h"
#include "game/play/show_word_selected.h"
#include "game/play/word_hint_container.h"
#include "game/play/word_hint_tile.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/display/play_column.h"

namespace {

constexpr double kStep = 0.02;
constexpr double kSettle = 0.3;  // the board's appearing zoom is over
constexpr float kHeaderHeight = 250.f;  // reference units under the top kept for the header

// The play screen as the game lays it out: a canvas of the screen's size, the screens' panel kept
// to the play column, the field built into the play screen.
struct ShapedField {
  explicit ShapedField(engine::Vec2 screen) {
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    scene.Build([&] {
      auto& canvasObject = scene.CreateObject("Canvas");
      canvas = canvasObject.AddComponent<engine::Canvas>();
      canvas->SetScreenSize(screen);
      auto& managers = scene.CreateObject("Managers");
      auto* templates = managers.AddComponent<game::TemplateContainer>();
      game::FillEffectTemplates(*templates);
      auto& screens = canvasObject.CreateChild("Screens");
      screens.Rect().Stretch();
      screens.AddComponent<game::PlayColumn>();
      auto& play = screens.CreateChild("GameScreen");
      play.Rect().Stretch();
      canvasObject.CreateChild("Effects").AddComponent<game::EffectManager>();
      field = game::BuildField(play, nullptr, *templates);
    });
    Run(0.1);
  }
  void Run(double seconds) { scene.Advance(seconds, kStep); }
  game::WordHintTileManager& Board() { return *field.wordHintTileManager; }

  engine::Scene scene;
  engine::Canvas* canvas = nullptr;
  game::FieldScene field;
};

std::vector<game::WordData> ShippedLevel(int id) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.txt", id);
  std::ifstream in(std::filesystem::path(QRV_SOURCE_DIR) / "assets" / "levels" / name);
  std::stringstream text;
  text << in.rdbuf();
  game::LevelData level(id, text.str(), nullptr);
  level.SetUp();
  return level.wordsInLevel;
}

int ShippedLevelCount() {
  int n = 0;
  while (std::filesystem::exists(std::filesystem::path(QRV_SOURCE_DIR) / "assets" / "levels" /
                                 (std::string(n + 1 < 10 ? "00" : n + 1 < 100 ? "0" : "") + std::to_string(n + 1) +
                                  ".txt")))
    ++n;
  return n;
}

// Every tile lies on the screen, under the header and above the selected-word bar and the two
// buttons beside it.
void ExpectBoardFits(ShapedField& f, const std::string& what) {
  SCOPED_TRACE(what);
  const engine::Vec2 screen = f.canvas->ScreenSize();
  const float top = screen.y - kHeaderHeight * f.canvas->ScaleFactor();
  float bottom = 0;
  for (const engine::SceneObject* bar : {&f.field.showWordSelected->Object(), f.field.extraWordcontainer,
                                         &f.field.clearSelectionButton->Object()})
    bottom = std::max(bottom, bar->Rect().WorldBounds().YMax());
  int tiles = 0;
  std::map<const engine::SceneObject*, std::pair<float, float>> rowSpans;  // each row's tiles, left to right
  for (const game::WordHintContainer* entry : f.Board().wordHintContainersInGame) {
    for (const game::WordHintTile* tile : entry->wordHintTilesInGame) {
      const engine::RectF r = tile->Object().Rect().WorldBounds();
      auto [span, added] = rowSpans.try_emplace(entry->Object().Parent(), r.XMin(), r.XMax());
      span->second = {std::min(span->second.first, r.XMin()), std::max(span->second.second, r.XMax())};
      EXPECT_LE(r.YMax(), top + 0.5f) << entry->GetWordFull();
      EXPECT_GE(r.YMin(), bottom - 0.5f) << entry->GetWordFull();
      EXPECT_GE(r.XMin(), -0.5f) << entry->GetWordFull();
      EXPECT_LE(r.XMax(), screen.x + 0.5f) << entry->GetWordFull();
      ++tiles;
    }
  }
  EXPECT_GT(tiles, 0);
  // Rows stay centred on the screen, as everything else on the play screen.
  for (const auto& [row, span] : rowSpans) EXPECT_NEAR((span.first + span.second) / 2, screen.x / 2, 1.f);
}

const engine::Vec2 kShapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}, {1920, 1080}};

TEST(BoardFit, EveryShippedBoardFitsBetweenTheHeaderAndTheSelectedWordAtEveryShape) {
  const int levels = ShippedLevelCount();
  ASSERT_GE(levels, 100);
  for (const engine::Vec2 shape : kShapes) {
    ShapedField f(shape);
    const std::string name = std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y));
    for (int id = 1; id <= levels; ++id) {
      f.Board().Build(ShippedLevel(id));
      f.Run(kSettle);
      ExpectBoardFits(f, name + " level " + std::to_string(id));
      if (id == 1) {
        EXPECT_FLOAT_EQ(f.Board().BoardScale(), 1.f) << name << ": a small board keeps its size";
      }
    }
    EXPECT_EQ(f.Board().rowsContainerInGame.size(), 7u) << "level 100 is the tallest board";
    EXPECT_LT(f.Board().BoardScale(), 1.f) << name;
    EXPECT_GT(f.Board().BoardScale(), 0.75f) << name << ": shrunk only as far as it must";
  }
}

TEST(BoardFit, ABoardIsLaidOutAgainWhenTheScreenChangesShape) {
  ShapedField f({1080, 1920});
  f.Board().Build(ShippedLevel(100));
  f.Run(kSettle);
  ExpectBoardFits(f, "before");
  const engine::Vec2 firstTile =
      f.Board().wordHintContainersInGame[0]->wordHintTilesInGame[0]->Object().Rect().WorldPosition().XY();
  for (const engine::Vec2 shape : {engine::Vec2{1920, 1080}, engine::Vec2{1080, 2400}, engine::Vec2{1080, 1920}}) {
    f.canvas->SetScreenSize(shape);
    f.Run(kStep);
    ExpectBoardFits(f, std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
  }
  // Back at the first shape, the board is where it was built.
  const engine::Vec2 again =
      f.Board().wordHintContainersInGame[0]->wordHintTilesInGame[0]->Object().Rect().WorldPosition().XY();
  EXPECT_NEAR(again.x, firstTile.x, 0.5f);
  EXPECT_NEAR(again.y, firstTile.y, 0.5f);
}

}  // namespace
