#include "engine/storage/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/storage/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using engine::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  qrvtest::TempDir dir_;
  std::filesystem::path file_ = dir_.Path() / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveReopening) {
  const std::string withNul("a\0b", 3);
  {
    PreferenceStore store(file_);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.SetInt("GameScore", std::numeric_limits<int>::min()));
    EXPECT_TRUE(store.SetInt("gold", 120));
    EXPECT_TRUE(store.SetInt("gold", 95));  // overwritten, not duplicated
    EXPECT_TRUE(store.SetFloat("volume", 0.1f));
    EXPECT_TRUE(store.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(store.SetString("Data", R"({"gold":95,"extraWordData":"{\"private_ad\":[]}"})"));
    EXPECT_TRUE(store.SetString("empty", ""));
    EXPECT_TRUE(store.SetString("nul", withNul));
    EXPECT_TRUE(store.SetString("unicode", "café ✓"));
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("GameScore", 7), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("gold", 7), 95);
  EXPECT_EQ(store.GetFloat("volume", 9.0f), 0.1f);
  EXPECT_EQ(store.GetFloat("tiny", 9.0f), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetString("Data"), R"({"gold":95,"extraWordData":"{\"private_ad\":[]}"})");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("nul"), withNul);
  EXPECT_EQ(store.GetString("unicode"), "café ✓");
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
  PreferenceStore store(file_);
  store.SetInt("i", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "12");
  struct Case {
    const char* key;
    int wantInt;
    float wantFloat;
    const char* wantString;
  } cases[] = {
      {"i", 3, -1.0f, "def"},
      {"f", -1, 2.5f, "def"},
      {"s", -1, -1.0f, "12"},  // "12" stays text, it is not read as a number
      {"missing", -1, -1.0f, "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1), c.wantInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.wantFloat);
    EXPECT_EQ(store.GetString(c.key, "def"), c.wantString);
  }
  // Setting a key with another type replaces the value and its type.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PreferenceStoreTest, KeysWithQuotesAndSqlAreJustText) {
  const std::string keys[] = {
      "x'); DROP TABLE prefs; --",
      "\"Data\" OR 1=1",
      "Data'",
      "%",
  };
  {
    PreferenceStore store(file_);
    store.SetString("Data", "record");
    store.SetInt("GameScore", 42);
    for (const std::string& key : keys) EXPECT_TRUE(store.SetString(key, "value of " + key));
    EXPECT_FALSE(store.HasKey("Data'x"));
    // A like-pattern or quote trick must delete exactly the one key.
    EXPECT_TRUE(store.DeleteKey("%"));
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.GetString("Data"), "record");
  EXPECT_EQ(store.GetInt("GameScore"), 42);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    if (key == "%") {
      EXPECT_FALSE(store.HasKey(key));
    } else {
      EXPECT_EQ(store.GetString(key), "value of " + key);
    }
  }
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
  {
    PreferenceStore store(file_);
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
  }
  {
    PreferenceStore store(file_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.SetInt("after", 5));
  }
  PreferenceStore store(file_);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after"), 5);
}

TEST_F(PreferenceStoreTest, ProcessKilledRightAfterItsWritesLosesNothing) {
  constexpr int kWrites = 25;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No gtest in the child: any failure shows as a normal exit instead of the kill.
    PreferenceStore store(file_);
    if (!store.IsOpen()) _exit(2);
    for (int i = 0; i < kWrites; ++i) {
      if (!store.SetInt("count", i) || !store.SetString("word" + std::to_string(i), "w" + std::to_string(i)) ||
          !store.SetFloat("ratio", static_cast<float>(i) / 3.0f)) {
        _exit(3);
      }
    }
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("count", -1), kWrites - 1);
  EXPECT_EQ(store.GetFloat("ratio", -1.0f), static_cast<float>(kWrites - 1) / 3.0f);
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(store.GetString("word" + std::to_string(i)), "w" + std::to_string(i));
}

TEST_F(PreferenceStoreTest, UnusableFileActsAsAnEmptyStoreAndIsLeftAlone) {
  const std::string garbage(4096, 'x');
  ASSERT_TRUE(engine::Files::WriteText(file_, garbage));
  struct Case {
    const char* name;
    std::filesystem::path path;
  } cases[] = {
      {"not a database", file_},
      {"missing folder", dir_.Path() / "no" / "such" / "prefs.db"},
      {"a folder", dir_.Path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qrvtest::LogCapture log;
    PreferenceStore store(c.path);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetInt("gold", 1));
    EXPECT_EQ(store.GetInt("gold", 9), 9);
    EXPECT_EQ(store.GetString("Data", "none"), "none");
    EXPECT_FALSE(store.HasKey("gold"));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_FALSE(log.Errors().empty());
  }
  // A broken store is the player's data; it is never replaced by an empty one.
  EXPECT_EQ(engine::Files::ReadText(file_), garbage);
}

}  // namespace
