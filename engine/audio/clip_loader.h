#pragma once
// Decodes sound files into the mixer's format on one long-lived thread, in the order they were
// asked for, so that start-up goes on while the clips decode (converting to the device's format is
// most of the cost). It only decodes: it plays nothing and frees no chunk (each clip frees its own
// on the main thread).
//
// Owned by the AudioSystem, which makes it once the device is open and destroys it before closing
// the device. Queue is called on the main thread. A file that cannot be read gives an empty clip
// and a warning, logged from the loader thread.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipLoader {
 public:
  ClipLoader();
  // Drops the decodes not started yet (their clips stay empty) and waits for the one running, so
  // that none runs once the device closes.
  ~ClipLoader();
  ClipLoader(const ClipLoader&) = delete;
  ClipLoader& operator=(const ClipLoader&) = delete;

  // Never blocks; the decode is done, or dropped, by the time the loader is destroyed.
  std::shared_ptr<AudioClip::Decode> Queue(const std::string& path);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<AudioClip::Decode>> queued_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace engine
