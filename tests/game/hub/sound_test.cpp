// The sound table: first entry of an id wins, unknown ids are silent, mute flags apply before
// the first frame, the music starts once decoded without holding up the first frame, and the
// button sound plays the moment a press goes down.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/presentation/sound/sound_button.h"
#include "game/presentation/sound/sound_manager.h"
#include "tests/support/log_capture.h"
#include "tests/game/hub/hub_fixture.h"

namespace {

using hubtest::HubScene;

// The hub and a sound manager over the shipped table, on one audio output.
struct SoundScene : HubScene {
  // The record and the table file are both written before Start, because the lambda given to Start
  // already loads the table and the mute flags have to be in place by the first frame.
  explicit SoundScene(bool muteSound = false, bool muteMusic = false) {
    game::DataInGame record = hubtest::StoredRecord(0);
    record.muteSound = muteSound;
    record.muteMusic = muteMusic;
    StoreRecord(record);
    // "got" is listed twice with different clips and volumes, so a lookup that took the last entry
    // would show. The 0.2 on the first one also shows that clipVolume does not scale a one-shot:
    // the voice is expected at 1.
    hubtest::WriteFile(dir.Path() / "data/scene/sounds.json", R"({
      "music": {"clip": "sounds/music_loop.wav", "loop": true},
      "soundClipInfors": [
        {"id": "got", "audioClip": "sounds/got.wav", "clipVolume": 0.2},
        {"id": "got", "audioClip": "sounds/start.wav", "clipVolume": 1},
        {"id": "start", "audioClip": "sounds/start.wav", "clipVolume": 1}
      ]})");
    Start([this](game::GameManager&) {
      sound = scene->CreateObject("Sound").AddComponent<game::SoundManager>();
      sound->LoadTable(*texts, audio, QRV_TEST_ASSET_DIR);
    });
  }
  engine::AudioSystem audio;
  game::SoundManager* sound = nullptr;
};

TEST(Sound, TheFirstEntryOfAnIdPlaysAtFullVolumeAndUnknownIdsAreSilent) {
  qrvtest::LogCapture log;
  SoundScene s;
  s.Advance(0.05);
  // Drops whatever the start-up logged, so the count at the end covers only the plays below.
  log.Clear();

  game::SoundManager::SoundPlayOneShot("got");
  ASSERT_NE(s.sound->LastPlayed(), nullptr);
  // Compares addresses, since both "got" entries carry the same id.
  EXPECT_EQ(s.sound->LastPlayed(), &s.sound->soundClipInfors[0]);
  // Voices exist only with an audio output; LastPlayed and PlayedCount are checked without one as
  // well.
  if (s.audio.Available()) {
    ASSERT_EQ(s.audio.PlayingEffectVoices(), 1);
    EXPECT_FLOAT_EQ(s.audio.PlayingEffectVolumes()[0], 1.f);
  }

  // "Got" differs from a listed id only in case, so the lookup must be case-sensitive. The count
  // stays at the 1 left by "got".
  for (const char* missing : {"Got", "nothing", "Button"}) {
    game::SoundManager::SoundPlayOneShot(missing);
    EXPECT_EQ(s.sound->PlayedCount(), 1) << missing;
  }
  game::SoundManager::ButtonClickedSound();
  EXPECT_EQ(s.sound->PlayedCount(), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0);
}

TEST(Sound, StoredMuteFlagsApplyBeforeTheFirstFrameAndTheSettingsFlipThemAtOnce) {
  struct Case {
    bool muteSound, muteMusic;
  };
  // Each case mutes at least one channel, so a manager that ignored the record would fail every
  // round.
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SoundScene s(c.muteSound, c.muteMusic);
    s.scene->RunFrame(1.0 / 60);
    EXPECT_EQ(s.audio.EffectsMuted(), c.muteSound);
    EXPECT_EQ(s.audio.MusicMuted(), c.muteMusic);

    s.hub->GetDataInGame().muteSound = !c.muteSound;
    // The argument picks the channel, true for effects; it is not the new mute state. With
    // muteSound stored as true, the record is flipped to false and MuteSource(true) then unmutes
    // the effects.
    s.sound->MuteSource(true);
    EXPECT_EQ(s.audio.EffectsMuted(), !c.muteSound);
    EXPECT_EQ(s.audio.MusicMuted(), c.muteMusic) << "only the asked channel changes";
  }
}

