#pragma once
// The application: command-line options, the window (or a headless run), the frame loop that
// drives the scene, application services (data folders, quit, frame rate, screen size, DPI, safe
// area, pause on minimise) and the automation channel.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/automation.h"
#include "engine/app/instance_lock.h"
#include "engine/scene/event.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene.h"
#include "engine/screen/screen_service.h"
#include "engine/storage/preference_store.h"
#include "engine/time/time_source.h"

namespace engine {

class AdOverlay;
class InputSystem;
class Renderer;

class Application {
 public:
  static constexpr double kHeadlessStep = 1.0 / 60.0;
  // The smallest window every screen of the game stays usable in.
  static constexpr int kMinWindowWidth = kMinScreenWidth;
  static constexpr int kMinWindowHeight = kMinScreenHeight;

  // The size a window opens at: the one asked for, shrunk (keeping its shape) to fit the
  // desktop's usable area when it is larger, and never below the minimum.
  static void FitWindowToDesktop(int& width, int& height, int usableWidth, int usableHeight);
  // The screen the game lays out on for a window drawable of width x height pixels: the drawable
  // itself, or, where it is below the minimum either way, its shape scaled up until it is not. The
  // frame is then drawn at that size and shown scaled down to fill the window, so a window that a
  // window system forced smaller still shows every screen whole.
  static void ScreenForDrawable(int& width, int& height);

  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The running application, if any (the game's services reach the platform through it).
  static Application* Instance();

  // Initialises SDL and opens the window (or prepares a headless run). On failure `error` says why;
  // it always fails while another copy of the game holds the data folder.
  bool Open(std::string& error);
  bool AnotherInstanceRunning() const { return anotherInstance_; }
  // Runs frames until quit; then runs the quit path (every object destroyed, hooks called).
  int Run();
  // Ends the run after the current frame. Under --automation it also ends the session: the
  // command being handled is answered, nothing after it is read, and Run returns 0.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  const AppOptions& Options() const { return options_; }
  bool Headless() const { return options_.headless; }
  Scene& GetScene() { return *scene_; }
  PreferenceStore& Prefs() { return *prefs_; }
  AutomationServer& Automation() { return automation_; }
  SDL_Window* Window() const { return window_; }
  // Made by Open: drawing (window or offscreen), input, and the full-window advert overlay.
  Renderer* GetRenderer() const { return renderer_; }
  InputSystem* Input() const { return input_; }
  AdOverlay* Ads() const { return adOverlay_; }

  // Folders: progress and settings live in the persistent data folder; the game's shipped data
  // (pictures, sounds, levels, tables) in the data folder.
  const std::string& PersistentDataPath() const { return dataDir_; }
  const std::string& DataPath() const { return assetDir_; }

  // Screen size in drawable pixels; changes when the window is resized.
  int ScreenWidth() const { return screen_.Width(); }
  int ScreenHeight() const { return screen_.Height(); }
  void SetScreenSize(int w, int h);
  float Dpi() const { return screen_.Dpi(); }
  // Safe area in screen pixels, origin bottom left (like world space).
  RectF SafeArea() const { return screen_.SafeArea(); }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool Paused() const { return paused_; }
  void SetPaused(bool paused);

  // Raw SDL events reach these handlers before the frame (input lives on top of this).
  void AddEventHandler(std::function<void(const SDL_Event&)> handler);

  // The published screen's own event (ScreenService::onResized).
  Event<int, int>& onScreenResized;
  Event<> onQuit;

  // Runs one frame of `dt` seconds (events are pumped first). Used by the loop and automation;
  // under --automation it first moves the driven clock by `dt`.
  void Step(double dt);

 private:
  // Puts a window made smaller than the minimum back to it.
  void KeepWindowAtMinimum();
  // The screen size follows the window's drawable (see ScreenForDrawable).
  void FollowDrawable();
  void PumpEvents();
  // Whether the run is to end: Quit was called, or a stop was asked since the last events were read.
  bool StopAsked();
  void RegisterAutomationCommands();
  bool AddSystems(std::string& error);
  void Shutdown();

  AppOptions options_;
  // Under --automation: every timer follows the frames run (made first, gone last).
  std::unique_ptr<TimeSource::Driver> drivenClock_;
  // What ui, render and input read of the screen; written here only.
  ScreenService screen_;
  std::string dataDir_, assetDir_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<InstanceLock> instanceLock_;
  bool anotherInstance_ = false;
  std::unique_ptr<PreferenceStore> prefs_;
  AutomationServer automation_;
  std::vector<std::function<void(const SDL_Event&)>> eventHandlers_;
  SDL_Window* window_ = nullptr;
  // The too-small window size last sent back to the minimum: a window manager that keeps
  // answering with it is not asked again and again.
  int refusedWidth_ = 0, refusedHeight_ = 0;
  Renderer* renderer_ = nullptr;
  InputSystem* input_ = nullptr;
  AdOverlay* adOverlay_ = nullptr;
  bool libsStarted_ = false;
  bool sdlStarted_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool paused_ = false;
  int targetFrameRate_ = 60;
};

}  // namespace engine
