/*
 * Publishes the running game to the automation server as named state fields, plus one command that
 * starts a level. Registration only hands over callbacks. They capture nothing and look up the
 * hub, managers and scene each time they run, so they may be registered before those exist and
 * follow them when they are replaced. When an object is absent, a field answers with null, an
 * empty value or zero, depending on the field. Positions are flipped from the engine's upward y to
 * a y counted from the top of the screen.
 */
#include "game/app/automation_state.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/automation.h"
#include "engine/physics/circle_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/play/booster_manager.h"
#include "game/play/daily_challenge.h"
#include "game/play/game_manager.h"
#include "game/play/word_ball_manager.h"
#include "game/play/word_ball_obj.h"
#include "game/play/word_hint_container.h"
#include "game/play/word_hint_tile.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/toast.h"
#include "game/presentation/screens/screen_obj_manager.h"

namespace game {

namespace {

using engine::Vec3;

// The boosters in the bar's order.
constexpr BoosterType kBoosterTypes[] = {BoosterType::WORD_HINT_TILE, BoosterType::WORD_BALL_SELECTED,
                                         BoosterType::SHUFFLE};

// NONE leaves the switch and shares the final return with values outside the enum, so the result
// is never a null pointer.
const char* TypeName(BoosterType type) {
  switch (type) {
    case BoosterType::WORD_HINT_TILE: return "letter";
    case BoosterType::WORD_BALL_SELECTED: return "firstPiece";
    case BoosterType::SHUFFLE: return "shuffle";
    case BoosterType::NONE: break;
  }
  return "none";
}

// The height that world y is subtracted from to count from the top: on a screen 1000 high, a ball
// at world y 300 is reported at 700. Without an application the canvas's reference height stands
// in.
float ScreenHeight() {
  if (const engine::Application* app = engine::Application::Instance()) return static_cast<float>(app->ScreenHeight());
  return engine::Canvas::kReferenceHeight;
}

// coins, coinsShown, lastLevel, score, extraWords and the level on the board.
void RegisterHubState(engine::AutomationServer& automation) {
  // The extra words found since the last reward, and how many are left to find.
  automation.AddStateField("extraWords", []() -> nlohmann::json {
    // The explicit json return type lets one callback return either null or an object; the two
    // returns would not deduce to a common type.
    GameManager* hub = GameManager::instance;
    if (!hub) return nullptr;
    return {{"found", hub->GetDataInGame().extraWordFound}, {"left", hub->GetExtraWords().size()}};
  });
  // Zero here can mean an empty purse or no hub. The extraWords and settings fields are null only
  // without a hub, so they tell the two apart.
  automation.AddStateField("coins", [] {
    return GameManager::instance ? GameManager::instance->GetDataInGame().gold : 0;
  });
  // Read from the label and not from the record, so it can differ from coins whenever the label
  // has not been set to the same amount. Without a hub or a label it is an empty string.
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
    // HasCurrentLevel is asked before the level data is fetched, so between levels the field is
    // null and GetCurrentLevelData is not called.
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

// {"cmd":"play"} starts the last unlocked level, {"cmd":"play","level":N} level N and
// {"cmd":"play","daily":true} the daily puzzle.
void RegisterHubCommands(engine::AutomationServer& automation) {
  // Starts a level the way the menu, a level button or the daily button would, for scripted runs.
  automation.RegisterCommand("play", [](const nlohmann::json& request) -> nlohmann::json {
    GameManager* hub = GameManager::instance;
    if (!hub) throw std::invalid_argument("no game hub");
    // The type is checked before get<bool>, which would throw the JSON library's own type error on
    // a string or a number. A bad value is refused before any level starts.
    if (request.contains("daily") && !request["daily"].is_boolean())
      throw std::invalid_argument("\"daily\" must be true or false");
    // A true "daily" wins over a "level" in the same request. A false one counts as absent, so
    // {"daily":false,"level":3} starts level 3.
    if (request.contains("daily") && request["daily"].get<bool>()) {
      hub->PlayDailyChallenge();
    } else if (request.contains("level")) {
      // Levels count from 1 in the request and the upper bound follows the loaded list: with 30
      // levels the bounds passed are 1 and 30.
      const auto level = engine::AutomationServer::IntegerField(
          request, "level", 1, static_cast<long long>(hub->GetAllLevel().size()));
      hub->PlayGameSelectedLevel(static_cast<int>(level));
    } else {
      hub->PlayGameLastLevel();
    }
    return {{"ok", true}};
  });
}

// balls, field, selectedWord, maxSelected, toast and board.
void RegisterFieldState(engine::AutomationServer& automation) {
  automation.AddStateField("balls", [] {
    nlohmann::json list = nlohmann::json::array();
    // Instance() is called only once Exists() has answered true, a pattern the other manager
    // lookups below keep, so that reading state does not ask for a manager that is absent.
    WordBallManager* field = WordBallManager::Exists() ? WordBallManager::Instance() : nullptr;
    // An empty list can mean no manager or no balls; the field entry is null only in the first
    // case.
    if (!field) return list;
    const float screenH = ScreenHeight();
    for (WordBallObj* ball : field->wordBallObjsInGame) {
      const Vec3 at = ball->Object().Rect().WorldPosition();
      const auto* circle = ball->Object().GetComponent<engine::CircleCollider>();
      list.push_back({{"piece", ball->GetWord()},
                      {"x", at.x},
                      {"y", screenH - at.y},
                      {"radius", circle ? circle->WorldRadius() : 0.f},
                      {"selected", ball->selected}});
    }
    return list;
  });
  // The box the balls live in (floor to ceiling, wall to wall), in screen pixels from the top left.
  automation.AddStateField("field", []() -> nlohmann::json {
    WordBallManager* field = WordBallManager::Exists() ? WordBallManager::Instance() : nullptr;
    if (!field) return nullptr;
    const engine::RectF box = field->FieldBoxInWorld();
    // The top edge is the box's largest y, so YMax is flipped and not y: on a screen 1000 high, a
    // YMax of 700 gives 300.
    return {{"x", box.x}, {"y", ScreenHeight() - box.YMax()}, {"w", box.width}, {"h", box.height}};
  });
  automation.AddStateField("selectedWord", [] {
    // Both branches are wrapped in json to give the conditional, and so the callback, a single
    // type.
    return GameManager::instance ? nlohmann::json(GameManager::instance->selectedWord) : nlohmann::json("");
  });
  automation.AddStateField("maxSelected", [] {
    return GameManager::instance ? GameManager::instance->GetMaxSelectedWord() : 0;
  });
  automation.AddStateField("toast", [] {
    // The answer has the same three keys with or without a toast object; without one they are
    // false, an empty string and 0.
    Toast* toast = Toast::instance;
    return nlohmann::json{{"showing", toast && toast->IsShowing()},
                          {"message", toast ? toast->CurrentMessage() : std::string()},
                          {"queued", toast ? toast->QueuedCount() : 0u}};
  });
  automation.AddStateField("board", [] {
    nlohmann::json list = nlohmann::json::array();
    WordHintTileManager* board = WordHintTileManager::Exists() ? WordHintTileManager::Instance() : nullptr;
    if (!board) return list;
    for (WordHintContainer* entry : board->wordHintContainersInGame) {
      // Tiles are joined without separators, and one that is hidden or has no text adds an
      // underscore: A shown, B hidden and C shown give "A_C". A complete entry reports its full
      // word below, whatever its tiles show.
      std::string shown;
      for (const WordHintTile* tile : entry->wordHintTilesInGame)
        shown += tile->Show() && tile->wordText ? tile->wordText->GetText() : std::string("_");
      list.push_back({{"word", entry->GetWordFull()}, {"shown", entry->complete ? entry->GetWordFull() : shown},
                      {"complete", entry->complete}});
    }
    return list;
  });
}

// screen (the current screen's id), popups (the ids of the open popups, top last) and settings
// (the four toggles of the player record).
void RegisterScreensState(engine::AutomationServer& automation) {
  automation.AddStateField("screen", []() -> nlohmann::json {
    ScreenObjManager* screens = ScreenObjManager::Exists() ? ScreenObjManager::Instance() : nullptr;
    // Without a screen manager this is an empty string, not null.
    return screens ? screens->CurrentScreenId() : std::string();
  });
  automation.AddStateField("popups", []() -> nlohmann::json {
    nlohmann::json ids = nlohmann::json::array();
    if (PopupManager::instance)
      for (const std::string& id : PopupManager::instance->ActivePopupIds()) ids.push_back(id);
    return ids;
  });
  automation.AddStateField("settings", []() -> nlohmann::json {
    if (!GameManager::instance) return nullptr;
    const DataInGame& data = GameManager::instance->GetDataInGame();
    return {{"muteMusic", data.muteMusic}, {"muteSound", data.muteSound}, {"notifications", data.IsNotiOn},
            {"vibration", data.IsVerbOn}};
  });
}

// boosters: [{type, stock, cost, shown}] for the letter hint, first piece and shuffle, and
// daily: {locked, canPlay, caption, remainingSeconds}.
void RegisterExtrasState(engine::AutomationServer& automation) {
  automation.AddStateField("boosters", []() -> nlohmann::json {
    BoosterManager* manager = BoosterManager::Exists() ? BoosterManager::Instance() : nullptr;
    if (!manager) return nullptr;
    nlohmann::json out = nlohmann::json::array();
    for (BoosterType type : kBoosterTypes) {
      const HintData* data = manager->GetHintData(type);
      // The count label is used while its own object is active, otherwise boosterText. With
      // neither, the string stays empty.
      std::string shown;
      if (data && data->boosterTextCount && data->boosterTextCount->Object().ActiveSelf())
        shown = data->boosterTextCount->GetText();
      else if (data && data->boosterText)
        shown = data->boosterText->GetText();
      // A booster without hint data still gets its entry, with cost 0, so the list keeps the
      // length and order of kBoosterTypes.
      out.push_back({{"type", TypeName(type)},
                     {"stock", manager->GetStock(type)},
                     {"cost", data ? data->cost : 0},
                     {"shown", shown}});
    }
    return out;
  });
  automation.AddStateField("daily", []() -> nlohmann::json {
    engine::Scene* scene = engine::Scene::Current();
    const std::vector<DailyChallenge*> all = scene ? scene->FindAll<DailyChallenge>(true) : std::vector<DailyChallenge*>{};
    if (all.empty()) return nullptr;
    // Only the first one found is reported, even if the scene holds several.
    DailyChallenge* daily = all.front();
    // The sign is turned round, so time still to wait is a negative count: -90.5 is reported as
    // 90, the fraction being cut off, and zero or a positive count as 0.
    const double remaining = -daily->GetRemainTime().count();
    return {{"locked", DailyChallenge::IsLocked()},
            {"canPlay", daily->canPlay},
            {"caption", daily->txtRemainTime ? daily->txtRemainTime->GetText() : std::string()},
            {"remainingSeconds", remaining > 0 ? static_cast<long long>(remaining) : 0}};
  });
}

}  // namespace

// None of these groups reads what another registers, so a new field can join whichever fits its
// subject.
void RegisterAutomationState(engine::AutomationServer& automation) {
  RegisterHubState(automation);
  RegisterHubCommands(automation);
  RegisterFieldState(automation);
  RegisterScreensState(automation);
  RegisterExtrasState(automation);
}

}  // namespace game
