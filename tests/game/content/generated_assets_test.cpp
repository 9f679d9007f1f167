// What the build generates: the extra-word dictionary, the pictures and the sound clips.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "content_files.h"

namespace {

using qrvcontent::BuiltAssets;
using qrvcontent::ReadBytes;

TEST(Dictionary, CapitalLettersOnlyOncePerWordAndLargeEnough) {
  const std::string text = ReadBytes(BuiltAssets() / "qrvfileslevels/extra");
  ASSERT_FALSE(text.empty());
  // The generator writes one word per line and nothing else. The loader skips empty lines but
  // does not trim, so a carriage return would make words that match nothing.
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::unordered_set<std::string> words;
  std::size_t start = 0, lines = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string w = text.substr(start, end - start);
    ++lines;
    ASSERT_FALSE(w.empty()) << "empty line " << lines;
    for (char c : w) ASSERT_TRUE(c >= 'A' && c <= 'Z') << "line " << lines << ": " << w;
    EXPECT_TRUE(words.insert(w).second) << "repeated: " << w;
    start = end + 1;
  }
  EXPECT_GT(words.size(), 30000u);
  for (const char* common : {"CAT", "HOUSE", "GARDEN", "WATER"}) EXPECT_TRUE(words.count(common)) << common;
}

std::vector<std::filesystem::path> Pngs() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(BuiltAssets() / "pictures")) {
    if (e.path().extension() == ".png") files.push_back(e.path());
  }
  return files;
}

TEST(GeneratedPictures, EveryPngDecodesAndBackgroundsAreOpaqueAndLargeEnough) {
  const auto files = Pngs();
  ASSERT_GE(files.size(), 30u);
  // Backgrounds are stored in bands (bg_sky.0.png, bg_sky.1.png...): their stacked size.
  std::map<std::string, std::pair<int, int>> backgrounds;
  for (const auto& f : files) {
    SDL_Surface* loaded = IMG_Load(f.string().c_str());
    ASSERT_NE(loaded, nullptr) << f << ": " << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 0);
    EXPECT_GT(s->h, 0);
    std::uint8_t minAlpha = 255, maxAlpha = 0;
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const std::uint8_t a = px[y * s->pitch + x * 4 + 3];
        minAlpha = std::min(minAlpha, a);
        maxAlpha = std::max(maxAlpha, a);
      }
    }
    const std::string name = f.filename().string();
    if (name.rfind("bg_", 0) == 0) {
      EXPECT_EQ(minAlpha, 255) << "background with holes: " << f;
      auto& size = backgrounds[name.substr(0, name.find('.'))];
      EXPECT_TRUE(size.first == 0 || size.first == s->w) << "bands of unequal width: " << f;
      size = {s->w, size.second + s->h};
    } else {
      // Pieces are shapes on a clear ground, not filled rectangles, and not blank; a theme tile's
      // corners are cut round.
      EXPECT_EQ(minAlpha, 0) << f;
      EXPECT_GT(maxAlpha, 200) << f;
    }
    SDL_FreeSurface(s);
  }
  // Shown unenlarged on the 1080 x 1920 reference screen, and across a 2560 x 1440 landscape one.
  EXPECT_EQ(backgrounds.size(), 8u);
  for (const auto& [name, size] : backgrounds) {
    EXPECT_GE(size.first, 2560) << name;
    EXPECT_GE(size.second, 1920) << name;
  }
}

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<std::int16_t> samples;
};

// Reads a canonical PCM WAV; fails the test on any header fault.
Wav ReadWav(const std::filesystem::path& path) {
  Wav w;
  const std::string b = ReadBytes(path);
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
  };
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(u32(at) & 0xFFFF); };
  EXPECT_GE(b.size(), 44u) << path;
  if (b.size() < 44) return w;
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(b.substr(8, 4), "WAVE");
  EXPECT_EQ(u32(4), b.size() - 8) << path;
  EXPECT_EQ(b.substr(12, 4), "fmt ");
  w.format = u16(20);
  w.channels = u16(22);
  w.rate = static_cast<int>(u32(24));
  w.bits = u16(34);
  EXPECT_EQ(b.substr(36, 4), "data");
  const std::uint32_t bytes = u32(40);
  EXPECT_EQ(bytes, b.size() - 44) << path;
  w.samples.resize(std::min<std::size_t>(bytes, b.size() - 44) / 2);
  std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
  return w;
}

TEST(GeneratedSounds, ClipsAreShortAudibleMonoPcmAndSdlLoadsThem) {
  const auto sounds = nlohmann::json::parse(ReadBytes(qrvcontent::SourceAssets() / "scene/sounds.json"));
  std::vector<std::string> clips;
  for (const auto& e : sounds["soundClipInfors"]) clips.push_back(e["audioClip"].get<std::string>());
  ASSERT_EQ(clips.size(), 11u);
  for (const auto& clip : clips) {
    const auto path = BuiltAssets() / clip;
    const Wav w = ReadWav(path);
    EXPECT_EQ(w.format, 1) << clip;
    EXPECT_EQ(w.channels, 1) << clip;
    EXPECT_EQ(w.rate, 44100) << clip;
    EXPECT_EQ(w.bits, 16) << clip;
    const double seconds = static_cast<double>(w.samples.size()) / 44100;
    EXPECT_GT(seconds, 0.03) << clip;
    EXPECT_LT(seconds, 3.0) << clip;
    int peak = 0;
    for (auto s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << "nearly silent: " << clip;
    // A clip must not start or stop on a jump, which clicks.
    ASSERT_FALSE(w.samples.empty());
    EXPECT_LT(std::abs(w.samples.front()), 500) << clip;
    EXPECT_LT(std::abs(w.samples.back()), 500) << clip;

    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.string().c_str(), &format, &buffer, &length), nullptr) << clip << SDL_GetError();
    EXPECT_EQ(length, w.samples.size() * 2);
    SDL_FreeWAV(buffer);
  }
}

TEST(GeneratedSounds, MusicLoopsWithoutASeam) {
  const auto sounds = nlohmann::json::parse(ReadBytes(qrvcontent::SourceAssets() / "scene/sounds.json"));
  const Wav w = ReadWav(BuiltAssets() / sounds["music"]["clip"].get<std::string>());
  ASSERT_EQ(w.rate, 44100);
  const double seconds = static_cast<double>(w.samples.size()) / w.rate;
  EXPECT_GE(seconds, 15.0);
  EXPECT_LE(seconds, 30.0);
  // Played in a loop, the step from the last sample back to the first is no bigger than the steps
  // the music takes around it; a cut in mid-sound shows up as a jump many times larger.
  const std::size_t n = w.samples.size();
  ASSERT_GT(n, 200u);
  int localStep = 0;
  for (std::size_t i = 1; i <= 100; ++i) {
    localStep = std::max(localStep, std::abs(w.samples[i] - w.samples[i - 1]));
    localStep = std::max(localStep, std::abs(w.samples[n - i] - w.samples[n - i - 1]));
  }
  EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), 2 * localStep);
  // The seam is not hidden in silence either: the music plays straight through it.
  int nearSeam = 0;
  for (std::size_t i = 0; i < 4410; ++i) nearSeam = std::max(nearSeam, std::abs(static_cast<int>(w.samples[i])));
  EXPECT_GT(nearSeam, 1000);
}

}  // namespace
