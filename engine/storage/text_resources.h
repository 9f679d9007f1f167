#pragma once
// Text shipped with the game, found by logical path under the assets folder:
// "qrvfileslevels/extra" is root/qrvfileslevels/extra, or root/qrvfileslevels/extra.txt when only
// that exists. Paths that would leave the root (absolute, or with a ".." part) are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
 public:
  explicit TextResources(std::filesystem::path root);

  // The whole text, or nothing (logged) when the path is refused or no such resource exists.
  std::optional<std::string> Load(std::string_view logicalPath) const;
  // The same without logging, for other threads (log handlers run on the thread that logs):
  // `why` says what went wrong.
  std::optional<std::string> Read(std::string_view logicalPath, std::string& why) const;
  const std::filesystem::path& Root() const { return root_; }

  // The file a logical path names, or nothing when the path would leave the root.
  static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                      std::string_view logicalPath);

 private:
  std::filesystem::path root_;
};

}  // namespace engine
