#pragma once
// Whole-file reads and writes for saves and data. Writes replace the file atomically: the bytes go
// to a temporary file beside it, are flushed to disk and then renamed over the old one, so a crash
// leaves either the old content or the new, never a torn file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  // True when something (a file or a folder) exists at the path.
  static bool Exists(const std::filesystem::path& path);
  // The whole file, or nothing when it cannot be read (a missing file is not logged).
  static std::optional<std::string> ReadText(const std::filesystem::path& path);
  // The same without logging (for other threads): `why` says what went wrong, and stays empty
  // for a missing file.
  static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& why);
  static bool WriteText(const std::filesystem::path& path, std::string_view text);
  static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
  // Writes straight to the path (created or truncated), not through a temporary: for files the
  // user names, which may be devices or sit in folders we may not write temporaries into. Every
  // write and the close are checked; false with `error` set when any fails.
  static bool WriteBytesInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string& error);
  // Creates the folder and its missing parents; true when it exists afterwards.
  static bool CreateDirectories(const std::filesystem::path& path);
  // Removes the temporaries that replacing `path` leaves behind when a process is killed halfway
  // (those of this process are left alone); returns how many were removed.
  static int RemoveStaleTemporaries(const std::filesystem::path& path);
  // The name a damaged file is kept under: `<path>.corrupt-<local time>`, with a count when that
  // is taken.
  static std::filesystem::path AsideName(const std::filesystem::path& path);
  // Renames a damaged file to its AsideName, so that it is kept as it was; the new name, or
  // nothing when it cannot be moved.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
};

}  // namespace engine
