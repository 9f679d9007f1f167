/*
 * Reads, replaces and cleans up whole files through POSIX calls, reporting failure by return value
 * and, in most methods, the log. WriteText and WriteBytes share ReplaceFile, which fills a
 * temporary, syncs it, renames it over the target and then syncs the folder; that order is what
 * keeps a crash from leaving a half-written target. RemoveStaleTemporaries relies on the same
 * temporary naming, and MoveAside on AsideName for a free name. The remaining writer,
 * WriteBytesInPlace, skips the temporary and hands its error text to the caller.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/log/log.h"
#include "engine/time/time_source.h"

namespace engine {

namespace {

// Call it right after the failing call, since a later close or unlink may change errno.
std::string ErrnoText() { return std::strerror(errno); }

// One write may take only part of the data, so it loops until nothing is left. On failure errno
// still holds the reason; a size of 0 succeeds without writing.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; without this a power cut can bring back the old name.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which means the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// ReplaceFile builds names with this and RemoveStaleTemporaries searches for it, so both must keep
// the same pattern, such as save.json.tmp-42-0 for process 42.
constexpr const char* kTempInfix = ".tmp-";

bool ReplaceFile(const std::filesystem::path& path, const char* data, size_t size) {
  // Unique per process and call, so two writers never share a temporary.
  static std::atomic<unsigned> counter{0};
  // The temporary sits in the target's own folder because rename cannot cross file systems.
  std::filesystem::path temp = path;
  temp += kTempInfix + std::to_string(::getpid()) + "-" + std::to_string(counter++);

  // O_EXCL refuses a name that already exists instead of writing into that file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Files: cannot write " + path.string() + ": " + ErrnoText());
    return false;
  }
  // Synced before the rename, or after a power cut the new name could stand for bytes that never
  // reached the disk.
  bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  std::string error = ok ? std::string() : ErrnoText();
  // Close can report a delayed write error, so it counts as a failure too, but an earlier error
  // keeps its text.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error("Files: cannot write " + path.string() + ": " + error);
    return false;
  }
  // The new content is already in place here, so a failed folder sync does not change the result.
  SyncFolder(path.parent_path());
  return true;
}

}  // namespace

bool Files::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& path) {
  std::string why;
  std::optional<std::string> text = ReadText(path, why);
  // An empty reason means the file is missing, which is no error here.
  if (!text && !why.empty()) Log::Error(why);
  return text;
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& path, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // The reason is never cleared in this method, so the caller should pass in an empty string.
    if (errno != ENOENT) why = "Files: cannot read " + path.string() + ": " + ErrnoText();
    return std::nullopt;
  }
  std::string content;
  struct stat info {};
  // Opening a folder read-only succeeds, so it has to be told apart here.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    why = "Files: cannot read " + path.string() + ": it is a folder";
    return std::nullopt;
  }
  // The size is only a hint for reserving memory; the loop reads to the end even if the file grows
  // or reports 0.
  if (info.st_size > 0) content.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      why = "Files: cannot read " + path.string() + ": " + ErrnoText();
      ::close(fd);
      return std::nullopt;
    }
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return content;
}

bool Files::WriteText(const std::filesystem::path& path, std::string_view text) {
  return ReplaceFile(path, text.data(), text.size());
}

bool Files::WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  return ReplaceFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::WriteBytesInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              std::string& error) {
  // The old content is gone once this open succeeds, so a later failure can leave the file empty
  // or partly written.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText();
    return false;
  }
  bool ok = WriteAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ok) error = ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  return ok;
}

int Files::RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + kTempInfix;
  // The closing dash keeps process ids apart: for process 42, save.json.tmp-42-3 is kept, while
  // save.json.tmp-421-0 and save.json.tmp-7-0 are removed.
  const std::string mine = prefix + std::to_string(::getpid()) + "-";
  std::error_code ec;
  int removed = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.rfind(mine, 0) == 0) continue;
    std::error_code removeError;
    if (entry.is_regular_file(removeError) && std::filesystem::remove(entry.path(), removeError)) ++removed;
  }
  if (removed > 0)
    Log::Info("Files: removed " + std::to_string(removed) + " unfinished temporaries of " + path.string());
  return removed;
}

std::filesystem::path Files::AsideName(const std::filesystem::path& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(TimeSource::WallNow());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path target = path;
  target += std::string(".corrupt-") + stamp;
  std::error_code ec;
  // The link itself is checked, so a link to nothing also counts as taken. A second file in the
  // same second gets -2, the next -3.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
    target = path;
    target += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
  }
  return target;
}

std::optional<std::filesystem::path> Files::MoveAside(const std::filesystem::path& path) {
  const std::filesystem::path target = AsideName(path);
  // Rename would silently replace an existing file, hence the free name from AsideName.
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Log::Error("Files: cannot move " + path.string() + " aside: " + ErrnoText());
    return std::nullopt;
  }
  return target;
}

bool Files::CreateDirectories(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The result is judged by what stands there now, since create_directories returns false for a
  // folder that already existed.
  if (std::filesystem::is_directory(path, ec)) return true;
  Log::Error("Files: cannot create folder " + path.string() + (ec ? ": " + ec.message() : std::string()));
  return false;
}

}  // namespace engine
