#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <utility>

namespace engine {

AudioClip::~AudioClip() {
  Mix_Chunk* chunk = nullptr;
  {
    std::unique_lock lock(decode_->mutex);
    if (decode_->stage == Decode::Stage::Queued) decode_->stage = Decode::Stage::Done;  // never decoded
    decode_->done.wait(lock, [this] { return decode_->stage == Decode::Stage::Done; });
    chunk = std::exchange(decode_->chunk, nullptr);
  }
  // Freeing a chunk halts any voice still playing it, so this is safe at any time.
  if (chunk) Mix_FreeChunk(chunk);
}

bool AudioClip::Decoded() const {
  std::lock_guard lock(decode_->mutex);
  return decode_->stage == Decode::Stage::Done;
}

Mix_Chunk* AudioClip::Chunk() const {
  std::unique_lock lock(decode_->mutex);
  decode_->done.wait(lock, [this] { return decode_->stage == Decode::Stage::Done; });
  return decode_->chunk;
}

}  // namespace engine
