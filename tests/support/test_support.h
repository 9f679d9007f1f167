#pragma once
// Helpers shared by the tests: a temporary folder that cleans itself up.
#include <filesystem>
#include <string>

namespace qrvtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace qrvtest
