#pragma once
// Scripted control of a running game: one JSON command per line in, one JSON answer per line out.
// Time advances only when a command says so. Other parts of the runtime and the game register
// their own commands and add fields to the answer of "state".
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AutomationServer {
 public:
  using Command = std::function<nlohmann::json(const nlohmann::json& request)>;
  using StateField = std::function<nlohmann::json()>;

  // A command answers with a JSON object; "ok": true is added when the answer lacks "ok".
  // Throwing std::invalid_argument answers {"ok":false,"error":what}.
  void RegisterCommand(const std::string& name, Command command);
  // Adds (or replaces) one field of the "state" answer.
  void AddStateField(const std::string& key, StateField field);
  nlohmann::json State() const;

  // Handles one line; returns the answer line (without the line feed).
  std::string HandleLine(const std::string& line);
  // Reads lines until "quit" was handled or the input ends. Answers are flushed one by one.
  void Serve(std::istream& in, std::ostream& out);
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // The longest "advance" one command may ask for: one hour of game time.
  static constexpr double kMaxAdvanceSeconds = 3600.0;

  // Typed fields of a command. Each throws std::invalid_argument, naming the field and what it
  // takes, when the field is missing or out of range; nothing is wrapped, rounded or truncated.
  // A finite number from `min` to `max`.
  static double NumberField(const nlohmann::json& request, const std::string& key, double min, double max);
  // A whole number from `min` to `max` (a JSON integer, not 2.0).
  static long long IntegerField(const nlohmann::json& request, const std::string& key, long long min,
                                long long max);
  // A file name: a non-empty string without a NUL character.
  static std::string PathField(const nlohmann::json& request, const std::string& key);

 private:
  std::map<std::string, Command> commands_;
  std::vector<std::pair<std::string, StateField>> stateFields_;
  bool quit_ = false;
};

}  // namespace engine
