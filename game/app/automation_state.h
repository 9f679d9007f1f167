#pragma once
// What scripted runs read of the game through the automation channel: every state field the game
// adds to the runtime's own, and the game's one command.
//   hub      coins, coinsShown, lastLevel, score, level; the "play" command
//   field    balls, selectedWord, maxSelected, toast, board
//   screens  screen, popups, settings
//   extras   boosters, daily
// The fields read the scene's singletons as they are when asked, and read as empty without them.
namespace engine {
class AutomationServer;
}

namespace game {

// After the scene is built.
void RegisterAutomationState(engine::AutomationServer& automation);

}  // namespace game
