#pragma once
// The key objects of the game's scene, handed from one area builder to the next. Draw order is
// tree order: background, screens, header, popups, overlay.
#include <string>

namespace engine {
class Application;
class AudioSystem;
class Canvas;
class Haptics;
class LocalNotifications;
class Image;
class SceneObject;
class Text;
class TextResources;
}  // namespace engine

namespace game {

class GameManager;
class SoundManager;
class TemplateContainer;

struct SceneRefs {
  engine::Application* app = nullptr;  // null in tests that build without one
  const engine::TextResources* data = nullptr;
  std::string assetDir;
  engine::AudioSystem* audio = nullptr;
  engine::Haptics* haptics = nullptr;
  engine::LocalNotifications* notifications = nullptr;

  engine::Canvas* canvas = nullptr;
  engine::SceneObject* background = nullptr;   // the play background, behind every screen
  engine::SceneObject* screensRoot = nullptr;  // full-canvas screens: menu, game, levels, themes
  engine::SceneObject* playScreen = nullptr;   // the "game" screen, under screensRoot
  engine::SceneObject* header = nullptr;       // title, subtitle and coin counter, above screens
  engine::SceneObject* popupsRoot = nullptr;   // popups, above the header
  engine::SceneObject* overlay = nullptr;      // above popups: the toast
  engine::SceneObject* managers = nullptr;     // the scene's manager components

  // Made by the play screen for the level-complete popup, which takes them in.
  engine::Image* winBackground = nullptr;
  engine::Text* dailyClaimGoldText = nullptr;

  GameManager* hub = nullptr;
  SoundManager* sound = nullptr;
  TemplateContainer* templates = nullptr;
};

}  // namespace game
