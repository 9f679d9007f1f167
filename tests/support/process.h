#pragma once
// Drives a child process over pipes: the end-to-end tests run the real game binary this way.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qrvtest {

class ChildProcess {
 public:
  // Starts `args[0]` (a path) with the arguments; `env` entries are added to the environment.
  // Standard error goes to `stderrPath` when given, else it is inherited.
  static std::unique_ptr<ChildProcess> Spawn(const std::vector<std::string>& args,
                                             const std::map<std::string, std::string>& env = {},
                                             const std::string& stderrPath = "");
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool WriteLine(const std::string& line);
  void CloseInput();
  // One line of standard output (without the line feed), or nothing on timeout or end of output.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Waits for the exit; returns the exit code, 128 + signal when killed, -1 on timeout.
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  void Kill(int signal);
  pid_t Pid() const { return pid_; }

 private:
  ChildProcess() = default;
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
  bool exited_ = false;
  int status_ = 0;
};

// Runs a command to its end, returning its exit code and what it wrote to stdout and stderr.
struct RunResult {
  int exitCode = -1;
  std::string out, err;
};
RunResult Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
              const std::vector<std::string>& unsetEnv = {}, const std::string& input = "");

}  // namespace qrvtest
