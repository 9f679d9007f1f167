/*
 * Subscribes to the engine log on construction, copies each entry it is handed into a vector and
 * turns console output off; destruction undoes both. The queries scan that vector, and clearing it
 * starts a new count without ending the subscription.
 */
#pragma once
// Collects the log lines written while it lives, quietly.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace qrvtest {

class LogCapture {
 public:
  // The earlier console setting is remembered, so a capture nested in another leaves the console
  // off when it ends.
  LogCapture() : wasConsole_(engine::Log::ConsoleEnabled()) {
    engine::Log::SetConsoleEnabled(false);
    // The callback holds this object's address, so the object must not be copied or moved.
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { entries_.push_back(e); });
  }
  ~LogCapture() {
    engine::Log::Unsubscribe(token_);
    engine::Log::SetConsoleEnabled(wasConsole_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The reference stays live: later log lines and Clear change what it shows.
  const std::vector<engine::LogEntry>& Entries() const { return entries_; }
  int Count(engine::LogType type) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.type == type; }));
  }
  // Lines whose message holds `text`.
  int Count(const std::string& text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](auto& e) { return e.message.find(text) != std::string::npos; }));
  }
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  // The messages of the error lines, in order.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
      if (e.type == engine::LogType::Error) out.push_back(e.message);
    return out;
  }
  void Clear() { entries_.clear(); }

 private:
  bool wasConsole_;
  int token_ = 0;
  std::vector<engine::LogEntry> entries_;
};

}  // namespace qrvtest
