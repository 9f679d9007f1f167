/*
 * Turns a line of text into a JSON request, looks its "cmd" up in a table of callbacks and returns
 * the callback's result as one line of JSON. Callbacks read their arguments through the typed
 * field readers, whose std::invalid_argument becomes an error answer. Serve repeats this over a
 * stream until the quit flag is set, and State gathers its answer from separately registered field
 * callbacks.
 */
#include "engine/app/automation.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "engine/log/log.h"

namespace engine {
namespace {
nlohmann::json Error(const std::string& message) { return {{"ok", false}, {"error", message}}; }

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// Default stream formatting keeps the limits in messages short: 3600.0 prints as 3600, where
// std::to_string would give 3600.000000.
template <class T>
std::string Plain(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

double AutomationServer::NumberField(const nlohmann::json& request, const std::string& key, double min,
                                     double max) {
  const std::string wanted = Quoted(key) + " must be a number from " + Plain(min) + " to " + Plain(max);
  auto it = request.find(key);
  if (it == request.end() || !it->is_number()) throw std::invalid_argument(wanted);
  const double value = it->get<double>();
  // NaN compares false with both limits, so the range test alone would let it through.
  if (!std::isfinite(value) || value < min || value > max) throw std::invalid_argument(wanted);
  return value;
}

long long AutomationServer::IntegerField(const nlohmann::json& request, const std::string& key, long long min,
                                         long long max) {
  const std::string wanted = Quoted(key) + " must be a whole number from " + Plain(min) + " to " + Plain(max);
  auto it = request.find(key);
  // The library stores a parsed non-negative integer as unsigned, and this test accepts both
  // kinds. Hence the check below: 9223372036854775808 would turn negative when read as a long
  // long.
  if (it == request.end() || !it->is_number_integer()) throw std::invalid_argument(wanted);
  // Unsigned JSON integers above the signed range are out of range, not wrapped.
  if (it->is_number_unsigned() &&
      it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
    throw std::invalid_argument(wanted);
  const long long value = it->get<long long>();
  if (value < min || value > max) throw std::invalid_argument(wanted);
  return value;
}

std::string AutomationServer::PathField(const nlohmann::json& request, const std::string& key) {
  auto it = request.find(key);
  // The order matters: get_ref throws a different exception on a value that is not a string.
  if (it == request.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
    throw std::invalid_argument(Quoted(key) + " must be a file name");
  std::string path = it->get<std::string>();
  // The file system would stop at the NUL and write to a shorter name.
  if (path.find('\0') != std::string::npos)
    throw std::invalid_argument(Quoted(key) + " must not hold a NUL character");
  return path;
}

void AutomationServer::RegisterCommand(const std::string& name, Command command) {
  commands_[name] = std::move(command);
}

// A replaced field keeps its place, so State still calls the fields in the order they were first
// added.
void AutomationServer::AddStateField(const std::string& key, StateField field) {
  for (auto& [k, f] : stateFields_)
    if (k == key) {
      f = std::move(field);
      return;
    }
  stateFields_.emplace_back(key, std::move(field));
}

nlohmann::json AutomationServer::State() const {
  nlohmann::json state = nlohmann::json::object();
  state["ok"] = true;
  for (auto& [key, field] : stateFields_) {
    // One failing field is logged and answered as null; the others are still reported and "ok" is
    // left alone.
    try {
      state[key] = field();
    } catch (const std::exception& e) {
      Log::Error("automation: state field '" + key + "' failed: " + e.what());
      state[key] = nullptr;
    }
  }
  return state;
}

std::string AutomationServer::HandleLine(const std::string& line) {
  nlohmann::json answer;
  try {
    const auto request = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded()) {
      answer = Error("not a JSON line");
    } else if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
      answer = Error("a command is an object with a string \"cmd\"");
    } else {
      const std::string cmd = request["cmd"].get<std::string>();
      auto it = commands_.find(cmd);
      if (it == commands_.end()) {
        answer = Error("unknown command '" + cmd + "'");
      } else {
        answer = it->second(request);
        // A bare result such as 5 becomes {"ok":true,"value":5}. An object keeps an "ok" of its
        // own, so a command can report failure without throwing.
        if (!answer.is_object()) answer = nlohmann::json{{"ok", true}, {"value", answer}};
        if (!answer.contains("ok")) answer["ok"] = true;
      }
    }
  } catch (const std::invalid_argument& e) {
    // Bad arguments are the caller's mistake and are only answered; other exceptions are logged
    // too.
    answer = Error(e.what());
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "in automation command");
    answer = Error(std::string("command failed: ") + e.what());
  }
  // This runs outside the try block, so invalid UTF-8 is replaced instead of throwing. The compact
  // form escapes line feeds within strings, which keeps the answer on one line.
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AutomationServer::Serve(std::istream& in, std::ostream& out) {
  std::string line;
  // The flag is tested before reading, so the command that sets it still gets its answer and no
  // further line is consumed.
  while (!quit_ && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines get no answer, so a client must not wait for one.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << HandleLine(line) << '\n';
    // A client that waits for each answer before sending its next command would otherwise hang on
    // buffered output.
    out.flush();
  }
}

}  // namespace engine
