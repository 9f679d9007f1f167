/*
 * Tests the key-value store against real SQLite files, looking both through the store and past it
 * with separate connections. The main question is what survives: reopening, a killed process,
 * damaged or foreign files, a lock held by another connection, a read-only file and a full disk. A
 * write that cannot reach the file returns false yet is read back from memory and retried, so many
 * tests compare the store's answer with the file's content. Later tests cover writes gathered by
 * holding or by transactions, and StoreLater writes, which reach the file after the commit that
 * asked for them.
 */
#include "engine/storage/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "engine/time/time_source.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using engine::PreferenceStore;

// file_ is built from dir_, so dir_ must be declared first. The path is only named here; opening a
// store on it creates the file.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  qrvtest::TempDir dir_;
  std::filesystem::path file_ = dir_.Path() / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveReopening) {
  // The length is given because a plain literal would end at the zero byte.
  const std::string withNul("a\0b", 3);
  {
    // This store is closed at the end of the block, so the second one has to take its answers from
    // the file.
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
  // The defaults passed here differ from the stored values, so a lost key cannot pass as a stored
  // one.
  EXPECT_EQ(store.GetInt("GameScore", 7), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("gold", 7), 95);
  EXPECT_EQ(store.GetFloat("volume", 9.0f), 0.1f);
  EXPECT_EQ(store.GetFloat("tiny", 9.0f), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetString("Data"), R"({"gold":95,"extraWordData":"{\"private_ad\":[]}"})");
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string is a value: the default must not take its place.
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
  // Each of these would end, widen or break a statement that had the key pasted into its text, or
  // match too much as a pattern.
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
  // These two were there before the odd keys and must outlive both their writes and the deletion
  // of "%".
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
    // Deleting a key that was never set succeeds, since the file already holds what was asked for.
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
    // The store stays usable after DeleteAll, and a write made after it is not swept away; the
    // reopening below checks both.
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
    // The exit codes tell the failures apart: 2 for a store that did not open, 3 for a refused
    // write, 4 for a child that outlived its own kill.
    if (!store.IsOpen()) _exit(2);
    for (int i = 0; i < kWrites; ++i) {
      // "count" and "ratio" are overwritten in each round and every word key is written once, so
      // both updates and inserts are covered.
      if (!store.SetInt("count", i) || !store.SetString("word" + std::to_string(i), "w" + std::to_string(i)) ||
          !store.SetFloat("ratio", static_cast<float>(i) / 3.0f)) {
        _exit(3);
      }
    }
    // SIGKILL runs no destructors, so nothing can be saved at the close: what the parent finds was
    // stored by the Set calls themselves.
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A normal exit would mean that the child failed early, so the checks below would say nothing
  // about a kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("count", -1), kWrites - 1);
  // The last round is 24, so the count is 24 and the ratio 24 / 3 = 8.
  EXPECT_EQ(store.GetFloat("ratio", -1.0f), static_cast<float>(kWrites - 1) / 3.0f);
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(store.GetString("word" + std::to_string(i)), "w" + std::to_string(i));
}

// A store of ours holding `count` values, closed again.
void FillStore(const std::filesystem::path& path, int count) {
  PreferenceStore store(path);
  // Values of 200 bytes make the file grow over several pages: 60 of them are 12000 bytes of text
  // alone. The letter follows the index, so "key1" holds 200 times 'b'.
  for (int i = 0; i < count; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// Runs SQL on its own connection, past the store, to build files that the store did not make. It
// returns void because the ASSERT macros need that.
void RawSql(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Reads in binary so that two snapshots compare byte for byte. A file that cannot be opened gives
// an empty string.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PreferenceStoreTest, DamagedFilesAreMovedAsideWholeAndAFreshStoreStarts) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Puts the damaged or foreign thing at the path it is given; the store is opened there
    // afterwards.
    std::function<void(const fs::path&)> make;
    bool isFolder = false;
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& p) { ASSERT_TRUE(engine::Files::WriteText(p, std::string(4096, 'x'))); }},
      {"truncated",
       [](const fs::path& p) {
         FillStore(p, 60);
         // Half of a whole number of pages plus 100 bytes is never a page boundary, so the file
         // also ends in the middle of a page.
         fs::resize_file(p, fs::file_size(p) / 2 + 100);
       }},
      {"damaged page",
       [](const fs::path& p) {
         FillStore(p, 60);
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // The bytes 4104 to 5103 are overwritten; the first page with the file header stays
         // intact, so the damage shows only when the content is examined.
         f.seekp(4096 + 8);  // inside the second page, past its header
         f << std::string(1000, '\x7f');
       }},
      {"another program's tables", [](const fs::path& p) { RawSql(p, "CREATE TABLE users(id, name)"); }},
      {"our table with other columns", [](const fs::path& p) { RawSql(p, "CREATE TABLE prefs(a, b)"); }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, true},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone" / "x", p); }},
      {"an empty file", [](const fs::path& p) { ASSERT_TRUE(engine::Files::WriteText(p, "")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that an entry moved aside in one cannot be mistaken for that
    // of another.
    qrvtest::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite";
    c.make(file);
    // symlink_status looks at the link itself. A check that follows it would find nothing, since
    // the target does not exist.
    const bool isLink = fs::is_symlink(fs::symlink_status(file));
    const std::string before = c.isFolder || isLink ? std::string() : Bytes(file);
    qrvtest::LogCapture log;
    {
      PreferenceStore store(file);
      // Being moved aside is not an unusable store: the fresh one is open and reports Ok, and only
      // MovedAsideTo and the log tell of it.
      ASSERT_TRUE(store.IsOpen());
      EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::Ok);
      const fs::path aside = store.MovedAsideTo();
      ASSERT_FALSE(aside.empty());
      EXPECT_EQ(aside.parent_path(), dir.Path());
      EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << aside;
      // What was there is kept as it was.
      if (c.isFolder) EXPECT_TRUE(fs::is_directory(aside / "inside"));
      else if (isLink) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(aside)));
      else EXPECT_TRUE(Bytes(aside) == before);
      // One error for the whole event, however many checks the old file failed.
      EXPECT_EQ(log.Count(engine::LogType::Error), 1);
      // Nothing is carried over from the old file, even where FillStore had put readable values in
      // it.
      EXPECT_FALSE(store.HasKey("key0"));
      EXPECT_TRUE(store.SetInt("gold", 7));
    }
    // The fresh store is an ordinary one on the next opening: nothing is moved again and its value
    // is there.
    PreferenceStore again(file);
    EXPECT_TRUE(again.MovedAsideTo().empty());
    EXPECT_EQ(again.GetInt("gold"), 7);
  }
}

