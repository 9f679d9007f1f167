#include "engine/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kFileName;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that cannot be made or written (its name taken by a folder, a read-only file) does
  // not mean the store cannot be written: the folder itself is locked instead, so a second copy
  // is still kept out.
  if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "cannot make the lock file " + path.string() + ": " + std::strerror(errno);
    return;
  }
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    result_ = Result::Held;
    return;
  }
  const int failure = errno;
  ::close(fd_);
  fd_ = -1;
  if (failure == EWOULDBLOCK) {
    result_ = Result::HeldElsewhere;
    error_ = "Quorvane is already running with the data folder " + folder.string() +
             "; close it first (or start this one with another --data-dir)";
  } else {
    error_ = "cannot lock " + path.string() + ": " + std::strerror(failure);
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
