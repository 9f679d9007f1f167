#pragma once
// The runtime's log: info, warning and error lines to the console (standard error), and a stream
// of every logged message that handlers can subscribe to (the game's logger and tests use it).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
  std::string message;
  std::string stackTrace;  // empty when there is none
  LogType type = LogType::Info;
};

class Log {
 public:
  using Handler = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message, std::string_view stackTrace = {});
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Returns a token for Unsubscribe. Handlers run on the thread that logged; they may log
  // themselves (such nested lines reach the console but are not raised to the stream again).
  static int Subscribe(Handler handler);
  static void Unsubscribe(int token);

  // Console output on or off (tests that provoke errors on purpose turn it down).
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
};

}  // namespace engine
