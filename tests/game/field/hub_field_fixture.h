/*
 * Sets up a playable level in a temporary folder and lets a test drive it by piece and by time.
 * The constructor writes the dictionary, opens the store and the texts, wires the hub, the popups,
 * the field and the effects into one scene, then starts the level and runs until its board is
 * built. From there a test taps balls, lets game time pass with Run, and reads the outcome from
 * the hub, the board or the store. All these share the one scene, and game time stands still
 * between runs.
 */
#pragma once
// The field together with a live hub: a temporary store, a small dictionary and one level of our
// choosing, played from its board build on (2.2 s after the level starts).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/text_resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/field_builder.h"
#include "game/play/game_manager.h"
#include "game/play/word_ball_manager.h"
#include "game/play/word_ball_obj.h"
#include "game/play/word_hint_container.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/popups/popup_manager.h"
#include "tests/support/test_support.h"

namespace fieldtest {

class HubField {
 public:
  // `level`: the level text (name line, then words); `dictionary`: the extra words, one a line.
  HubField(const std::string& level, const std::string& dictionary, int lastLevel = 3) {
    // The output stream below does not create folders, so the path has to exist first.
    std::filesystem::create_directories(dir.Path() / "data/qrvfileslevels");
    // The unnamed stream is closed at the end of this statement, so the words are on disk before
    // the text resources are opened. Binary mode keeps the line ends as given.
    std::ofstream(dir.Path() / "data/qrvfileslevels/extra", std::ios::binary) << dictionary;
    // The store lies in this fixture's own folder, so no saves carry over from another test.
    prefs = std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.sqlite");
    texts = std::make_unique<engine::TextResources>(dir.Path() / "data");
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    scene.Build([&] {
      auto& canvasObject = scene.CreateObject("Canvas");
      canvasObject.AddComponent<engine::Canvas>()->SetScreenSize({1080, 1920});
      auto& managers = scene.CreateObject("Managers");
      popups = managers.AddComponent<game::PopupManager>();
      hub = managers.AddComponent<game::GameManager>();
      hub->prefs = prefs.get();
      hub->texts = texts.get();
      hub->dataDefaultFirstPlayGame.gold = 100;
      hub->dataDefaultFirstPlayGame.lastLevel = lastLevel;
      // The level has number 1 but index 0: SetUpGame below takes the index, while stored keys
      // such as LevelCompleted_1 carry the number.
      hub->allLevel.emplace_back(1, level, hub->GetLevelEnvironment());
      hub->themesSprite = {"bg_a"};
      hub->backGround = canvasObject.CreateChild("Bg").AddComponent<engine::Image>();
      hub->backGroundWin = canvasObject.CreateChild("BgWin").AddComponent<engine::Image>();
      hub->textInfors[0] = canvasObject.CreateChild("Title").AddComponent<engine::Text>();
      hub->textInfors[1] = canvasObject.CreateChild("Subtitle").AddComponent<engine::Text>();
      hub->maintextInfoContainer = &canvasObject.CreateChild("Caption");
      hub->maintextInfo = hub->maintextInfoContainer->AddComponent<engine::Text>();
      hub->goldText = canvasObject.CreateChild("Gold").AddComponent<engine::Text>();
      hub->goldContainer = &canvasObject.CreateChild("GoldContainer");
      hub->goldIconPoint = &canvasObject.CreateChild("GoldIcon");
      hub->freeGoldPoint = &canvasObject.CreateChild("FreeGold");
      templates = managers.AddComponent<game::TemplateContainer>();
      game::FillEffectTemplates(*templates);
      auto& play = canvasObject.CreateChild("GameScreen");
      play.Rect().Stretch();
      // The templates are filled before the field is built from them, and the hub is passed in so
      // that taps on balls reach it.
      field = game::BuildField(play, hub, *templates);
      canvasObject.CreateChild("Effects").AddComponent<game::EffectManager>();
    });
    scene.RunFrame(kFrame);
    hub->SetUpGame(0, false);
    // The extra 0.05 s carries the run past the moment of the build, so a test starts with balls
    // and hint entries in place.
    Run(game::GameManager::kBoardBuildDelay + 0.05);
  }

  // Waits in the tests are chosen against this step: 0.08 s and then 0.04 s more fall on either
  // side of a 0.1 s pause.
  static constexpr double kFrame = 0.02;
  void Run(double seconds) { scene.Advance(seconds, kFrame); }

  game::WordBallManager& Field() { return *field.wordBallManager; }
  game::WordHintTileManager& Board() { return *field.wordHintTileManager; }
  // The ball in play carrying this piece (the first such in spawn order).
  game::WordBallObj* Ball(const std::string& piece) {
    // A found ball leaves this list at once, so a test that needs it afterwards must fetch the
    // pointer before the tap.
    for (game::WordBallObj* ball : Field().wordBallObjsInGame)
      if (ball->GetWord() == piece) return ball;
    // This marks the test as failed but does not stop it, so the caller goes on with a null
    // pointer; Tap then does nothing.
    ADD_FAILURE() << "no ball carries " << piece;
    return nullptr;
  }
  // Calls the ball's click handler directly, so neither the ball's place on the screen nor the
  // input system plays a part.
  void Tap(const std::string& piece) {
    if (game::WordBallObj* ball = Ball(piece)) ball->OnEventClicked();
  }
  game::LevelData& Level() { return hub->GetCurrentLevelData(); }
  // Matches case exactly and returns null for a word the level lacks. The pointer leads into the
  // level's own list, so it shows later changes such as completed.
  const game::WordData* Word(const std::string& word) {
    for (const auto& w : Level().wordsInLevel)
      if (w.word == word) return &w;
    return nullptr;
  }
  std::vector<std::string> SelectedPieces() const {
    std::vector<std::string> out;
    for (const auto& entry : hub->wordBallSelected) out.push_back(entry.word);
    return out;
  }

  // Members are destroyed in reverse order: the scene with the hub goes first, then the texts and
  // the store the hub points to, and the folder holding their files last.
  qrvtest::TempDir dir;
  std::unique_ptr<engine::PreferenceStore> prefs;
  std::unique_ptr<engine::TextResources> texts;
  engine::Scene scene;
  game::GameManager* hub = nullptr;
  game::PopupManager* popups = nullptr;
  game::TemplateContainer* templates = nullptr;
  game::FieldScene field;
};

}  // namespace fieldtest
