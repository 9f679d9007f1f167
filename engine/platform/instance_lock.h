#pragma once
// One running game per data folder. Two copies sharing a folder would each overwrite what the
// other saved, so the application takes an exclusive lock on a file in the folder before it opens
// anything there. The lock is advisory (flock) and belongs to the open file: the system drops it
// when the process ends, however it ends, so a killed game never leaves a stale lock behind.
// Built by the application; nothing else takes it.
#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
 public:
  static constexpr const char* kFileName = "quorvane.lock";

  enum class Result {
    Held,           // this process holds the folder
    HeldElsewhere,  // another process holds it
    Unusable,       // neither a lock file nor the folder can be opened (no folder); nothing is held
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
