#pragma once
// A level on the board with the booster bar as the game builds it, a sound table holding
// "hint_used", and a chosen balance and stocks set before the bar's first frame.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/extras_builder.h"
#include "game/app/scene_refs.h"
#include "game/play/booster_manager.h"
#include "game/presentation/sound/sound_manager.h"
#include "tests/game/field/hub_field_fixture.h"

namespace boostertest {

struct Stocks {
  int letter = 0;
  int firstPiece = 0;
  int shuffle = 0;
};

class BoosterField : public fieldtest::HubField {
 public:
  BoosterField(const std::string& level, int gold, Stocks stocks) : HubField(level, "") {
    game::DataInGame& record = hub->GetDataInGame();
    record.gold = gold;
    record.boosterWordHintTile = stocks.letter;
    record.boosterSelectedWordBall = stocks.firstPiece;
    record.boosterShuffle = stocks.shuffle;
    scene.Build([&] {
      auto& managers = scene.CreateObject("BoosterManagers");
      sound = managers.AddComponent<game::SoundManager>();
      sound->soundClipInfors.push_back({"hint_used", nullptr, 1});
      game::SceneRefs refs;
      refs.managers = &managers;
      refs.playScreen = scene.Root().Find("Canvas/GameScreen");
      boosters = game::BuildBoosters(refs);
    });
    Run(kFrame);
  }

  game::HintData& Entry(game::BoosterType type) { return *const_cast<game::HintData*>(boosters->GetHintData(type)); }
  // What the booster's badge shows: the stock when its text is on, else the price.
  std::string Shown(game::BoosterType type) {
    const game::HintData& data = Entry(type);
    if (data.boosterTextCount->Object().ActiveSelf()) {
      EXPECT_FALSE(data.boosterText->Object().ActiveSelf());
      EXPECT_FALSE(data.goldObj->ActiveSelf());
      return data.boosterTextCount->GetText();
    }
    EXPECT_TRUE(data.boosterText->Object().ActiveSelf());
    EXPECT_TRUE(data.goldObj->ActiveSelf());
    return data.boosterText->GetText();
  }
  // The record as last stored.
  nlohmann::json Stored() { return nlohmann::json::parse(prefs->GetString("Data", "{}"), nullptr, false); }
  bool Press(game::BoosterType type) {
    const char* names[] = {"", "BoosterWordHintTile", "BoosterWordBallSelected", "BoosterShuffle"};
    engine::SceneObject* o = scene.Root().Find(std::string("Canvas/GameScreen/BoosterBar/") + names[static_cast<int>(type)]);
    if (!o) {
      ADD_FAILURE() << "no booster button " << names[static_cast<int>(type)];
      return false;
    }
    return o->GetComponent<engine::Button>()->Click();
  }
  int Gold() { return hub->GetDataInGame().gold; }

  game::SoundManager* sound = nullptr;
  game::BoosterManager* boosters = nullptr;
};

}  // namespace boostertest
