#pragma once
// The play field as the game builds it (board, display, walled field, templates, flying words),
// on a 1080 x 1920 canvas with real physics and input, without the hub.
#include <memory>

#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/app/field_builder.h"
#include "game/play/word_ball_manager.h"
#include "game/play/word_ball_obj.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/template_container.h"

namespace fieldtest {

inline constexpr double kStep = 0.02;  // one physics step per frame

struct FieldFixture {
  FieldFixture() {
    world = scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    input = scene.AddSystem(std::make_unique<engine::InputSystem>());
    input->SetScreenHeight(1920);
    scene.Build([&] {
      auto& canvasObject = scene.CreateObject("Canvas");
      canvas = canvasObject.AddComponent<engine::Canvas>();
      canvas->SetScreenSize({1080, 1920});
      auto& managers = scene.CreateObject("Managers");
      templates = managers.AddComponent<game::TemplateContainer>();
      game::FillEffectTemplates(*templates);
      auto& play = canvasObject.CreateChild("GameScreen");
      play.Rect().Stretch();
      auto& effects = canvasObject.CreateChild("Effects");
      effects.AddComponent<game::EffectManager>();
      field = game::BuildField(play, nullptr, *templates);
    });
    scene.RunFrame(kStep);
  }

  game::WordBallManager& Balls() { return *field.wordBallManager; }
  void Run(double seconds) { scene.Advance(seconds, kStep); }
  // Spawns balls for these pieces (one level of `words` words) and returns them.
  std::vector<game::WordBallObj*> Spawn(const std::vector<game::WordContainer>& pieces, int words) {
    Balls().Reset();
    Balls().SpawnBalls(pieces, words);
    return Balls().wordBallObjsInGame;
  }

  engine::Scene scene;
  engine::PhysicsWorld* world = nullptr;
  engine::InputSystem* input = nullptr;
  engine::Canvas* canvas = nullptr;
  game::TemplateContainer* templates = nullptr;
  game::FieldScene field;
};

inline std::vector<game::WordContainer> Pieces(std::initializer_list<const char*> words, bool first = true) {
  std::vector<game::WordContainer> out;
  int i = 0;
  for (const char* w : words) out.push_back({i++, first, 0, w});
  return out;
}

}  // namespace fieldtest
