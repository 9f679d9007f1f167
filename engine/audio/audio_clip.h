#pragma once
// A sound from a WAV or OGG file, decoded into the mixer's format on the audio system's loader
// thread (ClipLoader) while the caller goes on. An empty clip (no audio device, a file that could
// not be read, or a decode dropped because the audio system closed first) plays as silence.
//
// Made by AudioSystem::LoadClip. Loaded() and Chunk() wait for the decode when it has not finished
// yet, so a clip played at once still plays. Use and destroy clips on the main thread: the clip
// frees its chunk itself, so the mixer's chunks are only ever freed there. A clip may outlive its
// audio system: by then its decode has finished or been dropped, and freeing a chunk needs no
// open device.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // One clip's decode, shared by the clip and the loader until it is done. The loader moves a
  // queued decode to running and then to done; the clip moves a queued one straight to done when
  // it is destroyed first, and the loader then skips it.
  struct Decode {
    enum class Stage { Queued, Running, Done };
    Decode(std::string file, Stage at) : path(std::move(file)), stage(at) {}
    const std::string path;
    std::mutex mutex;
    std::condition_variable done;
    Stage stage;
    Mix_Chunk* chunk = nullptr;  // set when done; owned by the clip from then on
  };

  explicit AudioClip(std::shared_ptr<Decode> decode) : decode_(std::move(decode)) {}
  // Waits for a running decode, so that its chunk is freed here and not left to the loader.
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Path() const { return decode_->path; }
  bool Loaded() const { return Chunk() != nullptr; }
  // Whether the decode is over (or was dropped): Chunk() then answers without waiting.
  bool Decoded() const;
  Mix_Chunk* Chunk() const;

 private:
  std::shared_ptr<Decode> decode_;
};

}  // namespace engine
