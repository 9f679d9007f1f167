#pragma once
// A scene with the game hub over a temporary store and a small data folder: three themes, a few
// levels, a tiny dictionary and a fixed "today".
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/text_resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/data_in_game.h"
#include "game/play/game_manager.h"
#include "game/presentation/popups/popup_manager.h"
#include "tests/support/test_support.h"

namespace hubtest {

using namespace std::chrono;

inline constexpr year_month_day kToday{year{2026}, month{3}, day{14}};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline game::DataInGame DefaultRecord() {
  game::DataInGame record;
  record.gold = 200;
  record.lastLevel = 1;
  record.muteSound = false;
  return record;
}

// A stored record as the game would have written it: gift date `giftDaysAgo` before today.
inline game::DataInGame StoredRecord(int giftDaysAgo) {
  game::DataInGame record = DefaultRecord();
  const year_month_day gift{sys_days{kToday} - days{giftDaysAgo}};
  record.dayGift = static_cast<int>(static_cast<unsigned>(gift.day()));
  record.monthGift = static_cast<int>(static_cast<unsigned>(gift.month()));
  record.yearGift = static_cast<int>(gift.year());
  record.IsNotiOn = record.IsVerbOn = true;
  return record;
}

class HubScene {
 public:
  explicit HubScene(int levelCount = 3) : levelCount_(levelCount) {
    prefs = std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.sqlite");
    WriteFile(dir.Path() / "data/qrvfileslevels/extra", "CAT\nDOG\nCAT\nTOP");
    texts = std::make_unique<engine::TextResources>(dir.Path() / "data");
  }

  // Builds the scene; the hub's start-up runs when this returns.
  void Start(const std::function<void(game::GameManager&)>& configure = {}) {
    scene = std::make_unique<engine::Scene>();
    scene->Build([&] {
      engine::SceneObject& managers = scene->CreateObject("Managers");
      popups = managers.AddComponent<game::PopupManager>();
      hub = managers.AddComponent<game::GameManager>();
      hub->prefs = prefs.get();
      hub->texts = texts.get();
      hub->today = [] { return kToday; };
      hub->dataDefaultFirstPlayGame = DefaultRecord();
      hub->themesSprite = {"bg_a", "bg_b", "bg_c"};
      for (int id = 1; id <= levelCount_; ++id) {
        const std::string text = "Level" + std::to_string(id) + "\nTOP\nCATS\nDOGS";
        hub->allLevel.emplace_back(id, text, hub->GetLevelEnvironment());
      }
      engine::SceneObject& ui = scene->CreateObject("UI");
      hub->backGround = ui.CreateChild("Bg").AddComponent<engine::Image>();
      hub->backGroundWin = ui.CreateChild("BgWin").AddComponent<engine::Image>();
      hub->textInfors[0] = ui.CreateChild("Title").AddComponent<engine::Text>();
      hub->textInfors[1] = ui.CreateChild("Subtitle").AddComponent<engine::Text>();
      hub->maintextInfoContainer = &ui.CreateChild("Caption");
      hub->maintextInfo = hub->maintextInfoContainer->AddComponent<engine::Text>();
      hub->goldText = ui.CreateChild("Gold").AddComponent<engine::Text>();
      hub->goldContainer = &ui.CreateChild("GoldContainer");
      if (configure) configure(*hub);
    });
  }

  // Stores the record with what a game that wrote it has stored beside it: the levels before its
  // last unlocked one completed.
  void StoreRecord(const game::DataInGame& record) {
    prefs->SetString("Data", record.ToJson());
    for (int id = 1; id < record.lastLevel; ++id) prefs->SetInt("LevelCompleted_" + std::to_string(id), 1);
  }
  // The record as stored now (a default record when none is).
  game::DataInGame Stored() const {
    return game::DataInGame::FromJson(prefs->GetString("Data")).value_or(game::DataInGame{});
  }
  void Advance(double seconds) { scene->Advance(seconds); }

  qrvtest::TempDir dir;
  std::unique_ptr<engine::PreferenceStore> prefs;
  std::unique_ptr<engine::TextResources> texts;
  std::unique_ptr<engine::Scene> scene;
  game::GameManager* hub = nullptr;
  game::PopupManager* popups = nullptr;

 private:
  int levelCount_;
};

}  // namespace hubtest