// Links named like the store's journals are not the store's: they are moved aside and the store
// is read as it stands, with nothing made where they point.
TEST_F(PreferenceStoreTest, LinkedJournalsAreSetAsideAndTheStoreIsKept) {
  namespace fs = std::filesystem;
  // These are the suffixes SQLite gives its write-ahead log, its shared-memory index and its
  // rollback journal.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    SCOPED_TRACE(suffix);
    qrvtest::TempDir dir, elsewhere;
    const fs::path file = dir.Path() / "prefs.sqlite";
    FillStore(file, 2);
    fs::path journal = file;
    // += appends to the name without a separator and gives "prefs.sqlite-wal"; /= would name an
    // entry inside a folder.
    journal += suffix;
    const fs::path target = elsewhere.Path() / "missing";
    // The link points to a missing file in a second folder, so a store that wrote through it would
    // create that file, and the check after the block would find it.
    fs::create_symlink(target, journal);
    qrvtest::LogCapture log;
    {
      PreferenceStore store(file);
      EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::Ok);
      EXPECT_TRUE(store.MovedAsideTo().empty());
      EXPECT_EQ(store.GetString("key1"), std::string(200, 'b'));
      EXPECT_TRUE(store.SetInt("gold", 4));
      EXPECT_EQ(log.Count(engine::LogType::Error), 0);
      // The store itself lost nothing, so setting the link aside is a warning and not an error.
      EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    // Looked at after the store has closed, so no journal of its own is left under that name
    // either.
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    int asideLinks = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      asideLinks += entry.is_symlink() && entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(asideLinks, 1);
    EXPECT_EQ(PreferenceStore(file).GetInt("gold"), 4);
  }
}

// A store as an older game left it, kept with a write-ahead log and holding `row` (SQL values):
// closed (no -wal, no -shm), or with its -wal (holding the row, never checkpointed) and -shm
// left beside it as a killed game leaves them.
void OlderWalStore(const std::filesystem::path& p, const std::string& row, bool leaveJournals) {
  namespace fs = std::filesystem;
  // The store is built under another name first, so that p receives only the files that each case
  // wants.
  const fs::path made = p.parent_path() / "made.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(made.c_str(), &db), SQLITE_OK);
  // With automatic checkpoints off, the table and the row stay in the log until the connection
  // closes. The row is pasted in as SQL values: "'left', 0, 7" is the key, the kind and the value.
  const std::string sql = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                          "INSERT INTO prefs VALUES(" + row + ")";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // Left behind: copied while the writer is open, so that its log is not checkpointed. Closed:
  // the close checkpoints the log and removes it.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (!leaveJournals) break;
    fs::path from = made, to = p;
    from += suffix;
    to += suffix;
    fs::copy_file(from, to);
  }
  sqlite3_close(db);
  // Copied only after the close, when the checkpoint has moved the row from the log into the main
  // file.
  if (!leaveJournals) fs::copy_file(made, p);
  fs::remove(made);
}

