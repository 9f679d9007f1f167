// The game as a packager installs it: `cmake --install` into a fresh prefix, the installed binary
// started from another folder (directly and through a link on the PATH) reaches the menu with its
// assets; a binary whose assets are nowhere says where it looked and fails; --help and --version.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "tests/e2e/checked_game.h"
#include "tests/support/process.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using e2echecked::Game;
using nlohmann::json;

// Starts `binary` with `folder` as its working folder (the options the driver adds follow).
e2echecked::Setup StartedFrom(const fs::path& folder, const fs::path& binary) {
  e2echecked::Setup setup;
  setup.launch = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", folder.string(), binary.string()};
  return setup;
}

// The folders --help says the assets are looked for in, in order.
std::vector<std::string> AssetFoldersInHelp(const std::string& binary) {
  const qrvtest::RunResult help = qrvtest::Run({binary, "--help"});
  EXPECT_EQ(help.exitCode, 0) << help.err;
  std::vector<std::string> folders;
  std::istringstream lines(help.out.substr(help.out.find("\nAssets")));
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line) && line.starts_with("  ")) folders.push_back(line.substr(2));
  return folders;
}

void ExpectMenuWithAssets(Game& game, const fs::path& log) {
  const json state = game.State();
  EXPECT_EQ(state["screen"], "menu");
  EXPECT_EQ(state["coins"], 200);
  EXPECT_EQ(game.Ask({{"cmd", "play"}})["ok"], true);
  const json level = game.State()["level"];
  ASSERT_TRUE(level.is_object()) << level.dump();
  EXPECT_FALSE(level["words"].empty());
  game.Quit();
  const std::string errors = engine::Files::ReadText(log).value_or("");
  EXPECT_EQ(errors.find("error: "), std::string::npos) << errors;
}

TEST(Install, TheInstalledGameRunsFromAnotherFolderAndThroughALink) {
  qrvtest::TempDir dir;
  const fs::path prefix = dir.Path() / "prefix";
  const qrvtest::RunResult install = qrvtest::Run({QRV_CMAKE, "--install", QRV_BUILD_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  const fs::path binary = prefix / "bin" / "quorvane";
  ASSERT_TRUE(fs::is_regular_file(binary));
  for (const char* file : {"share/quorvane/scene/game.json", "share/quorvane/pictures/app_icon.png",
                           "share/applications/org.quorvane.quorvane.desktop",
                           "share/metainfo/org.quorvane.quorvane.metainfo.xml",
                           "share/icons/hicolor/48x48/apps/org.quorvane.quorvane.png",
                           "share/icons/hicolor/256x256/apps/org.quorvane.quorvane.png"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

  const fs::path elsewhere = dir.Path() / "elsewhere";
  fs::create_directories(elsewhere);
  {
    Game game(dir.Path() / "data", dir.Path() / "direct.log", StartedFrom(elsewhere, binary));
    ExpectMenuWithAssets(game, dir.Path() / "direct.log");
  }
  // A link on the PATH: the assets are found from where the binary really is.
  const fs::path onPath = dir.Path() / "path" / "quorvane";
  fs::create_directories(onPath.parent_path());
  fs::create_symlink(binary, onPath);
  Game linked(dir.Path() / "data", dir.Path() / "linked.log", StartedFrom(elsewhere, onPath));
  ExpectMenuWithAssets(linked, dir.Path() / "linked.log");
}

TEST(Install, WithoutItsAssetsTheGameSaysWhereItLookedAndFails) {
  qrvtest::TempDir dir;
  const fs::path empty = dir.Path() / "empty";
  fs::create_directories(empty);
  // --assets naming a folder without them: only that folder is tried.
  const qrvtest::RunResult given =
      qrvtest::Run({QRV_BINARY, "--headless", "--data-dir", (dir.Path() / "data").string(), "--assets", empty.string()});
  EXPECT_EQ(given.exitCode, 1);
  EXPECT_NE(given.err.find("  " + empty.string() + "\n"), std::string::npos) << given.err;
  EXPECT_NE(given.err.find("--assets DIR"), std::string::npos) << given.err;

  // A copy of the binary far from any assets tries beside itself, the installed folder beside it,
  // then the prefix it was built for (skipped where a game is installed there).
  const fs::path copy = dir.Path() / "bin" / "quorvane";
  fs::create_directories(copy.parent_path());
  fs::copy_file(QRV_BINARY, copy);
  const std::vector<std::string> tried = AssetFoldersInHelp(copy.string());
  ASSERT_EQ(tried.size(), 3u);
  EXPECT_EQ(tried[0], (dir.Path() / "bin" / "assets").string());
  EXPECT_EQ(tried[1], (dir.Path() / "share" / "quorvane").string());
  if (fs::exists(fs::path(tried[2]) / "scene" / "game.json")) GTEST_SKIP() << "a game is installed at " << tried[2];
  const qrvtest::RunResult lost = qrvtest::Run({copy.string(), "--headless", "--data-dir", (dir.Path() / "data").string()});
  EXPECT_EQ(lost.exitCode, 1);
  for (const std::string& folder : tried) EXPECT_NE(lost.err.find("  " + folder + "\n"), std::string::npos) << lost.err;
  EXPECT_FALSE(fs::exists(dir.Path() / "data" / "prefs.sqlite")) << "nothing is started without assets";
}

TEST(Install, VersionAndHelp) {
  const qrvtest::RunResult version = qrvtest::Run({QRV_BINARY, "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.out.starts_with("quorvane ")) << version.out;
  const qrvtest::RunResult help = qrvtest::Run({QRV_BINARY, "--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Every option the game accepts, each with its default, and the keys.
  for (const char* option : {"--headless", "--automation", "--seed N", "--data-dir DIR", "--assets DIR", "--screen WxH",
                             "--frames N", "--dpi N", "--safe-area X,Y,W,H", "--ad-fill-seconds S", "--version", "--help",
                             "Escape", "  k "})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  std::size_t defaults = 0;
  for (std::size_t at = help.out.find("default: "); at != std::string::npos; at = help.out.find("default: ", at + 1))
    ++defaults;
  EXPECT_EQ(defaults, 10u) << "one default for each option that takes effect in a run";
}

}  // namespace
