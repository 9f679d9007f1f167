/*
 * A set of stateless helpers: each call works from its arguments and, for the screen and pointer
 * queries, from the engine's current application and input objects, which are looked up anew each
 * time and may be absent. The JSON writer walks a value tree recursively and gives up as a whole
 * at the first value it cannot write. Both file searches read folders through one sorted listing,
 * which makes their results repeatable. Failures come back as empty or null results, some with a
 * log line, so callers need to check for them.
 */
#include "game/core/utilities.h"

#include <fnmatch.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>

#include "engine/app/application.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/math/math_util.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace game {

namespace {

// The body of a JSON string for `text`, without its surrounding quotes.
std::string EscapedBody(const std::string& text) {
  // The JSON writer does the escaping and its outer quotes are cut off: a"b is written as "a\"b",
  // which leaves a\"b.
  const std::string quoted = engine::JsonText(engine::JsonValue(text));
  return quoted.substr(1, quoted.size() - 2);
}

// Appends one value tree to a single growing string, depth first. A false result travels straight
// up through the recursion and leaves half-written text behind, so the text is usable only after
// the outermost Append returned true.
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
      // Numbers go through the engine's own writer, so they look the same here as in other JSON
      // text it produces.
      out_ += engine::JsonText(value);
    } else {
      return false;  // null, or a binary value that has no JSON text
    }
    return true;
  }

  // Moves the text out, so call it once, as the last step.
  std::string Take() { return std::move(out_); }

 private:
  // Used for keys and string values alike. With escapes on, a"b first becomes a\"b, then a\\\"b,
  // and is set between \" marks; undoing the outer string's escapes gives back ordinary JSON.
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
  // Any partial text stays in the builder and is dropped with it, so a caller never sees a
  // truncated document.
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
  // A floating-point duration keeps fractions of a millisecond that an integer one would cut off.
  return duration<double, std::milli>(engine::TimeSource::WallNow().time_since_epoch()).count();
}

namespace {

// Falls back to the design size when there is no application, which makes both scale factors
// exactly 1 in that case.
engine::Vec2 ScreenSize() {
  if (const engine::Application* app = engine::Application::Instance())
    return {static_cast<float>(app->ScreenWidth()), static_cast<float>(app->ScreenHeight())};
  return {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
}

}  // namespace

float Utilities::WorldWidth() { return ScreenSize().x; }
float Utilities::WorldHeight() { return ScreenSize().y; }
// A screen 540 pixels wide gives 0.5. The two axes are computed separately and differ when the
// screen's shape is not that of the design.
float Utilities::XScale() { return ScreenSize().x / engine::Canvas::kReferenceWidth; }
float Utilities::YScale() { return ScreenSize().y / engine::Canvas::kReferenceHeight; }

engine::Vec2 Utilities::MousePosition() {
  const engine::InputSystem* input = engine::InputSystem::Current();
  // The press and release frames are tested besides the held state, so the position can still be
  // read in the frame the pointer goes up. Zero is also a real position, so it does not prove that
  // there is no press.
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

// Looks at the held state alone and ignores the down and up signals of the frame.
bool Utilities::MouseNone() {
  const engine::InputSystem* input = engine::InputSystem::Current();
  return !input || !input->PointerHeld();
}

// Quotes have no special meaning, so a delimiter inside them still splits. Empty parts are kept:
// "a,b\n" with a comma gives the row a, b and then a row with one empty field, and empty text
// gives one such row.
std::vector<std::vector<std::string>> Utilities::ParseCSVFile(const std::string& fileContents, char delimiter) {
  const auto split = [](const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find(at, start);
      parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) return parts;
      start = end + 1;
    }
  };
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : split(fileContents, '\n')) rows.push_back(split(line, delimiter));
  return rows;
}

void Utilities::DestroyAllChildren(engine::SceneObject& parent) {
  const auto& children = parent.Children();
  // Counting down keeps the remaining indices valid even if a child were to leave the list as it
  // is destroyed.
  for (std::size_t i = children.size(); i-- > 0;) children[i]->Destroy();
}

namespace {

namespace fs = std::filesystem;

// The folder's entries in name order, so searches give the same answer on every file system.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  // The error-code forms do not throw for a missing or unreadable folder; the loop just ends, and
  // the caller gets the entries read so far, possibly none.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
  return entries;
}

}  // namespace

// Only the last extension is ignored, so "level.txt" matches "level" but "level.tar.gz" matches
// "level.tar". All files of a folder are tried before any subfolder is entered.
std::optional<std::string> Utilities::FindFile(const std::string& fileName, const std::string& directory) {
  const std::vector<fs::directory_entry> entries = SortedEntries(directory);
  std::error_code ec;
  for (const auto& entry : entries)
    if (entry.is_regular_file(ec) && entry.path().stem() == fileName) return entry.path().string();
  for (const auto& entry : entries)
    if (entry.is_directory(ec))
      if (auto found = FindFile(fileName, entry.path().string())) return found;
  return std::nullopt;
}

