/*
 * Checks an address, then passes it to a launcher as one element of an argument list. The default
 * launcher spawns the program without waiting for it, so success means that the program started,
 * not that a page appeared.
 */
#include "engine/platform/open_url.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/log/log.h"

extern char** environ;

namespace engine {

UrlOpener::UrlOpener() : launcher_(&UrlOpener::SpawnDetached) {}

UrlOpener::UrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

bool UrlOpener::IsOpenableUrl(std::string_view url) {
  auto hasPrefix = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      // The prefix must be given in lower case. The cast keeps bytes above 0x7f from reaching
      // tolower as negative values, which is undefined.
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  std::size_t hostStart = 0;
  if (hasPrefix("https://")) {
    hostStart = 8;
  } else if (hasPrefix("http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) const {
  if (!IsOpenableUrl(url)) {
    Log::Warning("[OpenUrl] refused, not an http(s) address: " + std::string(url));
    return false;
  }
  const bool launched = launcher_({"xdg-open", std::string(url)});
  if (!launched) Log::Warning("[OpenUrl] could not start the browser for " + std::string(url));
  return launched;
}

bool UrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow from argv, which outlives the spawn call; the const_cast is there for the
  // C signature.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) return false;
  // Without waitpid the finished child would remain a zombie; a detached thread waits so the
  // caller does not.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool OpenUrl(std::string_view url) { return UrlOpener().Open(url); }

}  // namespace engine
