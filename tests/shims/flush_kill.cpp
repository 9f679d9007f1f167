// Preloaded into the game binary by the flush-kill test (LD_PRELOAD): counts the process's disk
// flushes (fsync and fdatasync) and, when QRV_FLUSH_KILL_AT is N, kills the process with SIGKILL
// at the Nth (counting from 1), before that flush is made. When QRV_FLUSH_COUNT_FILE is set, the
// count so far is written there after every flush, so a test can tell which of its commands made
// which flushes.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> flushes{0};

void Flushing() {
  const long n = ++flushes;
  static const char* const killAt = std::getenv("QRV_FLUSH_KILL_AT");
  if (killAt && std::atol(killAt) == n) ::kill(::getpid(), SIGKILL);
  static const char* const countFile = std::getenv("QRV_FLUSH_COUNT_FILE");
  if (!countFile) return;
  const int fd = ::open(countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char text[32];
  const int size = std::snprintf(text, sizeof text, "%ld\n", n);
  if (::write(fd, text, static_cast<size_t>(size)) < 0) {
    // The count is only advice to the test; it sees a short file as no flush.
  }
  ::close(fd);
}

template <class Call>
Call Next(const char* name) {
  return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = Next<int (*)(int)>("fsync");
  Flushing();
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto real = Next<int (*)(int)>("fdatasync");
  Flushing();
  return real(fd);
}
