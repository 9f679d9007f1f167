#pragma once
// Collects the error lines logged while it lives, and keeps them off the console.
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace storagetest {

class LogCapture {
 public:
  LogCapture() : console_(engine::Log::ConsoleEnabled()) {
    engine::Log::SetConsoleEnabled(false);
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
      if (e.type == engine::LogType::Error) errors_.push_back(e.message);
    });
  }
  ~LogCapture() {
    engine::Log::Unsubscribe(token_);
    engine::Log::SetConsoleEnabled(console_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  bool console_;
  int token_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace storagetest