// What a commit wrote is in the main file when the write returns, while the store stays open: the
// file alone, beside a damaged log, gives it back. So does a log an earlier run left behind.
TEST_F(PreferenceStoreTest, EveryCommitIsInTheMainFileOnceItIsStored) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool leftBehind;  // the log holds "left" = 7
  } cases[] = {
      {"a new store", [](const fs::path&) {}, false},
      {"a log left behind", [](const fs::path& p) { OlderWalStore(p, "'left', 0, 7", true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qrvtest::TempDir dir, probe;
    const fs::path file = dir.Path() / "prefs.sqlite";
    c.make(file);
    // Stays open during all the checks below, so nothing can be credited to what a close writes.
    PreferenceStore store(file);
    ASSERT_TRUE(store.SetInt("gold", 42));
    const fs::path copy = probe.Path() / "prefs.sqlite";
    const auto fromTheFileAlone = [&](const char* key) {
      // Emptying the folder removes what the previous call left there, including any journal
      // beside the copy.
      fs::remove_all(probe.Path());
      fs::create_directories(probe.Path());
      fs::copy_file(file, copy);
      // A damaged log beside the copy: values that lived only in the real log could not be found
      // here.
      std::ofstream(copy.string() + "-wal", std::ios::binary) << std::string(4000, '\x5a');
      PreferenceStore alone(copy);
      // -2 means that the copy was taken for damaged and moved aside, -1 that it was accepted but
      // lacks the key.
      return alone.MovedAsideTo().empty() ? alone.GetInt(key, -1) : -2;
    };
    EXPECT_EQ(fromTheFileAlone("gold"), 42);
    if (c.leftBehind) {
      EXPECT_EQ(fromTheFileAlone("left"), 7);
    }
  }
}

// A store that cannot be used at all this run: the game goes on with its values in memory.
TEST_F(PreferenceStoreTest, UnusableStoresKeepValuesInMemoryAndLeaveTheFileAlone) {
  FillStore(file_, 3);
  const std::string before = Bytes(file_);
  // Another program holds the file with an exclusive lock from before the game starts.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // The insert is never committed: it makes the other connection really write under its lock, and
  // the ROLLBACK below takes it back.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('x',0,1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  struct Case {
    const char* name;
    std::filesystem::path path;
  } cases[] = {
      {"locked at start", file_},
      {"missing folder", dir_.Path() / "no" / "such" / "prefs.sqlite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qrvtest::LogCapture log;
    {
      PreferenceStore store(c.path);
      EXPECT_FALSE(store.IsOpen());
      EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::Unavailable);
      EXPECT_FALSE(store.Problem().empty());
      EXPECT_TRUE(store.MovedAsideTo().empty());
      // "key0" is in the locked file, but this store could not read it, so it counts as absent.
      EXPECT_FALSE(store.HasKey("key0"));
      // False means "not in the file"; the value is still readable on the next line. The deletion
      // below follows the same rule.
      EXPECT_FALSE(store.SetInt("gold", 1));
      EXPECT_EQ(store.GetInt("gold", 9), 1);
      EXPECT_TRUE(store.DeleteKey("gold") == false && !store.HasKey("gold"));
      EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    }
    // A missing parent folder is left missing: the store does not create folders to get itself
    // working.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "no"));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The player's data is never replaced by an empty store.
  EXPECT_TRUE(Bytes(file_) == before);
  // With the lock gone, a new store reads the old values: the earlier trouble left no mark on the
  // file.
  PreferenceStore store(file_);
  EXPECT_TRUE(store.MovedAsideTo().empty());
  EXPECT_EQ(store.GetString("key1"), std::string(200, 'b'));
}

TEST_F(PreferenceStoreTest, WritesToALockedStoreAreKeptReadBackAndStoredOnceItFrees) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetInt("gold", 10));
  ASSERT_TRUE(store.SetString("gone", "x"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // Takes the write lock at once without writing anything, so the store's writes are refused until
  // the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  qrvtest::LogCapture log;
  EXPECT_FALSE(store.SetInt("gold", 20));
  EXPECT_FALSE(store.SetString("Data", "record"));
  EXPECT_FALSE(store.DeleteKey("gone"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);  // reported once, not per save
  EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::WritesFailing);
  // The kept writes are laid over the file: the new value wins over the stored 10, and the deleted
  // key is gone although the file still has it.
  EXPECT_EQ(store.GetInt("gold"), 20);
  EXPECT_EQ(store.GetString("Data"), "record");
  EXPECT_FALSE(store.HasKey("gone"));
  // An explicit flush that fails keeps what it could not store; the check below sees the writes
  // still pending.
  EXPECT_FALSE(store.FlushPendingWrites());  // still locked
  EXPECT_TRUE(store.HasPendingWrites());

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The worker retries on its own; give it a generous while.
  for (int i = 0; i < 200 && store.HasPendingWrites(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::Ok);
  EXPECT_TRUE(store.SetInt("after", 1));
  // Opened while the first store is still open, so the values must have reached the file without
  // its close.
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("gold"), 20);
  EXPECT_EQ(reopened.GetString("Data"), "record");
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_EQ(reopened.GetInt("after"), 1);
}

TEST_F(PreferenceStoreTest, KeysUnderAPrefixAreTheKeysThatHoldAValueWhereverItIsKept) {
  using Keys = std::vector<std::string>;
  PreferenceStore store(file_);
  for (const char* key : {"L_1", "L_2", "L_10", "L", "M_1", "K_9", "L_3"}) store.SetInt(key, 1);
  store.DeleteKey("L_3");
  // The order is that of text, so "L_10" comes before "L_2". "L" is shorter than the prefix, and
  // the deleted "L_3" is left out.
  EXPECT_EQ(store.KeysStartingWith("L_"), (Keys{"L_1", "L_10", "L_2"}));
  EXPECT_EQ(store.KeysStartingWith("Z"), Keys{});
  {
    // Gathered writes and deletions count before they reach the file.
    PreferenceStore::Transaction step(store);
    store.SetInt("L_4", 1);
    store.DeleteKey("L_1");
    EXPECT_EQ(store.KeysStartingWith("L_"), (Keys{"L_10", "L_2", "L_4"}));
  }
  EXPECT_EQ(store.KeysStartingWith("L_"), (Keys{"L_10", "L_2", "L_4"}));

  // Kept writes of a locked file count too, a kept DeleteAll hides the file.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  qrvtest::LogCapture log;
  store.DeleteKey("L_2");
  store.SetInt("L_5", 1);
  // The kept writes change the set once more: "L_2" goes and "L_5" joins, while the locked file
  // still has "L_2".
  EXPECT_EQ(store.KeysStartingWith("L_"), (Keys{"L_10", "L_4", "L_5"}));
  store.DeleteAll();
  store.SetInt("L_6", 1);
  // The kept DeleteAll hides every key in the file and the earlier kept "L_5"; only what was set
  // after it remains.
  EXPECT_EQ(store.KeysStartingWith("L_"), Keys{"L_6"});
  {
    // A transaction on top of kept writes: its own DeleteAll must hide "L_6", which is itself not
    // in the file yet.
    PreferenceStore::Transaction step(store);
    store.DeleteAll();
    EXPECT_EQ(store.KeysStartingWith("L_"), Keys{});
    store.SetInt("L_7", 1);
    EXPECT_EQ(store.KeysStartingWith("L_"), Keys{"L_7"});
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The flush applies everything in the order it was made, so of all the keys with the prefix only
  // "L_7" is left.
  EXPECT_TRUE(store.FlushPendingWrites());
  EXPECT_EQ(store.KeysStartingWith("L_"), Keys{"L_7"});
}

TEST_F(PreferenceStoreTest, KeptWritesKeepTheirOrderAcrossADeleteAll) {
  PreferenceStore store(file_);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  qrvtest::LogCapture log;
  // The order made is: a = 3, delete everything, c = 4. If the writes were stored in another
  // order, a = 3 could come back or c be lost.
  store.SetInt("a", 3);
  EXPECT_FALSE(store.DeleteAll());
  store.SetInt("c", 4);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c"), 4);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.FlushPendingWrites());
  PreferenceStore reopened(file_);
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_FALSE(reopened.HasKey("b"));
  EXPECT_EQ(reopened.GetInt("c"), 4);
}

// Runs `check` in a child process without root's right to write anything, so that file modes
// mean what they say; returns its exit code (0 when every check held). The folder is given
// `folderPerms` first (the child could not change them).
int RunUnprivileged(const std::filesystem::path& folder, const std::function<int()>& check,
                    std::filesystem::perms folderPerms = std::filesystem::perms::all) {
  std::filesystem::permissions(folder, folderPerms);
  pid_t child = fork();
  if (child == 0) {
    // The order of the drops matters: groups first and the user last, because without root's
    // rights the groups can no longer be changed. Setting the real, effective and saved ids leaves
    // no way back.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                           setresuid(65534, 65534, 65534) != 0))
      _exit(90);
    // _exit ends the child here, without the parent's exit handlers and without returning into the
    // test.
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal gives 100 plus its number, so a segmentation fault (11) gives 111,
  // clear of the small codes of the checks and of the 90 for a failed drop of rights.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A store that can only be read is read, whichever journal it was last written with and whether
// its journal files are left beside it; its writes are kept.
TEST_F(PreferenceStoreTest, AReadOnlyStoreIsReadAndItsWritesAreKept) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"ours", [](const fs::path& p) {
         PreferenceStore store(p);
         store.SetString("key1", "stored");
       }},
      {"write-ahead log, closed", [](const fs::path& p) { OlderWalStore(p, "'key1', 2, 'stored'", false); }},
      {"write-ahead log, its files left", [](const fs::path& p) { OlderWalStore(p, "'key1', 2, 'stored'", true); }},
  };
  for (const Case& c : cases) {
    // The folder matters as well as the file: SQLite may need to create journal files beside the
    // store, which a read-only folder does not allow.
    for (bool folderWritable : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (folderWritable ? ", writable folder" : ", read-only folder"));
      qrvtest::TempDir dir;
      const fs::path file = dir.Path() / "prefs.sqlite";
      c.make(file);
      // Makes every file read-only, including a -wal and a -shm where the case leaves them.
      for (const auto& entry : fs::directory_iterator(dir.Path()))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      const std::string before = Bytes(file);
      const int result = RunUnprivileged(
          dir.Path(),
          [&] {
            engine::Log::SetConsoleEnabled(false);
            PreferenceStore store(file);
            if (!store.MovedAsideTo().empty()) return 1;
            // A store that can be read but not written is WritesFailing from the start;
            // Unavailable is for one that cannot be read at all.
            if (store.GetStatus() != PreferenceStore::Status::WritesFailing) return 2;
            if (store.GetString("key1") != "stored") return 3;
            // The write must report false and still be readable, both in the same run.
            if (store.SetInt("gold", 5) || store.GetInt("gold") != 5) return 4;
            return 0;
          },
          folderWritable ? fs::perms::all : fs::perms(0555));
      // Entries can be removed from a folder only with write permission on it, so the permission
      // is given back.
      chmod(dir.Path().c_str(), 0777);
      EXPECT_EQ(result, 0);
      // The kept write stayed in memory: reading changed no byte of the file.
      EXPECT_TRUE(Bytes(file) == before);
    }
  }
}

TEST_F(PreferenceStoreTest, AFullDiskKeepsTheWriteUntilThereIsRoomAgain) {
  FillStore(file_, 1);
  // The child may run as another user, so the file has to be writable for everyone.
  std::filesystem::permissions(file_, std::filesystem::perms::all);
  const int result = RunUnprivileged(dir_.Path(), [&] {
    engine::Log::SetConsoleEnabled(false);
    // Going over the file size limit sends SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error, much as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    PreferenceStore store(file_);
    if (store.GetStatus() != PreferenceStore::Status::Ok) return 6;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // A copy from before the change. Only the soft limit is lowered, which a process without
    // privileges may raise again.
    const rlimit roomy = limit;
    // 64 KiB of room against a value of 256 KiB: the store opens and works, but this write cannot
    // fit.
    limit.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(256 * 1024, 'z');
    if (store.SetString("Data", big)) return 1;
    if (store.GetStatus() != PreferenceStore::Status::WritesFailing) return 2;
    if (store.GetString("Data") != big) return 3;
    setrlimit(RLIMIT_FSIZE, &roomy);
    // The value was kept whole in memory, so it can be stored as soon as the limit is lifted,
    // without being set again.
    if (!store.FlushPendingWrites()) return 4;
    if (store.GetStatus() != PreferenceStore::Status::Ok) return 5;
    return 0;
  });
  EXPECT_EQ(result, 0);
  PreferenceStore store(file_);
  // The child ended through _exit without closing its store, so the value found here was stored by
  // the flush.
  EXPECT_TRUE(store.GetString("Data") == std::string(256 * 1024, 'z'));
}

}  // namespace

