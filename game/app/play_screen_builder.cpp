#include "game/app/scene_widgets.h"
#include "game/app/play_screen_builder.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/automation.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"
#include "game/presentation/display/fix_background_wide.h"

namespace game {

namespace {

constexpr engine::Color kInk = engine::Color::FromRgb(0x3A2A1A);
constexpr engine::Color kCream = engine::Color::FromRgb(0xFFF6E0);

// Header band, in reference units below the canvas top.
constexpr float kHeaderHeight = 250.f;

using widgets::AddImage;
using widgets::TopAnchored;

engine::Text* AddText(engine::SceneObject& o, int size, engine::Color color, bool bold) {
  return widgets::AddText(o, "", size, color, bold, 16);
}

void BuildHeader(SceneRefs& refs, GameManager& hub) {
  engine::SceneObject& header = *refs.header;

  engine::SceneObject& title = TopAnchored(header, "Title", {0.f, -70.f}, {600.f, 80.f});
  hub.textInfors[0] = AddText(title, 60, kCream, true);
  engine::SceneObject& subtitle = TopAnchored(header, "Subtitle", {0.f, -140.f}, {600.f, 56.f});
  hub.textInfors[1] = AddText(subtitle, 40, kCream, false);

  // The main caption repeats the subtitle in the middle of the screen, where the level's theme
  // catches the eye as the board builds.
  engine::SceneObject& caption = TopAnchored(header, "MainCaption", {0.f, -960.f}, {900.f, 120.f});
  hub.maintextInfoContainer = &caption;
  engine::SceneObject& captionText = caption.CreateChild("Text");
  captionText.Rect().Stretch();
  hub.maintextInfo = AddText(captionText, 72, kCream, true);

  // The coin counter: a panel with the coin icon (where flying coins land) and the balance.
  engine::SceneObject& gold = TopAnchored(header, "GoldContainer", {360.f, -90.f}, {300.f, 100.f});
  engine::Image* panel = AddImage(gold, "panel_dark");
  panel->SetSlicedBorders({44, 44, 44, 44});
  panel->SetRaycastTarget(false);
  engine::SceneObject& icon = gold.CreateChild("GoldIcon");
  icon.Rect().SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  icon.Rect().SetAnchoredPosition({50.f, 0.f});
  icon.Rect().SetSizeDelta({80.f, 80.f});
  AddImage(icon, "coin")->SetRaycastTarget(false);
  engine::SceneObject& amount = gold.CreateChild("GoldText");
  amount.Rect().Stretch({100.f, 8.f}, {-16.f, -8.f});
  hub.goldText = AddText(amount, 48, kCream, true);
  hub.goldText->SetAlignment(engine::Alignment::MiddleRight);
  hub.goldContainer = &gold;
  hub.goldIconPoint = &icon;

  // Coins bought with a video leave from the middle of the screen.
  engine::SceneObject& freeGold = TopAnchored(header, "FreeGoldPoint", {0.f, -960.f}, {0.f, 0.f});
  hub.freeGoldPoint = &freeGold;
}

}  // namespace

void BuildPlayScreen(SceneRefs& refs) {
  GameManager& hub = *refs.hub;

  engine::SceneObject& background = *refs.background;
  engine::Image* backGround = background.GetComponent<engine::Image>();
  if (!backGround) backGround = AddImage(background, "");
  backGround->SetRaycastTarget(false);
  hub.backGround = backGround;
  background.AddComponent<FixBackgroundWide>()->BackgroundImageObj = &background;

  BuildHeader(refs, hub);

  // The level-complete popup's background and claim caption: the hub keeps them in the theme and
  // the daily reward; the popup's builder takes them into its panel.
  engine::SceneObject& winBackground = refs.popupsRoot->CreateChild("WinBackground");
  winBackground.Rect().Stretch();
  winBackground.SetActive(false);
  hub.backGroundWin = AddImage(winBackground, "");
  hub.backGroundWin->SetRaycastTarget(false);
  refs.winBackground = hub.backGroundWin;

  engine::SceneObject& claim = refs.popupsRoot->CreateChild("DailyClaimGoldText");
  claim.Rect().SetSizeDelta({360.f, 60.f});
  claim.SetActive(false);
  hub.dailyClaimGoldText = AddText(claim, 40, kInk, true);
  refs.dailyClaimGoldText = hub.dailyClaimGoldText;
}

void RegisterHubState(engine::AutomationServer& automation) {
  automation.AddStateField("coins", [] {
    return GameManager::instance ? GameManager::instance->GetDataInGame().gold : 0;
  });
  automation.AddStateField("coinsShown", []() -> std::string {
    GameManager* hub = GameManager::instance;
    return hub && hub->goldText ? hub->goldText->GetText() : std::string();
  });
  automation.AddStateField("lastLevel", [] {
    return GameManager::instance ? GameManager::instance->GetDataInGame().lastLevel : 0;
  });
  automation.AddStateField("score", [] { return GameManager::instance ? GameManager::instance->GetGameScore() : 0; });
  automation.AddStateField("level", []() -> nlohmann::json {
    GameManager* hub = GameManager::instance;
    if (!hub || !hub->HasCurrentLevel()) return nullptr;
    const LevelData& level = hub->GetCurrentLevelData();
    nlohmann::json words = nlohmann::json::array();
    for (const WordData& word : level.wordsInLevel) words.push_back({{"word", word.word}, {"found", word.completed}});
    const engine::Text* title = hub->textInfors[0];
    return {{"id", level.ID},
            {"name", level.levelName},
            {"title", title ? title->GetText() : std::string()},
            {"daily", hub->IsCurrentLevelDaily()},
            {"words", words}};
  });
}


void RegisterHubCommands(engine::AutomationServer& automation) {
  // Starts a level the way the menu, a level button or the daily button would, for scripted runs.
  automation.RegisterCommand("play", [](const nlohmann::json& request) -> nlohmann::json {
    GameManager* hub = GameManager::instance;
    if (!hub) throw std::invalid_argument("no game hub");
    if (request.contains("daily") && request["daily"].is_boolean() && request["daily"].get<bool>()) {
      hub->PlayDailyChallenge();
    } else if (request.contains("level")) {
      if (!request["level"].is_number_integer()) throw std::invalid_argument("\"level\" must be a level number");
      const int level = request["level"].get<int>();
      if (level < 1 || level > static_cast<int>(hub->GetAllLevel().size()))
        throw std::invalid_argument("no level " + std::to_string(level));
      hub->PlayGameSelectedLevel(level);
    } else {
      hub->PlayGameLastLevel();
    }
    return {{"ok", true}};
  });
}

}  // namespace game
