/*
 * Exercises AudioSystem and its ClipLoader against SDL's dummy driver, a driver name that does not
 * exist, and an opening held back by the test. Clips are generated as WAV files in a temporary
 * directory, queued by LoadClip and decoded on the loader's thread, while playing or asking
 * Loaded() needs the finished result. Tests observe playback through voice counts and volumes, and
 * failures through counted log entries. Long tones keep voices or the loader busy while a check
 * runs; short ones let a voice finish.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_loader.h"
#include "engine/log/log.h"
#include "tests/support/test_support.h"

using engine::AudioSystem;

namespace {

// Writes a mono 16-bit PCM sine tone as a WAV file.
std::string WriteTone(const qrvtest::TempDir& dir, const std::string& name, double seconds) {
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = samples * 2;
  const std::string path = (dir.Path() / name).string();
  std::ofstream f(path, std::ios::binary);
  // Writes the bytes in host order, which on a little-endian machine is the order WAV requires.
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus the samples.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second: one channel of two-byte samples gives 22050 * 2 = 44100.
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  // A 440 Hz tone takes about 50 samples per cycle, and its peak of 8000 stays well inside the
  // 16-bit range.
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
  return path;
}

// Counts warnings logged while it lives, keeping them off the console.
class WarningCount {
 public:
  // Remembers the console setting so the destructor can put back what was there instead of
  // assuming it was on.
  WarningCount() : console_(engine::Log::ConsoleEnabled()) {
    engine::Log::SetConsoleEnabled(false);
    // The callback holds this, so the subscription must end before the object does; the destructor
    // unsubscribes first.
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
      if (e.type == engine::LogType::Warning) ++count;
      if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception) ++errors;
    });
  }
  ~WarningCount() {
    engine::Log::Unsubscribe(token_);
    engine::Log::SetConsoleEnabled(console_);
  }
  int count = 0;
  int errors = 0;

 private:
  bool console_;
  int token_;
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(audio.Available()) << "runs with SDL_AUDIODRIVER=dummy";
    longClip = audio.LoadClip(WriteTone(dir, "long.wav", 5.0));
    // Asking Loaded() here settles the decode, so tests start with longClip ready and an otherwise
    // idle loader.
    ASSERT_TRUE(longClip->Loaded());
  }
  // Members are destroyed in reverse: the clip goes first, then the audio system, and last the
  // directory holding the files.
  qrvtest::TempDir dir;
  AudioSystem audio;
  std::shared_ptr<engine::AudioClip> longClip;
};

// Keeps the loader busy for a while: each of these decodes is several times longer than all the
// main thread does between loading a clip and playing it.
std::vector<std::shared_ptr<engine::AudioClip>> QueueMany(AudioSystem& audio, const std::string& path, int n) {
  // The caller decides the clips' fate: keeping the vector keeps the decodes wanted, discarding it
  // drops every clip at once.
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (int i = 0; i < n; ++i) clips.push_back(audio.LoadClip(path));
  return clips;
}

TEST_F(AudioTest, ClipsPlayedRightAfterLoadingWaitForTheirDecodeAndPlay) {
  const std::string blipPath = WriteTone(dir, "blip.wav", 0.5);
  const auto ahead = QueueMany(audio, longClip->Path(), 8);  // so the clips below are still queued
  const auto blip = audio.LoadClip(blipPath);
  const auto music = audio.LoadClip(longClip->Path());
  audio.SetEffectsMuted(true);
  audio.PlayEffect(blip);
  // A voice at volume 0 proves the clip was started; had it been skipped for not being decoded
  // yet, the list would be empty.
  EXPECT_EQ(audio.PlayingEffectVolumes(), (std::vector<float>{0.f})) << "played, at the muted volume";
  audio.PlayMusic(music);
  EXPECT_TRUE(audio.MusicPlaying());
  // Only effects were muted, so music keeps full volume.
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.f);
}

TEST_F(AudioTest, ClipsDroppedBeforeTheirDecodeFinishesLeaveTheLoaderWorking) {
  WarningCount log;
  // Dropped at once: the first is likely being decoded, the others are still queued.
  QueueMany(audio, longClip->Path(), 8);
  const auto blip = audio.LoadClip(WriteTone(dir, "blip.wav", 0.5));
  audio.PlayEffect(blip);
  EXPECT_EQ(audio.PlayingEffectVoices(), 1);
  // Abandoned decodes must end quietly, without a warning.
  EXPECT_EQ(log.count, 0);
}

TEST_F(AudioTest, MutedEffectsSilenceThePlayingClipAndStillStartNewOnes) {
  audio.PlayEffect(longClip);
  EXPECT_EQ(audio.PlayingEffectVolumes(), (std::vector<float>{1.f}));
  audio.SetEffectsMuted(true);
  EXPECT_EQ(audio.PlayingEffectVolumes(), (std::vector<float>{0.f})) << "the clip already playing goes silent";
  audio.PlayEffect(longClip);
  EXPECT_EQ(audio.PlayingEffectVolumes(), (std::vector<float>{0.f, 0.f})) << "a new clip starts, silently";
  audio.SetEffectsMuted(false);
  EXPECT_EQ(audio.PlayingEffectVolumes(), (std::vector<float>{1.f, 1.f})) << "still-playing clips are heard again";
}

TEST_F(AudioTest, EffectsOverlapBeyondTheInitialVoicesAndFreeTheirVoicesWhenDone) {
  const auto blip = audio.LoadClip(WriteTone(dir, "blip.wav", 0.05));
  // The five-second clip outlasts the loop, so no voice is freed before the count of 20.
  for (int i = 0; i < 20; ++i) audio.PlayEffect(longClip);  // more than the 16 voices made at start
  EXPECT_EQ(audio.PlayingEffectVoices(), 20);
  audio.StopEffects();
  EXPECT_EQ(audio.PlayingEffectVoices(), 0);
  audio.PlayEffect(blip);
  EXPECT_EQ(audio.PlayingEffectVoices(), 1);
  // The dummy device plays in real time; a 50 ms clip is over well within the wait.
  for (int i = 0; i < 200 && audio.PlayingEffectVoices() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait ends early once the voice is free and gives up after 200 * 10 ms, about 2 seconds.
  EXPECT_EQ(audio.PlayingEffectVoices(), 0);
}

TEST_F(AudioTest, MutedMusicKeepsPlayingSilently) {
  audio.PlayMusic(longClip);
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.f);
  audio.SetMusicMuted(true);
  // Muting is a volume of 0 and not a stop, so unmuting brings the music back without another
  // PlayMusic.
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.f);
  EXPECT_EQ(audio.PlayingEffectVoices(), 0) << "music is not an effect voice";
  audio.SetMusicMuted(false);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.f);
  audio.StopMusic();
  EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(AudioTest, UnreadableFileGivesAnEmptyClipThatPlaysNothing) {
  WarningCount log;
  std::ofstream(dir.Path() / "broken.wav") << "not a sound";
  for (const char* name : {"missing.wav", "broken.wav"}) {
    const auto clip = audio.LoadClip((dir.Path() / name).string());
    EXPECT_FALSE(clip->Loaded()) << name;
    audio.PlayEffect(clip);
    audio.PlayMusic(clip);
  }
  // One warning for each of the two failed loads; trying to play the empty clips adds none.
  EXPECT_EQ(log.count, 2);
  EXPECT_EQ(audio.PlayingEffectVoices(), 0);
  EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(AudioTest, AFileThatIsNotASoundIsClosedAfterTheFailedLoad) {
  WarningCount log;
  const auto broken = dir.Path() / "broken.wav";
  std::ofstream(broken) << "not a sound";
  // Counts this process's open descriptors through Linux's /proc. The directory iterator's own
  // descriptor is included in both readings, so it cancels out.
  const auto openFiles = [] {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return std::distance(begin(fds), end(fds));
  };
  const auto before = openFiles();
  // Loaded() is asked each time so that every load has finished before descriptors are counted
  // again. Five loads make even one leaked handle per load show clearly.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(audio.LoadClip(broken.string())->Loaded());
  EXPECT_EQ(openFiles(), before);
}

// The system alone, so that closing it really closes the device.
TEST(AudioClosing, DropsTheDecodesNotStartedAndItsClipsOutliveIt) {
  qrvtest::TempDir dir;
  const std::string tone = WriteTone(dir, "tone.wav", 5.0);
  WarningCount log;
  // Held by pointer so the test can destroy the system midway while the clips live on.
  auto audio = std::make_unique<AudioSystem>();
  ASSERT_TRUE(audio->Available()) << "runs with SDL_AUDIODRIVER=dummy";
  const auto clips = QueueMany(*audio, tone, 8);
  audio.reset();
  for (const auto& clip : clips) clip->Loaded();  // none may wait for ever
  // The last of eight five-second tones is still waiting in the queue when the system closes, so
  // it ends empty.
  EXPECT_FALSE(clips.back()->Loaded()) << "closing drops the decodes not started";
  // A decode started after the device closed would fail and say so.
  EXPECT_EQ(log.count, 0);
}

// The device opens on the loader's thread: clips asked for meanwhile wait in the queue, and when
// the opening fails they end empty, as does every later one, without a decode.
TEST(AudioOpening, ClipsAskedForWhileTheDeviceOpensEndEmptyWhenItDoesNotOpen) {
  std::promise<bool> release;
  std::shared_future<bool> opening = release.get_future().share();
  // The opening callback blocks on the future until the test sets the promise, which makes the
  // "still opening" state last as long as needed.
  engine::ClipLoader loader([opening] { return opening.get(); });
  const auto early = std::make_shared<engine::AudioClip>(loader.Queue("no-such.wav"));
  EXPECT_FALSE(loader.OpenedNow().has_value()) << "the opening is held back";
  EXPECT_FALSE(early->Decoded());
  // Everything about the pending state has to be checked before this line. Those checks are
  // EXPECT, so a failure still reaches the release.
  release.set_value(false);
  // Opened() gives the final answer, whereas OpenedNow() returns an empty optional while the
  // opening is pending.
  EXPECT_FALSE(loader.Opened());
  EXPECT_EQ(loader.OpenedNow(), std::optional<bool>(false));
  EXPECT_TRUE(early->Decoded());
  EXPECT_FALSE(early->Loaded());
  const auto late = std::make_shared<engine::AudioClip>(loader.Queue("no-such.wav"));
  EXPECT_TRUE(late->Decoded()) << "no queue once the device is known to be missing";
  EXPECT_FALSE(late->Loaded());
}

TEST(AudioWithoutDevice, IsLoggedOnceAndEverythingStaysSilent) {
  qrvtest::TempDir dir;
  const std::string tone = WriteTone(dir, "tone.wav", 1.0);
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards old serves only to
  // tell whether the variable was set at all.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  {
    // The inner block destroys the audio system before the driver variable is restored.
    WarningCount log;
    AudioSystem audio;
    const auto askedEarly = audio.LoadClip(tone);  // most likely while the opening is under way
    EXPECT_FALSE(audio.Available());
    const auto clip = audio.LoadClip(tone);
    EXPECT_FALSE(clip->Loaded());
    EXPECT_FALSE(askedEarly->Loaded());
    audio.PlayMusic(clip);
    audio.PlayEffect(clip);
    audio.SetEffectsMuted(true);
    audio.SetMusicMuted(true);
    audio.SetEffectsMuted(false);
    audio.StopEffects();
    audio.StopMusic();
    // The mute settings are remembered even with no device to apply them to.
    EXPECT_TRUE(audio.EffectsMuted() == false && audio.MusicMuted());
    EXPECT_EQ(audio.PlayingEffectVoices(), 0);
    EXPECT_TRUE(audio.PlayingEffectVolumes().empty());
    EXPECT_FALSE(audio.MusicPlaying());
    // The single warning is for the missing device; neither load nor any playback call adds
    // another.
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.errors, 0) << "a missing device is not an error";
  }
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