namespace {

// What another program (or the next run) finds in the file.
int StoredInt(const std::filesystem::path& file, const char* key) {
  // Uses its own read-only connection, so it sees only what is committed in the file and never
  // what the store keeps in memory. -1 stands for every way of not finding a value.
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
    }
    // Runs after a failed prepare too; finalizing a null statement does nothing.
    sqlite3_finalize(s);
  }
  // Needed even when opening failed, since SQLite usually hands out a handle in that case as well.
  sqlite3_close(db);
  return value;
}

TEST_F(PreferenceStoreTest, HeldWritesAreReadBackAndStoredTogetherOnRelease) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetInt("gold", 1));
  store.HoldWrites();
  EXPECT_FALSE(store.SetInt("gold", 2));  // not in the file yet, and says so
  EXPECT_FALSE(store.SetInt("level", 7));
  // Set, deleted and set again while held: the last write decides, both when read back and after
  // the release.
  EXPECT_FALSE(store.DeleteKey("gold"));
  EXPECT_FALSE(store.SetInt("gold", 3));
  EXPECT_EQ(store.GetInt("gold"), 3);
  EXPECT_EQ(store.GetInt("level"), 7);
  EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::Ok);  // holding is no trouble
  // The file still has the value from before the hold, and "level" is not there at all.
  EXPECT_EQ(StoredInt(file_, "gold"), 1);
  EXPECT_EQ(StoredInt(file_, "level"), -1);

  store.ReleaseWrites();
  // The release stores on the spot: nothing is pending by the time it returns, so the file can be
  // checked without waiting.
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(StoredInt(file_, "gold"), 3);
  EXPECT_EQ(StoredInt(file_, "level"), 7);
  EXPECT_TRUE(store.SetInt("after", 1));  // written at once again
  EXPECT_EQ(StoredInt(file_, "after"), 1);
}

