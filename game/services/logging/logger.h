#pragma once
// The services' log: tagged lines "[tag] message" to the console, mirrored onto an on-screen text
// when a Logger with a text is in the scene, together with the exceptions the runtime reports.
#include <string>
#include <string_view>
#include <thread>

#include "engine/log/log.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Text;
}

namespace game::MyScript {

class Logger : public engine::Component {
 public:
  static void Log(std::string_view tag, std::string_view message);
  static void LogWarning(std::string_view tag, std::string_view message);
  static void LogError(std::string_view tag, std::string_view message);

  // The registered, live logger; when there is none, the active objects are searched again.
  static Logger* Instance();

  void Initialize();
  void AddLogToText(const std::string& log);
  void AddWarningLogToText(const std::string& log);
  void AddErrorLogToText(const std::string& log);
  // "<color=#RRGGBBAA>text</color>", each channel scaled to 0..255 and rounded.
  static std::string AddColorTags(const std::string& text, const engine::Color& color);
  void SystemLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type);

  engine::Handle<engine::Text> logText;
  bool enableTextColor = false;
  engine::Color warningColor = engine::Color::White();
  engine::Color errorColor = engine::Color::White();

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  static inline engine::Handle<Logger> instance_;
  int subscription_ = 0;
  std::thread::id mainThread_;
  bool subscribed_ = false;
};

}  // namespace game::MyScript
