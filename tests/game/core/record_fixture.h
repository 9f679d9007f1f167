/*
 * Everything here hangs off one temporary directory: the preference file and the text root are
 * both paths below it, so tests that own a DataFolder each work on their own files.
 */
#pragma once
// A temporary data folder with a preference store and a text root holding a small dictionary.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/preference_store.h"
#include "engine/storage/text_resources.h"
#include "tests/support/test_support.h"

namespace coretest {

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct DataFolder {
  // Must stay the first member: the initialisers below call dir.Path(), and reverse destruction
  // closes the store before the directory object goes.
  qrvtest::TempDir dir;
  engine::PreferenceStore prefs{dir.Path() / "prefs.db"};
  std::filesystem::path textRoot = dir.Path() / "assets";
  engine::TextResources texts{textRoot};

  void Dictionary(const std::string& text) { WriteFile(textRoot / "qrvfileslevels" / "extra", text); }
};

inline std::chrono::year_month_day Date(int y, unsigned m, unsigned d) {
  return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

}  // namespace coretest