TEST_F(PreferenceStoreTest, HeldWritesThatCannotBeStoredOnReleaseAreKeptAndRetried) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetInt("gold", 1));
  store.HoldWrites();
  store.SetInt("gold", 5);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // The lock comes only after the write was held, so the release is the first attempt that can
  // fail.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  qrvtest::LogCapture log;
  store.ReleaseWrites();
  // Holding left the status at Ok; a release that cannot store turns it into WritesFailing, and
  // the writes join those that are retried.
  EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::WritesFailing);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_EQ(store.GetInt("gold"), 5);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  for (int i = 0; i < 200 && store.HasPendingWrites(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(StoredInt(file_, "gold"), 5);
}

TEST_F(PreferenceStoreTest, HeldWritesAreStoredWhenTheStoreClosesWithoutARelease) {
  {
    PreferenceStore store(file_);
    // No release follows: the destructor at the end of the block has to store the held write.
    store.HoldWrites();
    store.SetInt("gold", 9);
  }
  EXPECT_EQ(PreferenceStore(file_).GetInt("gold"), 9);
}

}  // namespace

namespace {

// A step of several writes: a purchase's stock and price, say.
void Step(PreferenceStore& store, int i) {
  // The destructor commits, so the step ends when the function returns.
  PreferenceStore::Transaction commit(store);
  store.SetInt("stock", i);
  {
    PreferenceStore::Transaction inner(store);  // only adds to the outer one
    // The stock and the gold always add up to 1000 for the same step, so a file holding only part
    // of a step gives itself away.
    store.SetInt("gold", 1000 - i);
  }
  // Written last on purpose of the order: a refusal of this key comes when two writes of the step
  // have already been made.
  store.SetString("note", "step " + std::to_string(i));
}

}  // namespace

