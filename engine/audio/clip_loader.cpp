#include "engine/audio/clip_loader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log/log.h"

namespace engine {

using Stage = AudioClip::Decode::Stage;

ClipLoader::ClipLoader(std::function<bool()> openDevice)
    : openDevice_(std::move(openDevice)), thread_([this] { Run(); }) {}

ClipLoader::~ClipLoader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  for (const auto& decode : queued_) {
    std::lock_guard lock(decode->mutex);
    decode->stage = Stage::Done;  // dropped: the clip plays as silence
    decode->done.notify_all();
  }
}

std::shared_ptr<AudioClip::Decode> ClipLoader::Queue(const std::string& path) {
  auto decode = std::make_shared<AudioClip::Decode>(path, Stage::Queued);
  {
    std::lock_guard lock(mutex_);
    if (noDevice_) {
      decode->stage = Stage::Done;
      return decode;
    }
    queued_.push_back(decode);
  }
  wake_.notify_one();
  return decode;
}

void ClipLoader::Run() {
  const bool opened = openDevice_();
  std::unique_lock lock(mutex_);
  noDevice_ = !opened;
  if (noDevice_) {
    // The clips asked for meanwhile stay empty, and so will every later one.
    for (const auto& decode : queued_) {
      std::lock_guard finish(decode->mutex);
      decode->stage = Stage::Done;
      decode->done.notify_all();
    }
    queued_.clear();
  }
  openedPromise_.set_value(opened);
  while (!noDevice_) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (stopping_) break;
    const std::shared_ptr<AudioClip::Decode> decode = std::move(queued_.front());
    queued_.pop_front();
    lock.unlock();
    bool claimed = false;
    {
      std::lock_guard claim(decode->mutex);
      // A clip destroyed before its turn has marked its decode done; it is skipped.
      claimed = decode->stage == Stage::Queued;
      if (claimed) decode->stage = Stage::Running;
    }
    if (claimed) {
      // SDL keeps its error text per thread, so it is read here, where the load failed.
      // The file is opened and closed here: SDL_mixer leaves it open when it cannot read a sound
      // from it, one descriptor lost for each unreadable file.
      SDL_RWops* file = SDL_RWFromFile(decode->path.c_str(), "rb");
      Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
      if (file) SDL_RWclose(file);
      if (!chunk) Log::Warning("cannot load sound '" + decode->path + "': " + Mix_GetError());
      std::lock_guard finish(decode->mutex);
      decode->chunk = chunk;
      decode->stage = Stage::Done;
      decode->done.notify_all();
    }
    lock.lock();
  }
  lock.unlock();
  SDL_TLSCleanup();  // frees the error text a failed load left for this thread, which SDL did not start
}

}  // namespace engine
