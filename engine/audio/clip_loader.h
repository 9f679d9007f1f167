#pragma once
// Decodes sound files into the mixer's format on one long-lived thread, in the order they were
// asked for, so that start-up goes on while the clips decode (converting to the device's format is
// most of the cost). It only decodes: it plays nothing and frees no chunk (each clip frees its own
// on the main thread).
//
// Owned by the AudioSystem, which hands it the opening of the device: that runs first on the loader
// thread (opening a device can take 100 ms, which start-up need not wait for), and Opened() says
// how it went. The system destroys the loader before closing the device. Queue is called on the
// main thread. A file that cannot be read, or any clip when the device did not open, gives an
// empty clip; a file that cannot be read also a warning, logged from the loader thread.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipLoader {
 public:
  explicit ClipLoader(std::function<bool()> openDevice);
  // Drops the decodes not started yet (their clips stay empty) and waits for the one running, so
  // that none runs once the device closes.
  ~ClipLoader();
  ClipLoader(const ClipLoader&) = delete;
  ClipLoader& operator=(const ClipLoader&) = delete;

  // Never blocks; the decode is done, or dropped, by the time the loader is destroyed.
  std::shared_ptr<AudioClip::Decode> Queue(const std::string& path);
  // Whether the device opened; waits for the opening when it is still under way.
  bool Opened() const { return opened_.get(); }
  // The same without waiting: nothing while the opening is under way.
  std::optional<bool> OpenedNow() const {
    if (opened_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    return opened_.get();
  }

 private:
  void Run();

  std::function<bool()> openDevice_;
  std::promise<bool> openedPromise_;
  std::shared_future<bool> opened_ = openedPromise_.get_future().share();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<AudioClip::Decode>> queued_;
  bool stopping_ = false;
  bool noDevice_ = false;  // every clip is empty
  std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace engine
