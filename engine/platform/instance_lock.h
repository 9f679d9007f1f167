#pragma once
// One running game per data folder. Two copies sharing a folder would each overwrite what the
// other saved, so the application takes an exclusive lock on the folder itself before it opens
// anything in it. No file in the folder is the lock: a lock file could be deleted while the game
// runs (letting a second copy lock a new one) or be a link that makes the game create a file
// elsewhere. The lock is advisory (flock) and belongs to the open folder: the system drops it
// when the process ends, however it ends, so a killed game never leaves a stale lock behind.
// Built by the application; nothing else takes it.
#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
 public:
  enum class Result {
    Held,           // this process holds the folder
    HeldElsewhere,  // another process holds it
    Unusable,       // the folder cannot be opened (there is none); nothing is held
  };

  explicit InstanceLock(const std::filesystem::path& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Result GetResult() const { return result_; }
  // Why the lock is not held (empty when it is).
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  Result result_ = Result::Unusable;
  std::string error_;
};

}  // namespace engine
