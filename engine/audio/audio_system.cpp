#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/clip_loader.h"
#include "engine/log/log.h"

namespace engine {

namespace {
constexpr int kBufferFrames = 512;
constexpr int kMusicVoice = 0;
constexpr int kGrowBy = 8;  // more effect voices when every one is busy
}  // namespace

AudioSystem::AudioSystem(int effectVoices) {
  const int voices = 1 + (effectVoices > 0 ? effectVoices : 1);
  voices_.resize(static_cast<std::size_t>(voices));
  loader_ = std::make_unique<ClipLoader>([voices] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("no audio device (") + SDL_GetError() + "); sound is off");
      return false;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; OGG support may be missing, which LoadClip reports
    // 512 frames (12 ms at 44.1 kHz): effects start sooner, and closing the device at quit waits
    // for fewer buffers to play out than with a larger one.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
      Log::Warning(std::string("no audio device (") + Mix_GetError() + "); sound is off");
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(voices);
    Mix_ReserveChannels(1);  // the music voice is never picked for an effect
    return true;
  });
}

bool AudioSystem::Open() const {
  if (!settled_) {
    open_ = loader_->Opened();
    settled_ = true;
  }
  return open_;
}

bool AudioSystem::OpenNow() const {
  if (!settled_)
    if (const std::optional<bool> opened = loader_->OpenedNow()) {
      open_ = *opened;
      settled_ = true;
    }
  return open_;
}

AudioSystem::~AudioSystem() {
  const bool open = Open();
  loader_.reset();  // no decode may run once the device closes
  if (!open) return;
  Mix_HaltChannel(-1);
  voices_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
  return std::make_shared<AudioClip>(loader_->Queue(path));
}

// --- music

void AudioSystem::PlayMusic(std::shared_ptr<AudioClip> clip, bool loop) {
  if (!Open()) return;
  Mix_HaltChannel(kMusicVoice);
  voices_[kMusicVoice] = clip;
  Mix_Chunk* chunk = clip ? clip->Chunk() : nullptr;  // waits for a decode still running
  if (!chunk) return;
  Mix_Volume(kMusicVoice, musicMuted_ ? 0 : MIX_MAX_VOLUME);
  Mix_PlayChannel(kMusicVoice, chunk, loop ? -1 : 0);
}

void AudioSystem::StopMusic() {
  if (!OpenNow()) return;
  Mix_HaltChannel(kMusicVoice);
  voices_[kMusicVoice].reset();
}

void AudioSystem::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  if (OpenNow()) Mix_Volume(kMusicVoice, muted ? 0 : MIX_MAX_VOLUME);
}

bool AudioSystem::MusicPlaying() const { return OpenNow() && Mix_Playing(kMusicVoice) != 0; }

float AudioSystem::MusicVolume() const {
  return MusicPlaying() ? static_cast<float>(Mix_Volume(kMusicVoice, -1)) / MIX_MAX_VOLUME : 0.f;
}

// --- effects

int AudioSystem::FreeEffectVoice() {
  const int n = static_cast<int>(voices_.size());
  for (int ch = 1; ch < n; ++ch)
    if (!Mix_Playing(ch)) return ch;
  voices_.resize(static_cast<std::size_t>(Mix_AllocateChannels(n + kGrowBy)));
  return static_cast<int>(voices_.size()) > n ? n : -1;
}

void AudioSystem::PlayEffect(std::shared_ptr<AudioClip> clip) {
  if (!Open() || !clip) return;
  Mix_Chunk* chunk = clip->Chunk();  // waits for a decode still running
  if (!chunk) return;
  const int ch = FreeEffectVoice();
  if (ch < 0) return;
  // The volume is set before the voice starts, so a muted clip never sounds for an instant.
  Mix_Volume(ch, effectsMuted_ ? 0 : MIX_MAX_VOLUME);
  voices_[static_cast<std::size_t>(ch)] = clip;
  if (Mix_PlayChannel(ch, chunk, 0) < 0) Log::Warning(std::string("cannot play sound: ") + Mix_GetError());
}

void AudioSystem::StopEffects() {
  if (!OpenNow()) return;
  for (int ch = 1; ch < static_cast<int>(voices_.size()); ++ch) Mix_HaltChannel(ch);
}

void AudioSystem::SetEffectsMuted(bool muted) {
  effectsMuted_ = muted;
  if (!OpenNow()) return;
  for (int ch = 1; ch < static_cast<int>(voices_.size()); ++ch) Mix_Volume(ch, muted ? 0 : MIX_MAX_VOLUME);
}

int AudioSystem::PlayingEffectVoices() const {
  int n = 0;
  for (int ch = 1; OpenNow() && ch < static_cast<int>(voices_.size()); ++ch) n += Mix_Playing(ch) != 0;
  return n;
}

std::vector<float> AudioSystem::PlayingEffectVolumes() const {
  std::vector<float> out;
  for (int ch = 1; OpenNow() && ch < static_cast<int>(voices_.size()); ++ch)
    if (Mix_Playing(ch)) out.push_back(static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME);
  return out;
}

}  // namespace engine
