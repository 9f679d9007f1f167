#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

namespace engine {

// Freeing a chunk halts any voice still playing it, so this is safe at any time.
AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace engine