TEST_F(PreferenceStoreTest, ATransactionIsReadBackAndReachesTheFileWholeAtItsEnd) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetInt("gold", 1));
  ASSERT_TRUE(store.SetString("gone", "x"));
  {
    PreferenceStore::Transaction commit(store);
    EXPECT_FALSE(store.SetInt("gold", 2));  // not in the file yet, and says so
    EXPECT_FALSE(store.DeleteKey("gone"));
    {
      PreferenceStore::Transaction inner(store);
      store.SetInt("stock", 1);
    }
    EXPECT_EQ(StoredInt(file_, "stock"), -1) << "an inner end stores nothing";
    // Between the two ends the store answers with the gathered values, while the file still has
    // gold at 1.
    EXPECT_EQ(store.GetInt("gold"), 2);
    EXPECT_EQ(store.GetInt("stock"), 1);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(StoredInt(file_, "gold"), 1);
  }
  // The end of the outer transaction stores everything before it returns, the inner one's write
  // included.
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(StoredInt(file_, "gold"), 2);
  EXPECT_EQ(StoredInt(file_, "stock"), 1);
  EXPECT_FALSE(PreferenceStore(file_).HasKey("gone"));
  {
    PreferenceStore::Transaction commit(store);
    // Inside a transaction a DeleteAll is gathered like any other write and keeps its place:
    // "after" is set later and stays.
    store.DeleteAll();
    store.SetInt("after", 3);
    EXPECT_FALSE(store.HasKey("gold"));
  }
  PreferenceStore reopened(file_);
  EXPECT_FALSE(reopened.HasKey("gold"));
  EXPECT_EQ(reopened.GetInt("after"), 3);
}

TEST_F(PreferenceStoreTest, AProcessKilledAtAnyMomentFindsWholeStepsOnly) {
  // Killed inside a step, after its end, and in a step whose commit cannot reach a locked file:
  // the file holds the last whole step before the kill.
  struct Case {
    const char* name;
    int steps;       // whole steps before the kill
    bool midStep;    // killed halfway through one more
    bool locked;     // the file is locked from the last step on: it stays kept, in memory
    int storedStep;  // what the restart finds (-1: nothing)
  } cases[] = {
      {"after whole steps", 5, false, false, 4},
      {"inside a step", 5, true, false, 4},
      {"behind a locked file", 5, false, true, 3},
  };
  for (const Case& c : cases) {
    // The cases share one path, so the file and its journals are removed to start each from
    // nothing.
    std::filesystem::remove(file_);
    std::filesystem::remove(file_.string() + "-wal");
    std::filesystem::remove(file_.string() + "-shm");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PreferenceStore store(file_);
      if (!store.IsOpen()) _exit(2);
      sqlite3* other = nullptr;
      for (int i = 0; i < c.steps; ++i) {
        // With five steps the lock is taken before the step with i = 4. Steps 0 to 3 are already
        // stored, so the restart finds 3.
        if (c.locked && i == c.steps - 1) {
          sqlite3_open(file_.c_str(), &other);
          sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
        Step(store, i);
      }
      if (c.midStep) {
        // The kill comes before the destructor, so the 99 is never committed and the restart finds
        // step 4.
        PreferenceStore::Transaction commit(store);
        store.SetInt("stock", 99);
        kill(getpid(), SIGKILL);
      }
      kill(getpid(), SIGKILL);
      _exit(4);
    }
    // Once the child is reaped, its locks are gone too, and the parent can open the file.
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.name;
    PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("stock", -1), c.storedStep) << c.name;
    // After step 4 the gold is 996, after step 3 it is 997.
    EXPECT_EQ(store.GetInt("gold", -1), c.storedStep < 0 ? -1 : 1000 - c.storedStep) << c.name;
    EXPECT_EQ(store.GetString("note"), "step " + std::to_string(c.storedStep)) << c.name;
  }
}

