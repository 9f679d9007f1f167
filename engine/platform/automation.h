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

 private:
  std::map<std::string, Command> commands_;
  std::vector<std::pair<std::string, StateField>> stateFields_;
  bool quit_ = false;
};

}  // namespace engine
