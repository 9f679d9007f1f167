#pragma once
// Sets environment variables for one test and puts the old values back. Make it before anything
// that starts a thread reading the environment (an HTTP client) and let it go after that is gone.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace qrvtest {

class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, old] : saved_) {
      if (old)
        setenv(name.c_str(), old->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // Every proxy variable curl reads, pointing at `proxyUrl`.
  static std::map<std::string, std::string> AllProxies(const std::string& proxyUrl) {
    return {{"http_proxy", proxyUrl},  {"HTTP_PROXY", proxyUrl}, {"https_proxy", proxyUrl},
            {"HTTPS_PROXY", proxyUrl}, {"all_proxy", proxyUrl},  {"ALL_PROXY", proxyUrl},
            {"no_proxy", ""},          {"NO_PROXY", ""}};
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace qrvtest