TEST_F(PreferenceStoreTest, ATransactionThatCannotBeStoredIsKeptWholeAndRetried) {
  // Refused at its start (another program holds the file's lock), or halfway, after some of its
  // writes were made (a write the file refuses): the file keeps none of it, the store answers
  // with all of it and stores it whole once the file takes it.
  struct Case {
    const char* name;
    const char* block;    // run by another connection before the steps
    const char* unblock;  // and after them
  } cases[] = {
      {"locked", "BEGIN IMMEDIATE", "ROLLBACK"},
      {"refused halfway",
       "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'note' BEGIN SELECT RAISE(ABORT, 'refused'); END",
       "DROP TRIGGER refuse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix);
    PreferenceStore store(file_);
    ASSERT_TRUE(store.SetInt("gold", 10));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, c.block, nullptr, nullptr, nullptr), SQLITE_OK);
    qrvtest::LogCapture log;
    // The store was opened before the block, so what fails is the commit at the end of the step
    // and not the opening.
    Step(store, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::WritesFailing);
    Step(store, 2);  // behind the kept one: it waits its turn, and says nothing more
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // Both kept steps are laid over the file and the second wins: a stock of 2 and a gold of 1000
    // - 2 = 998.
    EXPECT_EQ(store.GetInt("stock"), 2);
    EXPECT_EQ(store.GetInt("gold"), 998);
    EXPECT_EQ(StoredInt(file_, "stock"), -1) << "none of the step";
    EXPECT_EQ(StoredInt(file_, "gold"), 10);
    ASSERT_EQ(sqlite3_exec(other, c.unblock, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    for (int i = 0; i < 200 && store.HasPendingWrites(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(StoredInt(file_, "stock"), 2);
    EXPECT_EQ(StoredInt(file_, "gold"), 998);
    // The steps are stored in the order they were made, so the second one's note is the one that
    // remains.
    EXPECT_EQ(PreferenceStore(file_).GetString("note"), "step 2");
  }
}

namespace later {

// The value stored under the key in the file itself ("missing" when there is none).
std::string InFile(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::string value = "missing";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // Waits up to two seconds for a lock, because the store's writer may be busy with the file at
    // this moment.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
      // The value is read as text whatever its type, so a stored integer comes back as its digits,
      // "2" for 2.
      if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace later

// Under a driven clock the writer stores in the next Advance, so each moment can be looked at.
TEST_F(PreferenceStoreTest, LaterWritesAreReadAtOnceAndReachTheFileAfterTheCommitThatAskedForThem) {
  // Declared before the store, so the store is destroyed first, while the clock is still driven.
  engine::TimeSource::Driver clock;
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetString("taken", "old"));
  std::uint64_t ticket = 0;
  {
    PreferenceStore::Transaction commit(store);
    store.SetString("record", "paid");
    store.SetString("taken", "PI");
    // A value asks for a write and nullopt for a deletion. "taken" is set by the commit and
    // deleted by this later write, so the file passes through "PI" before the key goes.
    ticket = store.StoreLater({{"set", "big"}, {"taken", std::nullopt}});
    EXPECT_EQ(store.GetString("set"), "big");
    EXPECT_FALSE(store.HasKey("taken"));
  }
  // The commit is in the file; what it asked for later is not, but is read back.
  EXPECT_EQ(later::InFile(file_, "record"), "paid");
  EXPECT_EQ(later::InFile(file_, "taken"), "PI");
  EXPECT_EQ(later::InFile(file_, "set"), "missing");
  EXPECT_EQ(store.GetString("set"), "big");
  EXPECT_FALSE(store.HasKey("taken"));
  // The ticket answers for the file and not for reading: the values are visible already, but the
  // ticket is not done.
  EXPECT_FALSE(store.LaterStored(ticket));

  clock.Advance(1.0 / 60);
  EXPECT_EQ(later::InFile(file_, "set"), "big");
  EXPECT_EQ(later::InFile(file_, "taken"), "missing");
  EXPECT_TRUE(store.LaterStored(ticket));
}

TEST_F(PreferenceStoreTest, ANewerWriteOfAKeyReplacesItsLaterWrite) {
  engine::TimeSource::Driver clock;
  PreferenceStore store(file_);
  // Each key is overtaken in a different way: "a" by a direct write, "b" by a deletion in a
  // transaction and "c" by another later write.
  const std::uint64_t first = store.StoreLater({{"a", "later"}, {"b", "later"}, {"c", "later"}});
  EXPECT_TRUE(store.SetString("a", "direct"));
  {
    PreferenceStore::Transaction commit(store);
    store.DeleteKey("b");
  }
  const std::uint64_t second = store.StoreLater({{"c", "newer"}});
  EXPECT_EQ(store.GetString("a"), "direct");
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetString("c"), "newer");
  clock.Advance(1.0 / 60);
  // The first ticket is done although none of its three values is what the file ends up with: a
  // replaced write no longer has to be waited for.
  EXPECT_TRUE(store.LaterStored(first));
  EXPECT_TRUE(store.LaterStored(second));
  // The writer ran after the direct write, so this also shows that it did not put the older
  // "later" back.
  EXPECT_EQ(later::InFile(file_, "a"), "direct");
  EXPECT_EQ(later::InFile(file_, "b"), "missing");
  EXPECT_EQ(later::InFile(file_, "c"), "newer");
}

TEST_F(PreferenceStoreTest, ALaterWriteTheFileRefusesIsRetriedAndOneLeftAtTheCloseIsStoredByIt) {
  {
    engine::TimeSource::Driver clock;
    PreferenceStore store(file_);
    ASSERT_TRUE(store.SetInt("gold", 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::uint64_t ticket = store.StoreLater({{"set", "big"}});
    {
      qrvtest::LogCapture log;
      // The writer tries to store during this call and is refused by the lock, which gives the
      // single error.
      clock.Advance(1.0 / 60);
      EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    }
    EXPECT_FALSE(store.LaterStored(ticket));
    EXPECT_EQ(store.GetString("set"), "big");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The main thread's writes go on meanwhile.
    EXPECT_TRUE(store.SetInt("gold", 2));
    // A full second instead of one frame gives the writer time for its next try.
    clock.Advance(1.0);
    EXPECT_TRUE(store.LaterStored(ticket));
    EXPECT_EQ(later::InFile(file_, "set"), "big");

    // No Advance follows, so only the close of the store can bring this value into the file.
    store.StoreLater({{"set", "at close"}});
  }
  EXPECT_EQ(later::InFile(file_, "set"), "at close");
  EXPECT_EQ(later::InFile(file_, "gold"), "2");
}

TEST_F(PreferenceStoreTest, LaterWritesToAStoreThatCannotWriteAreKept) {
  {
    PreferenceStore store(file_);
    store.SetString("set", "old");
  }
  std::filesystem::permissions(file_, std::filesystem::perms::owner_read);
  // Root can write whatever the mode says, so the store would not be refused and the test could
  // show nothing.
  if (::access(file_.c_str(), W_OK) == 0) GTEST_SKIP() << "running as a user who writes anything";
  PreferenceStore store(file_);
  ASSERT_EQ(store.GetStatus(), PreferenceStore::Status::WritesFailing);
  const std::uint64_t ticket = store.StoreLater({{"set", "new"}});
  EXPECT_EQ(store.GetString("set"), "new");
  // Counted as pending like a direct write that was refused, and its ticket stays open.
  EXPECT_TRUE(store.HasPendingWrites());
  EXPECT_FALSE(store.LaterStored(ticket));
  std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The same store object recovers: once the file may be written again, the flush stores the later
  // write without a reopening.
  EXPECT_TRUE(store.FlushPendingWrites());
  EXPECT_EQ(later::InFile(file_, "set"), "new");
}

// On the real clock the writer works beside the main thread's own commits and reads.
TEST_F(PreferenceStoreTest, LaterWritesBesideTheMainThreadsCommitsLeaveTheNewestOfEachKey) {
  PreferenceStore store(file_);
  // A large value keeps the writer busy for longer, so its work is more likely to overlap with the
  // commits of the next rounds.
  const std::string big(300000, 'w');
  std::uint64_t last = 0;
  for (int round = 0; round < 20; ++round) {
    {
      PreferenceStore::Transaction commit(store);
      store.SetInt("round", round);
      store.SetString("taken", std::to_string(round));
      last = store.StoreLater({{"set", big + std::to_string(round)}, {"taken", std::nullopt}});
    }
    EXPECT_EQ(store.GetInt("round"), round);
    // Rounds 0, 3 and so on up to 18 write "taken" directly while its later deletion may be under
    // way. The direct write is newer, so the deletion must not undo it.
    if (round % 3 == 0) {
      EXPECT_TRUE(store.SetString("taken", "direct " + std::to_string(round)));
    }
  }
  // Waits two seconds at most, in steps of 10 ms. Only the last ticket is needed, since its writes
  // are the newest.
  for (int i = 0; i < 200 && !store.LaterStored(last); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(store.LaterStored(last));
  EXPECT_EQ(store.GetStatus(), PreferenceStore::Status::Ok);
  EXPECT_EQ(later::InFile(file_, "set"), big + "19");
  // 19 is not a multiple of 3, so no direct write follows the last deletion and the key ends up
  // missing.
  EXPECT_EQ(later::InFile(file_, "taken"), "missing");
  EXPECT_EQ(later::InFile(file_, "round"), "19");
}