std::vector<std::string> Utilities::GetFilesRecursively(const std::string& path, const std::string& searchPatter) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return files;
  // Folders are taken from the front and their subfolders added at the back, so a whole level is
  // listed before the next one starts. A stack here would turn the order into depth first.
  std::deque<fs::path> folders{path};
  while (!folders.empty()) {
    const fs::path folder = folders.front();
    folders.pop_front();
    for (const auto& entry : SortedEntries(folder)) {
      if (entry.is_directory(ec)) {
        // Folders are queued whatever their name; the pattern applies to file names only.
        // FNM_PERIOD makes a leading dot match only a literal dot, so "*" skips ".hidden".
        folders.push_back(entry.path());
      } else if (entry.is_regular_file(ec) &&
                 fnmatch(searchPatter.c_str(), entry.path().filename().c_str(), FNM_PERIOD) == 0) {
        files.push_back(entry.path().string());
      }
    }
  }
  return files;
}

std::string Utilities::CalculateMD5Hash(const std::string& input) {
  // One byte per character: ASCII as it is, any other character (a UTF-8 sequence) as '?'.
  std::string ascii;
  // The two bytes of "é", C3 and A9, add one '?': the first is a lead byte, the second is skipped.
  for (unsigned char c : input) {
    if (c < 0x80) ascii += static_cast<char>(c);
    else if (c >= 0xC0) ascii += '?';  // a lead byte; continuation bytes add nothing
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // On success size is 16, the length of an MD5 digest, which gives the 32 digits below. On
  // failure the result is empty, which no real hash is.
  if (EVP_Digest(ascii.data(), ascii.size(), digest, &size, EVP_md5(), nullptr) != 1) {
    engine::Log::Error("MD5 could not be computed");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // The high half of the byte goes first, so 0xA7 becomes "a7".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// The usual rotation matrix, with the y axis pointing up: (1, 0) turned by 90 degrees gives (0,
// 1), apart from rounding.
engine::Vec2 Utilities::Rotate(engine::Vec2 v, float degrees) {
  const float radians = engine::math::Deg2Rad(degrees);
  const float sin = std::sin(radians), cos = std::cos(radians);
  return {cos * v.x - sin * v.y, sin * v.x + cos * v.y};
}

// The caller owns the surface, and the deleter frees it through SDL.
std::unique_ptr<SDL_Surface, Utilities::SurfaceDeleter> Utilities::CreateTexture(int width, int height,
                                                                                engine::Color color) {
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    engine::Log::Error(std::string("A picture could not be made: ") + SDL_GetError());
    return surface;
  }
  // Clamping comes before the cast, as a value above 255 would not fit the byte: 1.2 gives 255,
  // and 0.5 gives 127.5, rounded to 128.
  const auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  SDL_FillRect(surface.get(), nullptr,
               SDL_MapRGBA(surface->format, channel(color.r), channel(color.g), channel(color.b), channel(color.a)));
  return surface;
}

engine::Vec2 Utilities::SwitchToRect(const engine::SceneObject& from, const engine::SceneObject& to) {
  // The distance from the rectangle's origin to its pivot. It is zero when the rectangle is laid
  // out around its pivot: width 200, pivot 0.5 and x -100 give 0.
  const auto pivotOffset = [](const engine::LayoutRect& rect) {
    const engine::RectF r = rect.Rect();
    return engine::Vec2{r.width * rect.Pivot().x + r.x, r.height * rect.Pivot().y + r.y};
  };
  const engine::Vec3 world = from.Rect().WorldPosition();
  const engine::Vec2 screen = engine::Vec2{world.x, world.y} + pivotOffset(from.Rect());
  return to.Rect().WorldToLocalPoint(screen) - pivotOffset(to.Rect());
}

void Utilities::SetAlpha(engine::Graphic& graphic, float alpha) {
  engine::Color c = graphic.GetColor();
  c.a = alpha;
  graphic.SetColor(c);
}

void Utilities::SetLayer(engine::SceneObject& sceneNode, int layer, bool applyToChildren) {
  sceneNode.SetLayer(layer);
  if (!applyToChildren) return;
  // The flag stays true on the way down, so the whole subtree gets the layer, not just the direct
  // children.
  for (const auto& child : sceneNode.Children()) SetLayer(*child, layer, true);
}

void Utilities::CallExternalAndroid(const std::string& methodname, const std::vector<engine::JsonValue>& args) {
  engine::Log::Warning("[Utilities] CallExternalAndroid " + methodname + " with " + std::to_string(args.size()) +
                       " argument(s): there is no Android activity on the desktop, nothing was called");
}

}  // namespace game
