#pragma once
// The game's sound output over SDL2_mixer, a plain service the app creates once.
//
// Two channels: music (one voice, a clip looping; mute silences it without stopping it) and
// effects (clips played once, any number at a time; mute silences the voices already playing,
// and new clips still start, silently, so unmuting makes a still-sounding clip audible again).
// Without an audio device the system logs that once and stays silent; every call still works.
// The device opens on a loader thread the system owns (ClipLoader), so start-up goes on meanwhile
// (the opening can take 100 ms, most of a windowed start), and clips decode there after it; the
// first call that plays a clip waits for its opening. Everything else, the mixer's calls
// included, happens on the main thread, which is the only one to call the system.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipLoader;

class AudioSystem {
 public:
  explicit AudioSystem(int effectVoices = 16);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // A device is open and sound is heard (waits for the opening).
  bool Available() const { return Open(); }

  // Never null, and returns at once: the clip decodes in the background, and playing it before
  // that is done waits for it. An empty clip when there is no device or the file cannot be read
  // (logged).
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);

  // --- music
  void PlayMusic(std::shared_ptr<AudioClip> clip, bool loop = true);
  void StopMusic();
  void SetMusicMuted(bool muted);
  bool MusicMuted() const { return musicMuted_; }
  bool MusicPlaying() const;
  float MusicVolume() const;  // 0..1, what the music voice is heard at now

  // --- effects
  void PlayEffect(std::shared_ptr<AudioClip> clip);
  void StopEffects();
  void SetEffectsMuted(bool muted);
  bool EffectsMuted() const { return effectsMuted_; }
  int PlayingEffectVoices() const;
  std::vector<float> PlayingEffectVolumes() const;  // 0..1, one per playing effect voice

 private:
  int FreeEffectVoice();
  bool Open() const;  // waits for the loader to open the device, the first time
  // The same without waiting, false while the opening is under way: for the calls that only
  // change or read what is playing, and nothing plays before the device is open.
  bool OpenNow() const;

  mutable bool settled_ = false;  // the opening is over and open_ says how it went
  mutable bool open_ = false;
  bool musicMuted_ = false;
  bool effectsMuted_ = false;
  // Voice 0 is the music; 1.. are effects. Each keeps its clip alive while it may be sounding.
  std::vector<std::shared_ptr<AudioClip>> voices_;
  std::unique_ptr<ClipLoader> loader_;
};

}  // namespace engine
