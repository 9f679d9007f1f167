/*
 * Runs the two asset loaders against real files in a temporary folder and checks both the returned
 * value and the number of logged errors. The fixture rebuilds the folder for each test, which then
 * adds its own files before loading. Text lookups log an error on every failure tested here, while
 * a settings asset that is simply absent gives an empty result silently.
 */
#include "engine/storage/text_resources.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/files.h"
#include "engine/storage/settings_assets.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using engine::Files;

// An assets folder inside a temporary folder, with a secret beside it that must stay unreachable.
class AssetsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Files::CreateDirectories(root_ / "qrvfileslevels"));
    ASSERT_TRUE(Files::CreateDirectories(root_ / "settings"));
    ASSERT_TRUE(Files::WriteText(dir_.Path() / "secret.txt", "secret"));
    // The secret exists with both extensions the loaders append, so an escaping path would find a
    // real file and the refusal cannot be mistaken for a missing one.
    ASSERT_TRUE(Files::WriteText(dir_.Path() / "secret.json", R"({"secret":1})"));
  }
  qrvtest::TempDir dir_;
  // Initialised from dir_, so it must stay declared after it.
  std::filesystem::path root_ = dir_.Path() / "assets";
};

TEST_F(AssetsFolder, LogicalPathFindsTheFileOrItsTxtForm) {
  ASSERT_TRUE(Files::WriteText(root_ / "qrvfileslevels" / "extra.txt", "arc\ntab\r\n\n"));
  ASSERT_TRUE(Files::WriteText(root_ / "qrvfileslevels" / "levels", "exact"));
  // Both forms exist with different contents, which proves that the exact name wins over the .txt
  // form.
  ASSERT_TRUE(Files::WriteText(root_ / "qrvfileslevels" / "levels.txt", "txt form"));
  engine::TextResources resources(root_);
  EXPECT_EQ(resources.Load("qrvfileslevels/extra"), "arc\ntab\r\n\n");
  EXPECT_EQ(resources.Load("qrvfileslevels/levels"), "exact");
  EXPECT_EQ(resources.Load("qrvfileslevels/./levels"), "exact");

  qrvtest::LogCapture log;
  EXPECT_EQ(resources.Load("qrvfileslevels/missing"), std::nullopt);
  EXPECT_EQ(resources.Load("qrvfileslevels"), std::nullopt);  // a folder is no resource
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(AssetsFolder, PathsLeavingTheRootAreRefusedAndLogged) {
  const std::string refused[] = {
      "../secret",
      "../secret.txt",
      "qrvfileslevels/../../secret",
      "qrvfileslevels/..",
      "..",
      (dir_.Path() / "secret").string(),
      "/etc/passwd",
      "",
      std::string("qrvfileslevels/extra\0/../../../secret", 36),
  };
  engine::TextResources resources(root_);
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    qrvtest::LogCapture log;
    EXPECT_EQ(resources.Load(path), std::nullopt);
    // Fatal on purpose: the next line indexes the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("refused"), std::string::npos) << log.Errors()[0];
  }
}

TEST_F(AssetsFolder, SettingsAssetByTypeNameOrNone) {
  ASSERT_TRUE(Files::WriteText(root_ / "settings" / "AdSettings.json", R"({"interval":30,"ids":["a"]})"));
  ASSERT_TRUE(Files::WriteText(root_ / "settings" / "Broken.json", R"({"interval":)"));
  ASSERT_TRUE(Files::WriteText(root_ / "settings" / "List.json", "[1,2]"));
  engine::SettingsAssets settings(root_);

  std::optional<engine::JsonValue> ad = settings.Load("AdSettings");
  ASSERT_TRUE(ad);
  // The expected text keeps "interval" before "ids", so key order must survive parsing and
  // writing.
  EXPECT_EQ(engine::JsonText(*ad), R"({"interval":30,"ids":["a"]})");

  {
    qrvtest::LogCapture log;
    EXPECT_EQ(settings.Load("NoSuchSettings"), std::nullopt);
    EXPECT_TRUE(log.Errors().empty()) << "a missing asset is normal, the caller makes a default";
  }
  // Broken is cut-off JSON and List is valid JSON with an array at the top. From the settings
  // folder, "../../secret" leads to the real secret.json.
  for (const char* name : {"Broken", "List", "../secret", "../../secret", "settings/AdSettings", ".hidden", ""}) {
    SCOPED_TRACE(name);
    qrvtest::LogCapture log;
    EXPECT_EQ(settings.Load(name), std::nullopt);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
}

}  // namespace
