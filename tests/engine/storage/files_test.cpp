/*
 * Checks that writing a file replaces it whole or not at all, that failures are reported by return
 * value and log, and that no temporary stays behind. Each test works in its own temporary folder
 * and lists or reads it back after the call. One test kills a child process in the middle of
 * endless replacements to look for torn content.
 */
#include "engine/storage/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using engine::Files;

// The iteration order of a folder is unspecified, so the result can be compared directly only when
// one entry is expected, as in the tests here.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(Files, ReplacingAFileLeavesOnlyTheNewContent) {
  qrvtest::TempDir dir;
  const auto file = dir.Path() / "qrv.json";
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_EQ(Files::ReadText(file), std::nullopt);

  ASSERT_TRUE(Files::WriteText(file, std::string(10000, 'o')));
  // Much shorter than the 10000 bytes before it: a write in place without truncation would leave a
  // tail of 'o'.
  ASSERT_TRUE(Files::WriteText(file, "{}"));
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_EQ(Files::ReadText(file), "{}");

  const std::vector<std::uint8_t> bytes = {0, 255, '\n', 0, 7};
  ASSERT_TRUE(Files::WriteBytes(file, bytes));
  // The length is given because the data holds zero bytes; without it the string would end at the
  // first one and be empty.
  EXPECT_EQ(Files::ReadText(file), std::string("\0\xff\n\0\x07", 5));
  ASSERT_TRUE(Files::WriteText(file, ""));
  // An empty file reads as an empty string, unlike a missing one, which gives nullopt.
  EXPECT_EQ(Files::ReadText(file), "");

  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"qrv.json"});
}

TEST(Files, FailedReplaceKeepsWhatWasThereAndLeavesNoTemporary) {
  qrvtest::TempDir dir;
  qrvtest::LogCapture log;
  // A folder in the way: the temporary is written, then the rename fails.
  const auto blocked = dir.Path() / "blocked";
  ASSERT_TRUE(Files::CreateDirectories(blocked / "inner"));
  EXPECT_FALSE(Files::WriteText(blocked, "new"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inner"));
  EXPECT_EQ(Files::ReadText(blocked), std::nullopt);  // a folder is not text

  EXPECT_FALSE(Files::WriteText(dir.Path() / "missing" / "file.txt", "new"));
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"blocked"});
  // One error each for the write onto the folder, the read of the folder and the write below a
  // missing parent.
  EXPECT_GE(log.Errors().size(), 3u);
}

TEST(Files, ProcessKilledWhileReplacingLeavesOldOrNewContentWhole) {
  qrvtest::TempDir dir;
  const auto file = dir.Path() / "save.json";
  // Large enough that a non-atomic write would often be caught half done.
  const std::string a(1 << 20, 'a');
  const std::string b(1 << 20, 'b');
  ASSERT_TRUE(Files::WriteText(file, a));
  for (int round = 0; round < 5; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no exit, so the child never returns into the test code and ends only by the
      // kill. It starts with b, since the file already holds a.
      for (int i = 0;; ++i) Files::WriteText(file, i % 2 ? a : b);
    }
    // Waits 5, 12, 19, 26 and 33 ms, so the kills land at different points of a write.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child first makes sure that nothing is still writing when the file is read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::optional<std::string> content = Files::ReadText(file);
    ASSERT_TRUE(content);
    EXPECT_TRUE(*content == a || *content == b) << "torn file of " << content->size() << " bytes";
  }
}

TEST(Files, CreateDirectoriesMakesParentsAndAcceptsExistingFolders) {
  qrvtest::TempDir dir;
  const auto nested = dir.Path() / "a" / "b" / "c";
  EXPECT_TRUE(Files::CreateDirectories(nested));
  // The second call finds the folders already there and must still count as success.
  EXPECT_TRUE(Files::CreateDirectories(nested));
  EXPECT_TRUE(std::filesystem::is_directory(nested));

  qrvtest::LogCapture log;
  ASSERT_TRUE(Files::WriteText(dir.Path() / "file", "x"));
  EXPECT_FALSE(Files::CreateDirectories(dir.Path() / "file" / "sub"));
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
