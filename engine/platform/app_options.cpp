/*
 * Turns command-line arguments into AppOptions in one pass from left to right. The first bad
 * argument ends it with a message for the user, and nullopt means success. Options read before the
 * bad one have already been written to the output, and a repeated option keeps its last value.
 */
#include "engine/platform/app_options.h"

#include <charconv>

namespace engine {
namespace {

// The whole text must be the number: "12px" stops at the p and is refused, as are an empty string,
// a leading space or plus sign, and a value too large for T. The output may have been written even
// when the result is false, as with "12px".
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x" fails on its empty second
// half.
bool ParseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}

}  // namespace

const char* AppUsage() {
  return "usage: quorvane [options]\n"
         "  --headless          run without a window (offscreen drawing, no sound device, fixed time step)\n"
         "  --automation        read one JSON command per line on stdin, answer on stdout\n"
         "  --seed N            seed the game's random source\n"
         "  --data-dir DIR      keep progress and settings in DIR\n"
         "  --assets DIR        load the game's pictures, sounds and levels from DIR\n"
         "  --screen WxH        screen (window) size in pixels\n"
         "  --frames N          headless: stop after N frames\n"
         "  --dpi N             pretend the screen has N dots per inch\n"
         "  --safe-area X,Y,W,H pretend the safe area is this rectangle (pixels, origin top left)\n";
}

// The list must not contain the program name: reading starts at index 0, where it would be refused
// as unknown.
std::optional<std::string> ParseAppOptions(const std::vector<std::string>& args, AppOptions& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it again as an option; false when the list
    // has ended.
    auto value = [&](std::string& v) -> bool {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--automation") {
      out.automation = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--seed") {
      // Parsed into a local, so the seed in the output is set only by a valid number. Being
      // unsigned, it refuses "-1".
      std::uint64_t seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) return "--seed needs a whole number";
      out.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir needs a folder";
      out.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v) || v.empty()) return "--assets needs a folder";
      out.assetDir = v;
    } else if (a == "--screen") {
      if (!value(v) || !ParseSize(v, out.screenWidth, out.screenHeight)) return "--screen needs WIDTHxHEIGHT, e.g. 1080x1920";
    } else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, out.frames) || out.frames < 0) return "--frames needs a whole number";
    } else if (a == "--dpi") {
      if (!value(v) || !ParseNumber(v, out.dpi) || out.dpi <= 0) return "--dpi needs a positive number";
    } else if (a == "--safe-area") {
      if (!value(v)) return "--safe-area needs X,Y,W,H";
      // Kept as text; its four numbers are not checked here.
      out.safeArea = v;
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  return std::nullopt;
}

}  // namespace engine
