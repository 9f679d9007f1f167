#pragma once
// A sound loaded from a WAV or OGG file, decoded into the mixer's format. An empty clip (no audio
// device, or a file that could not be read) plays as silence.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Path() const { return path_; }
  bool Loaded() const { return chunk_ != nullptr; }
  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  std::string path_;
  Mix_Chunk* chunk_;
};

}  // namespace engine
