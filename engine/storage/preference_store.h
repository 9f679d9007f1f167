#pragma once
// Small typed key/value store for player data, kept in one SQLite file. Every write commits on its
// own, or with the others of its Transaction, so a process killed right after a Set* call returns
// true (or a Transaction ends) still finds the value on the next start, and never half a step.
// Commits go through a rollback journal straight into the file itself, so nothing stored depends
// on a log beside it.
//
// Responsible for: opening the file and checking it can be read; moving a damaged file aside
// (`<file>.corrupt-<time>`, with its -wal and -shm) and starting a fresh one; keeping every write
// that could not be stored (locked, read-only, disk full) and retrying it on a worker thread, so a
// locked file never stalls a frame; storing large values the caller can work out again on a
// writer thread of its own (StoreLater); telling its owner how things stand (Status). Not
// responsible for: what the values mean, or telling the player (the game watches Status). Built by
// the application from the persistent data folder; main thread only, except for its own workers.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/time/time_source.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  enum class Status {
    Ok,             // reads and writes reach the file
    WritesFailing,  // the file is read, but writes do not reach it yet; they are kept and retried
    Unavailable,    // nothing can be read or written this run; values live in memory only
  };

  // A value as the file holds it, whatever its kind: stored data need not be what the game wrote.
  struct RawValue {
    int kind = -1;  // 0 int, 1 float, 2 string as written by this store; anything else is foreign
    std::variant<std::monostate, long long, double, std::string> value;  // monostate: SQL NULL
    // A readable copy, for keeping what is about to be replaced.
    std::string Text() const;
  };

  // Opens or creates the file. A file that is not a readable store of ours (garbage, an empty
  // file, a damaged page, another program's tables, a folder, a link to nowhere, a journal beside
  // it that SQLite refuses) is moved aside and a fresh store is started. A link named like one of
  // its journal files is moved aside alone: the store is kept. A file that is locked by another
  // program, or a folder that cannot be used, gives an Unavailable store that leaves the file
  // alone. A file that can be read but not written (or sits in a folder that cannot be written)
  // is kept and read; its writes are retried.
  explicit PreferenceStore(const std::filesystem::path& path);
  // A store that never touches a file (Unavailable from the start); `why` is what Problem() says.
  static std::unique_ptr<PreferenceStore> InMemory(std::string why);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  Status GetStatus() const;
  // Why the store is not Ok (empty when it is).
  std::string Problem() const;
  // Where a damaged file was moved at opening; empty when nothing was moved.
  const std::filesystem::path& MovedAsideTo() const { return movedAside_; }
  // Writes kept in memory that have not reached the file yet.
  bool HasPendingWrites() const;
  // Tries the kept writes once now, on the calling thread; true when none is left.
  bool FlushPendingWrites();

  // One commit for several writes: from the first Transaction until the last one open ends, the
  // writes are gathered apart (reads answer from them, setters return false) and none reaches the
  // file; the end stores them all in one SQLite transaction, so a process killed at any moment
  // finds either all of them or none. When that commit fails they join the kept writes as one
  // whole and are retried like any other failed write (the retry stores every kept write in one
  // transaction too). Transactions nest: an inner one only adds to the outer one. Main thread only;
  // the owner of a step (a win, a reward, a purchase) opens one around every write the step makes.
  class Transaction {
   public:
    explicit Transaction(PreferenceStore& store) : store_(&store) { store_->BeginBatch(); }
    ~Transaction() {
      if (store_) store_->CommitBatch();
    }
    Transaction(Transaction&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction& operator=(Transaction&&) = delete;

   private:
    PreferenceStore* store_;
  };

  // Until ReleaseWrites, every write is gathered as in a Transaction. The application holds the
  // writes made while the game builds and shows its first frame: those are what the stored record
  // says already, or work out from it again, so a kill before the release loses nothing, and
  // start-up does not wait for a disk flush per value. A second hold before the release, or a
  // release without a hold, does nothing. Main thread only.
  void HoldWrites();
  // Stores what was held (unless a Transaction is still open, whose end then stores it).
  void ReleaseWrites();

  // Setters return whether the value reached the file. When it did not, the value is kept: every
  // getter answers with it, and it is retried until it is stored or the store closes.
  // A key holds one value of one type; setting it with another type replaces it.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  // Getters return the default when the key is missing or holds a value of another type (or an
  // integer outside the int range).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  std::optional<RawValue> GetRaw(std::string_view key) const;

  // Writes (a string, or nullopt to delete the key) stored in one commit of their own by the
  // store's writer thread, after every commit asked for before them (the open Transaction's
  // included), so that no frame waits for a large value to reach the disk. Reads answer with them
  // at once. A later direct write of one of their keys replaces it (one already being stored is
  // waited for), and a later StoreLater of a key replaces a value not yet taken up. Until their
  // commit lands a kill leaves their keys as they were: store this way only what the caller's own
  // commits let it work out again. On a store that is not Ok they are kept and retried like every
  // other write. Under a driven clock the writer stores them in the next Advance. Returns a ticket
  // for LaterStored.
  using LaterWrites = std::map<std::string, std::optional<std::string>, std::less<>>;
  std::uint64_t StoreLater(LaterWrites writes);
  // True once the writes of this ticket are in the file, or replaced there by newer ones.
  bool LaterStored(std::uint64_t ticket) const;

  bool HasKey(std::string_view key) const;
  // Every key that holds a value and starts with `prefix`, in byte order: one read of the file
  // where asking HasKey of each possible key would read it once per key.
  std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Counts the writes and deletions asked of this store (on the main thread), so a reader that
  // keeps a stored value in memory reads it again only after the store changed.
  std::uint64_t Writes() const { return writes_; }

 private:
  enum class Kind : int { Int = 0, Float = 1, String = 2 };
  // One kept write: a value, or (nullopt) a deletion.
  struct Pending {
    std::optional<RawValue> value;
    std::uint64_t seq = 0;
  };
  struct Batch {
    bool clearAll = false;
    std::map<std::string, Pending, std::less<>> writes;
    std::uint64_t upTo = 0;
    std::map<std::string, Pending, std::less<>> later;  // StoreLater inside the batch, by ticket
  };

  struct InMemoryTag {};
  PreferenceStore(InMemoryTag, std::string why);

  bool Open(const std::filesystem::path& path);
  // Moves links named like the store's journals aside; false when one cannot be moved.
  bool SetAsideLinkedJournals(const std::filesystem::path& path);
  // Makes a new store where none is and opens it.
  bool CreateAndOpen(const std::filesystem::path& path);
  bool OpenConnection(const std::filesystem::path& path, bool readOnly, bool immutable, std::string& error, int& code);
  bool MoveAside(const std::filesystem::path& path, const std::string& why);
  void Close();
  sqlite3_stmt* Prepare(const char* sql, std::string& error);

  void BeginBatch();
  void CommitBatch();
  // Moves the gathered writes into the kept ones, as one whole (the caller holds mutex_).
  void KeepBatch();

  // The write path shared by the setters: gathered in a batch, straight to the file when nothing
  // is kept, else kept.
  bool Store(std::string_view key, std::optional<RawValue> value);
  // Whether writes must wait with the kept ones (the caller holds mutex_).
  bool KeepOnly() const;
  // For a main-thread write about to reach the file: takes `writing` (on writeLock_) unless the
  // write will only be kept, re-taking `lock` (on mutex_) around it.
  void LockForWriting(std::unique_lock<std::mutex>& writing, std::unique_lock<std::mutex>& lock);
  bool WriteNow(std::string_view key, const std::optional<RawValue>& value, std::string& error);
  void Keep(std::string key, std::optional<RawValue> value);
  void KeepClearAll();
  // A kept write for the key, if any (the caller holds mutex_). Sets `shadowed` when a kept
  // DeleteAll hides what the file holds.
  const Pending* FindKept(std::string_view key, bool& shadowed) const;
  std::optional<RawValue> ReadFile(std::string_view key) const;
  // Writes the batch in one transaction on `db`; true when it committed.
  static bool ApplyBatch(sqlite3* db, const Batch& batch, std::string& error);
  // A worker's write of the batch on its own connection, opened when there is none (waiting this
  // long for a lock) and closed again after a failure, since what failed (permissions, space, a
  // lock) may have changed.
  bool ApplyOnOwn(sqlite3*& own, int waitMs, const Batch& batch, std::string& error) const;
  Batch TakeSnapshot() const;
  void Forget(const Batch& batch);
  void StartRetrying();
  void RetryLoop();
  // StoreLater's part once its commit is no longer waited for (the caller holds mutex_).
  void QueueLater(std::map<std::string, Pending, std::less<>> writes);
  // A store in trouble: later writes wait their turn with the kept ones instead (mutex_ held).
  void KeepLater(std::map<std::string, Pending, std::less<>>& writes);
  // A direct write or deletion of the key replaces its value waiting for the writer (mutex_ held).
  void DropLater(std::string_view key);
  void LaterLoop();
  // Stores what waits for the writer in one commit; false when the file did not take it.
  bool StoreLaterRound(std::unique_lock<std::mutex>& lock, sqlite3*& own);
  void ReportRecovered() const;

  std::string path_;
  std::uint64_t writes_ = 0;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool readOnly_ = false;
  bool holding_ = false;
  // The open batch (main thread only): how deep, and what it gathered.
  int batchDepth_ = 0;
  Batch batch_;

  // Everything below is shared with the retry worker and guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  TimeSource::Pause retryPause_{mutex_, wake_};  // the worker's second between retries
  Status status_ = Status::Ok;
  std::string problem_;
  bool clearAll_ = false;
  std::uint64_t clearSeq_ = 0;
  std::map<std::string, Pending, std::less<>> kept_;
  std::uint64_t seq_ = 0;
  bool stopping_ = false;
  mutable bool recovered_ = false;  // the worker stored everything; the main thread logs it
  std::thread worker_;
  // The writer thread's share: the writes waiting for it (seq is their ticket) and the highest
  // ticket it has stored.
  std::map<std::string, Pending, std::less<>> later_;
  std::uint64_t laterStored_ = 0;
  std::condition_variable laterWake_;
  TimeSource::Pause laterPause_{mutex_, laterWake_};
  std::thread writer_;
  std::uint64_t laterTickets_ = 0;  // main thread only

  // Held by whichever thread writes the file (main, retry worker, writer), so that the main
  // thread's commits wait for the writer's exactly instead of failing on its lock. Taken before
  // mutex_.
  mutable std::mutex writeLock_;
};

}  // namespace engine
