#pragma once
// Opening a web page (the store page among others) without a shell: xdg-open is started with
// the address as its one argument. Only http and https addresses are opened. The launcher is
// injectable so tests record the argument list instead of starting a program.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  UrlOpener();  // launches for real
  explicit UrlOpener(Launcher launcher);

  // False for an address that is not http(s) or when the launch failed.
  bool Open(std::string_view url) const;

  // http:// or https:// (any case), a host, and no spaces or control characters.
  static bool IsOpenableUrl(std::string_view url);
  // posix_spawnp of argv[0] with argv, standard input and output on /dev/null (standard output
  // can be the automation channel); the child is reaped in the background.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  Launcher launcher_;
};

// Opens with the real launcher.
bool OpenUrl(std::string_view url);

}  // namespace engine
