#pragma once
// Command-line options of the game binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The smallest screen (window) the game lays out on; every screen and text stays usable there.
inline constexpr int kMinScreenWidth = 360;
inline constexpr int kMinScreenHeight = 640;

struct AppOptions {
  bool headless = false;
  bool automation = false;
  std::optional<std::uint64_t> seed;
  std::string dataDir;   // persistent data folder; empty = the XDG data home default
  std::string assetDir;  // where pictures, sounds, levels and tables are
  int screenWidth = 0;   // 0 = default (1080 x 1920: headless as it is, a window shrunk to the desktop)
  int screenHeight = 0;
  long long frames = -1;  // headless without automation: stop after this many frames
  float dpi = 0;          // 0 = what the display reports (96 headless)
  std::string safeArea;   // "x,y,w,h" in screen pixels, origin top left; empty = full screen
  // How long the simulated advert network takes to fill a request; none = its own default. A
  // driver that wants no advert in its way gives the longest.
  std::optional<double> adFillSeconds;
  static constexpr double kMaxAdFillSeconds = 1e7;  // about four months
  bool help = false;
  bool version = false;

  // The screen the run asks for: --screen, else the 1080 x 1920 reference (a window opens at the
  // largest size of that shape the desktop holds).
  int InitialScreenWidth() const { return screenWidth > 0 ? screenWidth : 1080; }
  int InitialScreenHeight() const { return screenHeight > 0 ? screenHeight : 1920; }
};

// A safe area as given on the command line: screen pixels, origin top left.
struct SafeAreaRect {
  float x = 0, y = 0, width = 0, height = 0;
};
// "X,Y,W,H" with finite numbers and a positive size; nothing for anything else.
std::optional<SafeAreaRect> ParseSafeArea(const std::string& text);

// Parses the arguments after the program name. Returns an error message for a bad argument; a
// safe area must lie inside the starting screen.
std::optional<std::string> ParseAppOptions(const std::vector<std::string>& args, AppOptions& out);
// Every option with its default. The default asset folders are the binary's to say (it finds them).
const char* AppUsage();

}  // namespace engine
