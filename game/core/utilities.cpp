#include "game/core/utilities.h"

#include <chrono>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"

namespace game {

namespace {

// The body of a JSON string for `text`, without its surrounding quotes.
std::string EscapedBody(const std::string& text) {
  const std::string quoted = engine::JsonText(engine::JsonValue(text));
  return quoted.substr(1, quoted.size() - 2);
}

class JsonTextBuilder {
 public:
  explicit JsonTextBuilder(bool addQuoteEscapes) : escapes_(addQuoteEscapes), quote_(escapes_ ? "\\\"" : "\"") {}

  bool Append(const engine::JsonValue& value) {
    if (value.is_object()) {
      out_ += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out_ += ',';
        first = false;
        AppendString(key);
        out_ += ':';
        if (!Append(item)) return false;
      }
      out_ += '}';
    } else if (value.is_array()) {
      out_ += '[';
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i) out_ += ',';
        if (!Append(value[i])) return false;
      }
      out_ += ']';
    } else if (value.is_string()) {
      AppendString(value.get<std::string>());
    } else if (value.is_boolean()) {
      out_ += value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
      out_ += engine::JsonText(value);
    } else {
      return false;  // null, or a binary value that has no JSON text
    }
    return true;
  }

  std::string Take() { return std::move(out_); }

 private:
  void AppendString(const std::string& text) {
    std::string body = EscapedBody(text);
    // Inside an outer string the escapes themselves need escaping once more.
    if (escapes_) body = EscapedBody(body);
    out_ += quote_;
    out_ += body;
    out_ += quote_;
  }

  bool escapes_;
  std::string quote_;
  std::string out_;
};

}  // namespace

std::string Utilities::ConvertToJsonString(const engine::JsonValue& data, bool addQuoteEscapes) {
  JsonTextBuilder builder(addQuoteEscapes);
  if (!builder.Append(data)) {
    engine::Log::Error("ConvertToJsonString: a null value has no JSON text; nothing was written");
    return {};
  }
  return builder.Take();
}

engine::Canvas* Utilities::GetCanvas(const engine::SceneObject& transform) { return engine::Canvas::Find(transform); }

Utilities::Camera* Utilities::GetCanvasCamera(const engine::SceneObject& /*canvasChild*/) { return nullptr; }

double Utilities::SystemTimeInMilliseconds() {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

namespace {

engine::Vec2 ScreenSize() {
  if (const engine::Application* app = engine::Application::Instance())
    return {static_cast<float>(app->ScreenWidth()), static_cast<float>(app->ScreenHeight())};
  return {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
}

}  // namespace

float Utilities::WorldWidth() { return ScreenSize().x; }
float Utilities::WorldHeight() { return ScreenSize().y; }
float Utilities::XScale() { return ScreenSize().x / engine::Canvas::kReferenceWidth; }
float Utilities::YScale() { return ScreenSize().y / engine::Canvas::kReferenceHeight; }

engine::Vec2 Utilities::MousePosition() {
  const engine::InputSystem* input = engine::InputSystem::Current();
  if (!input || !(input->PointerHeld() || input->PointerWentDown() || input->PointerWentUp())) return {};
  return input->PointerPosition();
}

bool Utilities::MouseDown() {
  const engine::InputSystem* input = engine::InputSystem::Current();
  return input && input->PointerWentDown();
}

bool Utilities::MouseUp() {
  const engine::InputSystem* input = engine::InputSystem::Current();
  return input && input->PointerWentUp();
}

bool Utilities::MouseNone() {
  const engine::InputSystem* input = engine::InputSystem::Current();
  return !input || !input->PointerHeld();
}

}  // namespace game
