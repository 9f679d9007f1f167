// What the build generates: the extra-word dictionary, the pictures and the sound clips.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "content_files.h"
#include "engine/resources/packed_picture.h"
#include "engine/resources/picture_library.h"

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

TEST(GeneratedPictures, EveryPictureLoadsAndBackgroundsAreOpaqueAndLargeEnough) {
  // The build writes its pictures packed; of PNG files only the window's icon is left.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(BuiltAssets() / "pictures")) {
    if (e.path().extension() == engine::packed_picture::kExtension) names.push_back(e.path().stem().string());
    else EXPECT_EQ(e.path().filename(), "app_icon.png") << "not written by this build: " << e.path();
  }
  ASSERT_GE(names.size(), 30u);
  engine::PictureLibrary::SetAssetDir(BuiltAssets().string());
  int backgrounds = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto picture = engine::PictureLibrary::Get(name);
    ASSERT_NE(picture, nullptr);
    std::uint32_t minAlpha = 255, maxAlpha = 0;
    for (const std::uint32_t p : picture->pixels) {
      minAlpha = std::min(minAlpha, p >> 24);
      maxAlpha = std::max(maxAlpha, p >> 24);
    }
    if (name.rfind("bg_", 0) == 0) {
      ++backgrounds;
      EXPECT_EQ(minAlpha, 255u) << "background with holes";
      EXPECT_TRUE(picture->opaque);
      // Shown unenlarged on the 1080 x 1920 reference screen, and across a 2560 x 1440 landscape one.
      EXPECT_GE(picture->width, 2560);
      EXPECT_GE(picture->height, 1920);
    } else {
      // Pieces are shapes on a clear ground, not filled rectangles, and not blank; a theme tile's
      // corners are cut round.
      EXPECT_EQ(minAlpha, 0u);
      EXPECT_GT(maxAlpha, 200u);
    }
  }
  EXPECT_EQ(backgrounds, 8);
  engine::PictureLibrary::Clear();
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