TEST(Sound, TheFirstFrameDoesNotWaitForTheMusicWhichStartsOnceDecoded) {
  hubtest::HubScene s;
  hubtest::WriteFile(s.dir.Path() / "data/scene/sounds.json", R"({"music": {"clip": "sounds/music_loop.wav"}})");
  engine::AudioSystem audio;
  if (!audio.Available()) GTEST_SKIP() << "no audio output";
  // Clips decode one after another: one from a pipe, asked for first, holds the music back until
  // the test writes into it.
  const std::filesystem::path pipe = s.dir.Path() / "held.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // LoadClip has to return before the clip is read: nothing has opened the pipe for writing yet,
  // so a load on this thread would hang here.
  const std::shared_ptr<engine::AudioClip> held = audio.LoadClip(pipe.string());
  game::SoundManager* sound = nullptr;
  s.Start([&](game::GameManager&) {
    sound = s.scene->CreateObject("Sound").AddComponent<game::SoundManager>();
    sound->LoadTable(*s.texts, audio, QRV_TEST_ASSET_DIR);
  });
  s.scene->RunFrame(1.0 / 60);
  s.scene->RunFrame(1.0 / 60);
  EXPECT_FALSE(audio.MusicPlaying());

  qrvtest::LogCapture log;  // the pipe holds no sound: a warning
  // Opening a pipe for writing waits for a reader, so this line passes only once the loader has
  // reached the held clip.
  std::ofstream{pipe};       // opened and closed: the load reads an empty file
  // Decoding takes real time, which RunFrame does not spend, hence the sleep. 600 rounds of 5 ms
  // give it at least three seconds before the test fails.
  for (int frame = 0; frame < 600 && !audio.MusicPlaying(); ++frame) {
    s.scene->RunFrame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.f);
}

TEST(Sound, StartingALevelPlaysStart) {
  SoundScene s;
  // No frame runs between this call and the check, so the sound must be started within the call
  // itself.
  s.hub->PlayGameSelectedLevel(1);
  ASSERT_NE(s.sound->LastPlayed(), nullptr);
  EXPECT_EQ(s.sound->LastPlayed()->id, "start");
}

TEST(SoundButton, TheButtonSoundPlaysWhenThePressGoesDownWithoutAClick) {
  engine::Scene scene;
  auto* input = scene.AddSystem(std::make_unique<engine::InputSystem>());
  input->SetScreenHeight(1920);
  game::SoundManager* sound = nullptr;
  scene.Build([&] {
    sound = scene.CreateObject("Sound").AddComponent<game::SoundManager>();
    // An entry without a clip still counts as played, so this test needs neither an audio output
    // nor a sound file.
    sound->soundClipInfors.push_back({"Button", nullptr, 1});
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>()->SetScreenSize({1080, 1920});
    engine::SceneObject& button = canvas.CreateChild("Pressable");
    button.Rect().SetSizeDelta({200, 200});  // centred on the canvas
    button.AddComponent<engine::Image>();
    button.AddComponent<game::SoundButton>();
    engine::SceneObject& plain = canvas.CreateChild("Plain");
    // Anchors and pivot at the origin make this object cover 0 to 100 on both axes, so the press
    // at (50, 50) lands on it.
    plain.Rect().SetAnchors({0, 0}, {0, 0});
    plain.Rect().SetPivot({0, 0});
    plain.Rect().SetSizeDelta({100, 100});
    plain.AddComponent<engine::Image>();
  });

  input->QueuePointerDown({50, 50});
  scene.RunFrame(1.0 / 60);
  EXPECT_EQ(sound->PlayedCount(), 0) << "an object without the sound";

  // The button covers x 440 to 640 and y 860 to 1060 on the 1080 by 1920 canvas; this press hits
  // its centre.
  input->QueuePointerDown({540, 960});
  scene.RunFrame(1.0 / 60);
  ASSERT_EQ(sound->PlayedCount(), 1);
  EXPECT_EQ(sound->LastPlayed()->id, "Button");
  // The pointer leaves the button before it is released, so no click completes. The count must
  // stay 1: the press alone made the sound, and the release adds none.
  input->QueuePointerMove({900, 1800});
  input->QueuePointerUp({900, 1800});
  scene.RunFrame(1.0 / 60);
  EXPECT_EQ(sound->PlayedCount(), 1);
}

}  // namespace
