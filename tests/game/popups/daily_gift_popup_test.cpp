// The daily gift: the date it records, the amounts it can draw and what it pays.
#include <gtest/gtest.h>

#include <set>

#include "engine/math/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/gold_move_effect.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/popups/daily_gift_popup.h"
#include "game/presentation/popups/popup_manager.h"
#include "tests/game/hub/hub_fixture.h"

namespace {

using hubtest::HubScene;

struct GiftScene : HubScene {
  // `flights`: real flying coins to the coin counter; without them each coin shows at once.
  explicit GiftScene(std::vector<int> amounts, bool flights = false) {
    StoreRecord(hubtest::StoredRecord(0));
    Start([this, amounts, flights](game::GameManager& hub) {
      hub.goldsRewardDailyGift = amounts;
      if (flights) {
        engine::SceneObject& effects = scene->CreateObject("Effects");
        game::FillEffectTemplates(*effects.AddComponent<game::TemplateContainer>());
        effects.AddComponent<game::EffectManager>();
        hub.goldIconPoint = &scene->CreateObject("GoldIcon");
        hub.goldIconPoint->Rect().SetWorldPosition({900, 1800, 0});
      }
      engine::SceneObject& obj = scene->CreateObject("Gift");
      gift = obj.AddComponent<game::DailyGiftPopup>();
      gift->giftContainer = &obj.CreateChild("Closed");
      gift->giftContainerGroup = gift->giftContainer->AddComponent<engine::VisibilityGroup>();
      gift->giftInfor = &obj.CreateChild("Opened");
      gift->giftInforGroup = gift->giftInfor->AddComponent<engine::VisibilityGroup>();
      gift->giftInforGroup->SetAlpha(0);  // the opened gift starts hidden and closed to input
      gift->giftInforGroup->SetBlocksInput(false);
      gift->giftInforGroup->SetInteractable(false);
      gift->rewardText = obj.CreateChild("Amount").AddComponent<engine::Text>();
      gift->CoinsFrom = &obj.CreateChild("CoinsFrom");
      gift->CoinsFrom->Rect().SetWorldPosition({500, 900, 0});
      gift->btn_noTks = obj.CreateChild("Thanks").AddComponent<engine::Button>();
      obj.SetActive(false);
      popups->popupInfos = {{"gift", gift}};
    });
    Advance(0.1);
    game::PopupManager::Show("gift");
    gold0 = hub->GetDataInGame().gold;
  }
  int Paid() const { return hub->GetDataInGame().gold - gold0; }
  int Shown() const { return std::stoi(hub->goldText->GetText()) - gold0; }
  int Flying() const {
    int n = 0;
    for (const auto& coin : game::EffectManager::Instance()->GoldMoveEffects()) n += coin && coin->IsMoving();
    return n;
  }
  void Frame() { scene->RunFrame(1.0 / 60); }
  game::DailyGiftPopup* gift = nullptr;
  int gold0 = 0;
};

TEST(DailyGift, TheLastAmountIsNeverDrawn) {
  std::set<int> drawn;
  engine::Random::Seed(7);
  for (int i = 0; i < 40; ++i) {
    GiftScene s({10, 20, 50});
    s.gift->OnEventGiftClicked();
    drawn.insert(s.gift->goldEarn);
  }
  EXPECT_EQ(drawn, (std::set<int>{10, 20}));
}

TEST(DailyGift, OpeningRecordsTodayAndPaysTenCoinsOfATenth) {
  GiftScene s({25});
  s.gift->OnEventGiftClicked();
  const game::DataInGame stored = s.Stored();
  EXPECT_EQ(stored.dayGift, 14);
  EXPECT_EQ(stored.monthGift, 3);
  EXPECT_EQ(stored.yearGift, 2026);
  EXPECT_EQ(stored.gold, s.gold0 + 20) << "the date and the coins are saved together";
  EXPECT_EQ(s.gift->rewardText->GetText(), "25");
  EXPECT_FALSE(s.gift->giftContainerGroup->Interactable());
  s.Advance(0.3);
  EXPECT_FALSE(s.gift->giftInforGroup->BlocksInput());
  s.Advance(0.1);
  EXPECT_TRUE(s.gift->giftInforGroup->BlocksInput());
  EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(s.gold0)) << "the counter waits for the coins";
  s.Advance(1.0);
  EXPECT_EQ(s.Paid(), 20);  // the remainder of 25 is not paid
  EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(s.gold0 + 20));

  s.gift->OnRewardAdGranted("coins", 1);  // x2 pays the draw once more, then closes
  EXPECT_EQ(s.Stored().gold, s.gold0 + 40);
  s.Advance(0.7);
  EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(s.gold0 + 40));
  EXPECT_TRUE(s.gift->IsShowing());
  s.Advance(0.4);
  EXPECT_FALSE(s.gift->IsShowing());
}

TEST(DailyGift, ClosingDuringTheFlightStillPaysEveryCoin) {
  GiftScene s({50});
  s.gift->OnEventGiftClicked();
  s.Advance(0.55);  // the first coins are out
  s.gift->OnClose();
  s.Advance(0.6);
  EXPECT_FALSE(s.gift->Object().ActiveSelf());
  EXPECT_EQ(s.Paid(), 50);
}

// With real coin flights: the coins leave 0.5 s after the gift opens and count the counter up as
// they land; closing in the first frame that takes input (0.35 s) shows the whole gift at once,
// which the record held from the tap on.
TEST(DailyGift, CoinsLeaveAtHalfASecondAndAnEarlyCloseLosesNone) {
  {
    GiftScene s({50}, true);
    const double opened = s.scene->GetClock().Time();
    s.gift->OnEventGiftClicked();
    EXPECT_EQ(s.Stored().gold, s.gold0 + 50);
    EXPECT_EQ(s.Shown(), 0);
    while (s.scene->GetClock().Time() - opened < 0.48) s.Frame();
    EXPECT_EQ(s.Flying(), 0);
    s.Advance(0.03);
    EXPECT_EQ(s.Flying(), 1);
    s.Advance(0.75);  // a flight takes two thirds of a second
    EXPECT_GT(s.Shown(), 0);
    EXPECT_LT(s.Shown(), 50);
    s.Advance(1.0);
    EXPECT_EQ(s.Flying(), 0);
    EXPECT_EQ(s.Shown(), 50);
  }
  {
    GiftScene s({50}, true);
    const double opened = s.scene->GetClock().Time();
    s.gift->OnEventGiftClicked();
    while (!s.gift->giftInforGroup->Interactable()) s.Frame();
    EXPECT_NEAR(s.scene->GetClock().Time() - opened, 0.35, 0.02);
    s.gift->OnClose();  // what the scene's THANKS button calls
    s.Advance(1.0);
    EXPECT_FALSE(s.gift->Object().ActiveSelf());
    EXPECT_EQ(s.Flying(), 0);
    EXPECT_EQ(s.Paid(), 50);
    EXPECT_EQ(s.Shown(), 50);
    EXPECT_EQ(s.Stored().gold, s.gold0 + 50);
  }
}

}  // namespace
