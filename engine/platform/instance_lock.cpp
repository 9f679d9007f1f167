/*
 * Takes the lock in the constructor and releases it by closing the descriptor in the destructor.
 * After a failure fd_ is -1, so the destructor has nothing to close.
 */
#include "engine/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "cannot open the data folder " + folder.string() + " to lock it: " + std::strerror(errno);
    return;
  }
  int rc;
  do {
    // LOCK_NB fails at once with EWOULDBLOCK instead of waiting for the holder; a call interrupted
    // by a signal is retried.
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    result_ = Result::Held;
    return;
  }
  // Saved first, since close may overwrite errno.
  const int failure = errno;
  ::close(fd_);
  fd_ = -1;
  if (failure == EWOULDBLOCK) {
    result_ = Result::HeldElsewhere;
    error_ = "Quorvane is already running with the data folder " + folder.string() +
             "; close it first (or start this one with another --data-dir)";
  } else {
    error_ = "cannot lock the data folder " + folder.string() + ": " + std::strerror(failure);
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
