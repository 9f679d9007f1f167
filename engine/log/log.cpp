/*
 * Funnels each message through Write, which prints it to standard error and then hands it to the
 * subscribers on the calling thread. One mutex guards the subscriber list, the token counter and
 * the console switch. Handlers run after it is released, on a copy of the list, so they can log,
 * subscribe or unsubscribe without deadlock.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Subscriber {
  int token;
  Log::Handler handler;
};

struct LogState {
  std::mutex mutex;
  std::vector<Subscriber> subscribers;
  int nextToken = 1;
  bool console = true;
};

// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}

// Set while this thread runs handlers; messages from other threads still reach the subscribers.
thread_local bool tl_raising = false;

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Info: return "";
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Exception: return "exception: ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view m) { Write(LogType::Info, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(std::string_view m, std::string_view trace) { Write(LogType::Exception, m, trace); }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  auto& s = State();
  std::vector<Subscriber> snapshot;
  {
    std::lock_guard lock(s.mutex);
    if (s.console) {
      std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
      if (!stackTrace.empty())
        std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
    // A nested message stops here after its console line, otherwise a handler that logs would call
    // itself without end.
    if (tl_raising) return;
    snapshot = s.subscribers;
  }
  if (snapshot.empty()) return;
  LogEntry entry{std::string(message), std::string(stackTrace), type};
  tl_raising = true;
  for (auto& sub : snapshot) {
    try {
      sub.handler(entry);
    } catch (...) {
      // A broken handler must not take the logging caller down with it.
    }
  }
  tl_raising = false;
}

int Log::Subscribe(Handler handler) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int token = s.nextToken++;
  s.subscribers.push_back({token, std::move(handler)});
  return token;
}

// A snapshot already taken by Write still holds the handler, so it may yet run after this returns.
// An unknown token removes nothing.
void Log::Unsubscribe(int token) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.subscribers, [token](const Subscriber& sub) { return sub.token == token; });
}

void Log::SetConsoleEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.console = enabled;
}

bool Log::ConsoleEnabled() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.console;
}

}  // namespace engine
