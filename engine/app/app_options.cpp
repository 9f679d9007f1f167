/*
 * Reads the argument list into an AppOptions in one pass from left to right, then checks the one
 * rule that spans two options. A value must parse as a whole, and the first bad argument ends the
 * pass with its message as the result; an empty result means success. Fields set before that point
 * keep their new values, so the options are only meaningful after success. A repeated option
 * overwrites the earlier one. The safe area stays text in the options and is parsed again where
 * its numbers are needed.
 */
#include "engine/app/app_options.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

namespace engine {
namespace {

// The type of out picks the grammar: an unsigned target refuses "-1", an int refuses "1.5".
// Leading spaces and a plus sign are refused too.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // Requiring p == end refuses trailing text: "12px" stops at the p, returning false although out
  // already holds 12.
  return ec == std::errc() && p == end;
}

bool ParseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  // Both numbers must parse before the limits are compared. "1080x1920x2" fails because the second
  // part, "1920x2", is not a whole number.
  return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w >= kMinScreenWidth &&
         h >= kMinScreenHeight && w <= 16384 && h <= 16384;
}

constexpr float kMaxDpi = 10000;  // far beyond any screen; keeps derived sizes finite

}  // namespace

std::optional<SafeAreaRect> ParseSafeArea(const std::string& text) {
  float values[4] = {};
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',', start);
    // A comma must follow the first three numbers and not the fourth: "1,2,3" fails at i = 2,
    // "1,2,3,4,5" at i = 3.
    if ((comma == std::string::npos) != (i == 3)) return std::nullopt;
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // from_chars accepts "inf" and "nan", hence the separate finite test.
    if (!ParseNumber(part, values[i]) || !std::isfinite(values[i])) return std::nullopt;
    start = comma + 1;
  }
  SafeAreaRect rect{values[0], values[1], values[2], values[3]};
  if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
  return rect;
}

// Limits and defaults are typed out in this text, so a change to a constant such as
// kMinScreenWidth or kMaxDpi has to be repeated here.
const char* AppUsage() {
  return "usage: quorvane [options]\n"
         "  --headless          run without a window (offscreen drawing, no sound device, fixed time step)\n"
         "                      default: a window\n"
         "  --automation        read one JSON command per line on stdin, answer on stdout; default: off\n"
         "  --seed N            seed the game's random source\n"
         "                      default: a new seed each run in a window, 1 headless\n"
         "  --data-dir DIR      keep progress and settings in DIR\n"
         "                      default: $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane\n"
         "  --assets DIR        load the game's pictures, sounds and levels from DIR\n"
         "                      default: the folders listed under \"Assets\" below\n"
         "  --screen WxH        screen (window) size in pixels, at least 360x640\n"
         "                      default: 1080x1920 (a window is shrunk to fit the desktop)\n"
         "  --frames N          headless without --automation: stop after N frames; default: run until quit\n"
         "  --dpi N             pretend the screen has N dots per inch (more than 0, at most 10000)\n"
         "                      default: what the display reports, 96 headless\n"
         "  --safe-area X,Y,W,H pretend the safe area is this rectangle (pixels, origin top left),\n"
         "                      which must lie inside the screen; default: the whole screen\n"
         "  --ad-fill-seconds S the simulated advert network fills a request after S seconds (0 to 10000000)\n"
         "                      default: 0.5\n"
         "  --version           print the version and exit\n"
         "  -h, --help          print this help and exit\n";
}

std::optional<std::string> ParseAppOptions(const std::vector<std::string>& args, AppOptions& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own increment then steps past it. The reference a
    // still names the option.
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
      // Parsing goes on after this flag, so a bad argument later still returns an error.
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--seed") {
      std::uint64_t seed = 0;
      // Parsed into a local so that out.seed stays unset on failure; 0 is a valid seed, distinct
      // from none.
      if (!value(v) || !ParseNumber(v, seed)) return "--seed needs a whole number";
      out.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir needs a folder";
      out.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v) || v.empty()) return "--assets needs a folder";
      out.assetDir = v;
    } else if (a == "--screen") {
      if (!value(v) || !ParseSize(v, out.screenWidth, out.screenHeight)) return "--screen needs WIDTHxHEIGHT, at least " + std::to_string(kMinScreenWidth) + "x" +
                                                                  std::to_string(kMinScreenHeight) + ", e.g. 1080x1920";
    } else if (a == "--frames") {
      // Negative counts are refused because -1 in the field means no limit.
      if (!value(v) || !ParseNumber(v, out.frames) || out.frames < 0) return "--frames needs a whole number";
    } else if (a == "--dpi") {
      if (!value(v) || !ParseNumber(v, out.dpi) || !std::isfinite(out.dpi) || out.dpi <= 0 || out.dpi > kMaxDpi)
        return "--dpi needs a number above 0 and at most 10000";
    } else if (a == "--safe-area") {
      if (!value(v) || !ParseSafeArea(v)) return "--safe-area needs X,Y,W,H: four numbers, the size above 0";
      out.safeArea = v;
    } else if (a == "--ad-fill-seconds") {
      double seconds = 0;
      // Written as a negated range so that NaN, which fails both comparisons, is refused.
      if (!value(v) || !ParseNumber(v, seconds) || !(seconds >= 0 && seconds <= AppOptions::kMaxAdFillSeconds))
        return "--ad-fill-seconds needs a number from 0 to 10000000";
      out.adFillSeconds = seconds;
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  // Checked once every option is read: --screen may come after --safe-area.
  if (!out.safeArea.empty()) {
    // Dereferencing relies on safeArea holding only text that has already parsed, including
    // anything the caller put there beforehand.
    const SafeAreaRect r = *ParseSafeArea(out.safeArea);
    const int w = out.InitialScreenWidth(), h = out.InitialScreenHeight();
    // Touching the edges is allowed: on 1080x1920, "0,0,1080,1920" passes, while "1,0,1080,1920"
    // reaches 1081 and is refused.
    if (r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(w) || r.y + r.height > static_cast<float>(h)) {
      std::ostringstream message;
      message << "--safe-area " << out.safeArea << " is not inside the " << w << "x" << h << " screen";
      return message.str();
    }
  }
  return std::nullopt;
}

}  // namespace engine
