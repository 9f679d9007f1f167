/*
 * Resolves a logical path to a file under the root and reads it. Load wraps Read and logs the
 * reason Read reports; Read itself leaves the reason to its caller. Resolve judges the path by its
 * text alone, without touching the disk.
 */
#include "engine/storage/text_resources.h"

#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/files.h"

namespace engine {

TextResources::TextResources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> TextResources::Resolve(const std::filesystem::path& root,
                                                            std::string_view logicalPath) {
  // A path handed to the system ends at its first NUL, so one inside the name would open a
  // different file.
  if (logicalPath.empty() || logicalPath.find('\0') != std::string_view::npos) return std::nullopt;
  std::filesystem::path relative{std::string(logicalPath)};
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
  for (const std::filesystem::path& part : relative) {
    // "a/../b" is refused too, although it would stay inside the root.
    if (part == "..") return std::nullopt;
  }
  return root / relative;
}

std::optional<std::string> TextResources::Load(std::string_view logicalPath) const {
  std::string why;
  std::optional<std::string> text = Read(logicalPath, why);
  if (!text && !why.empty()) Log::Error(why);
  return text;
}

std::optional<std::string> TextResources::Read(std::string_view logicalPath, std::string& why) const {
  std::optional<std::filesystem::path> path = Resolve(root_, logicalPath);
  if (!path) {
    why = "Text resource refused, it leaves the assets folder: \"" + std::string(logicalPath) + "\"";
    return std::nullopt;
  }
  std::error_code ec;
  // The exact name wins over the one with the extension, and a folder does not count as a match.
  if (!std::filesystem::is_regular_file(*path, ec)) {
    std::filesystem::path withExtension = *path;
    // Appends instead of replacing an extension: "a.b" becomes "a.b.txt".
    withExtension += ".txt";
    if (!std::filesystem::is_regular_file(withExtension, ec)) {
      why = "Text resource not found: \"" + std::string(logicalPath) + "\" in " + root_.string();
      return std::nullopt;
    }
    path = std::move(withExtension);
  }
  return Files::ReadText(*path, why);
}

}  // namespace engine
