/*
 * Formats tagged lines, writes them to the engine log and copies them to an on-screen text if a
 * Logger is available. The static calls do the console part first and then ask Instance for a
 * Logger, so logging works without one. Exceptions take a second path: Initialize subscribes to
 * the engine's log stream, and SystemLogCallback forwards them to the same text. The subscription
 * lasts from Initialize until OnDestroyed.
 */
#include "game/services/logging/logger.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace game::MyScript {

namespace {

std::string Line(std::string_view tag, std::string_view message) {
  std::string line;
  // The three extra characters are the two brackets and the space: "Ads" and "ready" make "[Ads]
  // ready", 3 + 5 + 3 = 11.
  line.reserve(tag.size() + message.size() + 3);
  line += '[';
  line += tag;
  line += "] ";
  line += message;
  return line;
}

// Rounds first, then clamps, so the result always fits two hex digits: 0.5 gives 127.5 and so 128,
// 1.2 gives 306 and so 255, and a negative value ends at 0.
unsigned Channel(float value) {
  const long scaled = std::lround(value * 255.0f);
  return static_cast<unsigned>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
}

}  // namespace

void Logger::Log(std::string_view tag, std::string_view message) {
  const std::string line = Line(tag, message);
  engine::Log::Info(line);
  if (Logger* logger = Instance()) logger->AddLogToText(line);
}

void Logger::LogWarning(std::string_view tag, std::string_view message) {
  const std::string line = Line(tag, message);
  engine::Log::Warning(line);
  if (Logger* logger = Instance()) logger->AddWarningLogToText(line);
}

void Logger::LogError(std::string_view tag, std::string_view message) {
  const std::string line = Line(tag, message);
  engine::Log::Error(line);
  if (Logger* logger = Instance()) logger->AddErrorLogToText(line);
}

Logger* Logger::Instance() {
  if (!instance_) {
    if (engine::Scene* scene = engine::Scene::Current()) {
      if (Logger* found = scene->FindFirst<Logger>()) {
        // Registered here because a log call may come before the component's own OnCreate, which
        // then finds itself registered and does nothing more.
        instance_ = found;
        found->Initialize();
      }
    }
  }
  return instance_.Get();
}

void Logger::Initialize() {
  // Both Instance and OnCreate can lead here; a second subscription would show each exception
  // twice.
  if (subscribed_) return;
  // The stream also carries lines logged on other threads; only the main thread's are mirrored,
  // so the on-screen text is never touched off the main thread.
  mainThread_ = std::this_thread::get_id();
  // The callback holds a handle rather than the bare pointer, so a call after the logger is gone
  // finds null and does nothing.
  engine::Handle<Logger> self(this);
  subscription_ = engine::Log::Subscribe([self, main = mainThread_](const engine::LogEntry& entry) {
    if (std::this_thread::get_id() != main) return;
    if (Logger* logger = self.Get()) logger->SystemLogCallback(entry.message, entry.stackTrace, entry.type);
  });
  subscribed_ = true;
}

void Logger::OnCreate() {
  if (!instance_) {
    // The first logger wins. A later one only causes the warning and is not subscribed from here.
    instance_ = this;
    Initialize();
  } else if (instance_.Get() != this) {
    engine::Log::Warning("[Logger] There is more than one Logger in the scene.");
  }
}

void Logger::OnDestroyed() {
  if (subscribed_) {
    engine::Log::Unsubscribe(subscription_);
    subscribed_ = false;
  }
}

void Logger::AddLogToText(const std::string& log) {
  // The text is only ever appended to, with each entry starting on a new line.
  if (engine::Text* text = logText.Get()) text->SetText(text->GetText() + "\n" + log);
}

void Logger::AddWarningLogToText(const std::string& log) {
  if (!logText) return;
  AddLogToText(enableTextColor ? AddColorTags(log, warningColor) : log);
}

void Logger::AddErrorLogToText(const std::string& log) {
  if (!logText) return;
  AddLogToText(enableTextColor ? AddColorTags(log, errorColor) : log);
}

std::string Logger::AddColorTags(const std::string& text, const engine::Color& color) {
  // Eight hex digits and the terminating zero. Opaque red comes out as FF0000FF.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b),
                Channel(color.a));
  return "<color=#" + std::string(hex) + ">" + text + "</color>";
}

void Logger::SystemLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
  // Only exceptions: the log calls above already show their own lines.
  if (type != engine::LogType::Exception) return;
  std::string trace = stackTrace;
  // Drops the trace's last character, whatever it is. The check matters because pop_back on an
  // empty string is undefined.
  if (!trace.empty()) trace.pop_back();
  AddErrorLogToText(condition + "\n" + trace);
}

}  // namespace game::MyScript
