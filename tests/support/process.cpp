/*
 * Starts programs with fork and exec and gathers what they print, in two ways. A spawned child
 * stays connected through two pipes, so a test can trade lines with it, wait with a time limit or
 * send it a signal. A one-shot run uses temporary files instead and blocks until the exit. Both
 * end in the same helper, which sets up the environment and replaces the process image.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/test_support.h"

namespace qrvtest {
namespace {

using Clock = std::chrono::steady_clock;

// Called in the forked child, so the environment changes touch only the child's copy.
[[noreturn]] void ExecChild(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                            const std::vector<std::string>& unsetEnv) {
  for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
  for (auto& k : unsetEnv) unsetenv(k.c_str());
  std::vector<char*> argv;
  // The pointers lead into args, which must stay alive and unchanged until execv has replaced the
  // process.
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited from
  // the parent, and 127 is the shell's code for a command not found.
  _exit(127);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Spawn(const std::vector<std::string>& args,
                                                  const std::map<std::string, std::string>& env,
                                                  const std::string& stderrPath) {
  int inPipe[2], outPipe[2];
  // Close-on-exec keeps these ends out of programs started later; a stray copy of a write end
  // would hide the end of the stream from its reader.
  if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The copies made by dup2 do not carry the close-on-exec flag, so descriptors 0 and 1 survive
    // while the original ends close.
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    if (!stderrPath.empty()) {
      int fd = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) dup2(fd, 2);
    }
    ExecChild(args, env, {});
  }
  // The parent gives up the child's ends. If it kept the write end of the output pipe, ReadLine
  // would never see the end of output.
  close(inPipe[0]);
  close(outPipe[1]);
  std::unique_ptr<ChildProcess> p(new ChildProcess());
  p->pid_ = pid;
  p->in_ = inPipe[1];
  p->out_ = outPipe[0];
  return p;
}

ChildProcess::~ChildProcess() {
  // Closing the input first lets a child that reads to the end of input leave by itself. One still
  // running after five seconds is killed and reaped, so no zombie remains.
  CloseInput();
  if (out_ >= 0) close(out_);
  if (!exited_ && pid_ > 0) {
    if (Wait(std::chrono::seconds(5)) == -1) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
}

bool ChildProcess::WriteLine(const std::string& line) {
  if (in_ < 0) return false;
  std::string data = line + "\n";
  const char* p = data.data();
  std::size_t left = data.size();
  // Writing to a child that has gone would otherwise end the test program. With the signal
  // ignored, write fails and the caller gets false; the setting holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
  while (left > 0) {
    ssize_t n = write(in_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A pipe may accept only part of the data, so the next round goes on from there.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void ChildProcess::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // Buffered lines come first, even with a timeout of zero. One read can bring several lines or
    // half of one, and the remainder waits in buffer_.
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    // Worked out anew each round, so partial lines and interrupted calls do not stretch the
    // timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || out_ < 0) return std::nullopt;
    pollfd pfd{out_, POLLIN, 0};
    int r = poll(&pfd, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return std::nullopt;
    char chunk[4096];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // At the end of output, text without a final line feed stays in buffer_ and is not returned.
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exited_) {
    int status = 0;
    // The status can be collected only once, so it is stored for later calls. Checking before the
    // deadline test means even a zero timeout notices a finished child.
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      status_ = status;
      break;
    }
    if (Clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // A child ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

void ChildProcess::Kill(int sig) {
  // Once the child is reaped its id may be given to another process, so no signal is sent then.
  if (!exited_ && pid_ > 0) kill(pid_, sig);
}

RunResult Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
              const std::vector<std::string>& unsetEnv, const std::string& input) {
  TempDir tmp;
  // With files instead of pipes the child can print any amount without blocking while the parent
  // just waits.
  const std::string outPath = tmp.Str() + "/out", errPath = tmp.Str() + "/err", inPath = tmp.Str() + "/in";
  { std::ofstream(inPath) << input; }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int in = open(inPath.c_str(), O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    ExecChild(args, env, unsetEnv);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto slurp = [](const std::string& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  };
  r.out = slurp(outPath);
  r.err = slurp(errPath);
  return r;
}

}  // namespace qrvtest
