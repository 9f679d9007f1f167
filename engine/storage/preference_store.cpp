#include "engine/storage/preference_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// How long opening waits for a lock held by another program, and how long a read does. Writes
// on the main thread never wait: a locked file makes them kept and retried instead.
constexpr int kOpenWaitMs = 500;
constexpr int kReadWaitMs = 250;
constexpr int kRetryWaitMs = 2000;  // the worker may wait, it holds up no frame
constexpr auto kRetryEvery = std::chrono::seconds(1);
// The writer of later writes waits this long for a reader to let go of the file: long enough for
// a read of ours, short, since the main thread's next commit may be waiting for it.
constexpr int kLaterWaitMs = 100;
constexpr auto kLaterRound = std::chrono::milliseconds(1);  // under a driven clock: every Advance

// Leaves a statement ready for its next use whichever way the caller returns.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// Finalises a statement prepared for one use.
struct Finalize {
  sqlite3_stmt* statement = nullptr;
  ~Finalize() { sqlite3_finalize(statement); }
};

bool BindKey(sqlite3_stmt* statement, std::string_view key) {
  return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

bool IsLockCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool Writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

std::string ErrorText(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

// Binds a kept value as the kind and value of the upsert (parameters 2 and 3).
void BindValue(sqlite3_stmt* statement, const PreferenceStore::RawValue& raw) {
  sqlite3_bind_int(statement, 2, raw.kind);
  if (const auto* i = std::get_if<long long>(&raw.value)) {
    sqlite3_bind_int64(statement, 3, *i);
  } else if (const auto* d = std::get_if<double>(&raw.value)) {
    sqlite3_bind_double(statement, 3, *d);
  } else if (const auto* s = std::get_if<std::string>(&raw.value)) {
    sqlite3_bind_text(statement, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_null(statement, 3);
  }
}

constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";

// The path as a file: URI (the characters a URI gives a meaning to escaped).
std::string UriPath(const fs::path& path) {
  std::string out;
  for (const char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789abcdef";
      out += '%';
      out += hex[(c >> 4) & 0xf];
      out += hex[c & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// True when the file holds no tables or exactly our one table with its three columns.
bool IsOurSchema(sqlite3* db, std::string& why) {
  std::set<std::string> tables;
  {
    Finalize list;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &list.statement, nullptr) !=
        SQLITE_OK) {
      why = sqlite3_errmsg(db);
      return false;
    }
    while (sqlite3_step(list.statement) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(list.statement, 0);
      tables.insert(name ? reinterpret_cast<const char*>(name) : "");
    }
  }
  if (tables.empty()) return true;
  if (tables != std::set<std::string>{"prefs"}) {
    why = "it holds another program's tables";
    return false;
  }
  std::vector<std::string> columns;
  Finalize info;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info.statement, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  while (sqlite3_step(info.statement) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(info.statement, 1);
    columns.push_back(name ? reinterpret_cast<const char*>(name) : "");
  }
  if (columns != std::vector<std::string>{"key", "kind", "value"}) {
    why = "its table has other columns";
    return false;
  }
  return true;
}

}  // namespace

std::string PreferenceStore::RawValue::Text() const {
  if (const auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return std::to_string(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return "NULL";
}

PreferenceStore::PreferenceStore(const fs::path& path) : path_(path.string()) {
  if (!Open(path)) {
    Close();
    std::lock_guard lock(mutex_);
    status_ = Status::Unavailable;
  }
}

PreferenceStore::PreferenceStore(InMemoryTag, std::string why) {
  status_ = Status::Unavailable;
  problem_ = std::move(why);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory(std::string why) {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(InMemoryTag{}, std::move(why)));
}

PreferenceStore::~PreferenceStore() {
  if (batchDepth_ > 0) {
    // A batch still open (the game ends inside a step): what it gathered is stored below with
    // the kept writes.
    std::lock_guard lock(mutex_);
    KeepBatch();
    batchDepth_ = 0;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The writer stores what waits for it first; what it cannot store joins the kept writes.
  laterWake_.notify_all();
  if (writer_.joinable()) writer_.join();
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (db_ && !FlushPendingWrites()) {
    std::string message;
    {
      std::lock_guard lock(mutex_);
      message = "Preference store: " + std::to_string(kept_.size() + (clearAll_ ? 1 : 0)) +
                " change(s) could not be saved to " + path_ + " and are lost: " + problem_;
    }
    Log::Error(message);
  }
  Close();
}

bool PreferenceStore::Open(const fs::path& path) {
  std::error_code ec;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) {
    problem_ = "the data folder " + folder.string() + " does not exist";
    Log::Error("Preference store: cannot open " + path_ + ": " + problem_ + "; progress is kept for this run only");
    return false;
  }
  const bool folderWritable = Writable(folder);
  if (!SetAsideLinkedJournals(path)) return false;
  const fs::file_status entry = fs::symlink_status(path, ec);
  bool exists = fs::exists(entry);
  if (exists) {
    const fs::file_status target = fs::status(path, ec);
    const char* damage = nullptr;
    if (fs::is_symlink(entry) && !fs::exists(target)) damage = "is a link to nothing";
    if (fs::is_directory(target)) damage = "is a folder";
    // Never one of ours: a new store is renamed into place only once its table is in it.
    if (fs::is_regular_file(target) && fs::file_size(path, ec) == 0 && !ec) damage = "is empty";
    if (damage) {
      if (!MoveAside(path, damage)) return false;
      exists = false;
    }
  } else if (!folderWritable) {
    problem_ = "the data folder " + folder.string() + " cannot be written";
    Log::Error("Preference store: cannot create " + path_ + ": " + problem_ + "; progress is kept for this run only");
    return false;
  }

  std::string error;
  int code = SQLITE_OK;
  if (!exists) return CreateAndOpen(path);
  const bool readOnly = !Writable(path) || !folderWritable;
  if (OpenConnection(path, readOnly, false, error, code)) return true;
  Close();
  // A store last written with a write-ahead log cannot be read without a -shm file beside it,
  // which a folder that cannot be written does not let SQLite make. With no log left, everything
  // it holds is in the main file, and the file can be read as it stands.
  fs::path wal = path;
  wal += "-wal";
  if (readOnly && !IsLockCode(code) && !fs::exists(fs::symlink_status(wal, ec))) {
    if (OpenConnection(path, readOnly, true, error, code)) return true;
    Close();
  }
  if (IsLockCode(code)) {
    problem_ = "it is in use by another program";
    Log::Error("Preference store: cannot read " + path_ + ": " + problem_ + " (" + error +
               "); it is left alone and progress is kept for this run only");
    return false;
  }
  if (!folderWritable) {
    problem_ = "it cannot be read (" + error + ") and its folder cannot be written";
    Log::Error("Preference store: " + path_ + ": " + problem_ + "; progress is kept for this run only");
    return false;
  }
  if (!MoveAside(path, "cannot be read (" + error + ")")) return false;
  return CreateAndOpen(path);
}

bool PreferenceStore::SetAsideLinkedJournals(const fs::path& path) {
  // SQLite follows a link where it keeps its journals: it would refuse a healthy store over a link
  // to nothing, or write its journal wherever the link points. No journal of ours is ever a link.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path journal = path;
    journal += suffix;
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(journal, ec))) continue;
    const fs::path target = Files::AsideName(journal);
    if (::rename(journal.c_str(), target.c_str()) != 0) {
      problem_ = journal.filename().string() + " is a link and cannot be moved aside (" +
                 std::error_code(errno, std::generic_category()).message() + ")";
      Log::Error("Preference store: " + path_ + ": " + problem_ + "; it is left alone and progress is kept for " +
                 "this run only");
      return false;
    }
    Log::Warning("Preference store: " + journal.string() + " is a link; it was moved to " + target.string());
  }
  return true;
}

bool PreferenceStore::CreateAndOpen(const fs::path& path) {
  // Made under a temporary name and renamed into place once its table is in it, so that a kill
  // while it is made never leaves an empty file where the store belongs. A new file holds nothing
  // to lose yet: it is set up without waiting for the disk (every commit after it syncs it).
  Files::RemoveStaleTemporaries(path);
  fs::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid()) + "-new";
  std::string error;
  int code = SQLITE_OK;
  {
    sqlite3* fresh = nullptr;
    code = sqlite3_open_v2(temp.c_str(), &fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
    if (code == SQLITE_OK) {
      char* message = nullptr;
      const std::string setUp = std::string("PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; ") + kSchemaSql;
      code = sqlite3_exec(fresh, setUp.c_str(), nullptr, nullptr, &message);
      if (code != SQLITE_OK) error = message ? message : ErrorText(fresh, code);
      sqlite3_free(message);
    } else {
      error = ErrorText(fresh, code);
    }
    sqlite3_close(fresh);
  }
  if (code == SQLITE_OK && ::rename(temp.c_str(), path.c_str()) != 0) {
    code = SQLITE_CANTOPEN;
    error = std::error_code(errno, std::generic_category()).message();
  }
  if (code == SQLITE_OK && OpenConnection(path, false, false, error, code)) return true;
  Close();
  std::error_code ec;
  fs::remove(temp, ec);
  problem_ = "a new store cannot be made (" + error + ")";
  Log::Error("Preference store: " + path_ + ": " + problem_ + "; progress is kept for this run only");
  return false;
}

bool PreferenceStore::OpenConnection(const fs::path& path, bool readOnly, bool immutable, std::string& error,
                                     int& code) {
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  // Immutable: no lock and no -shm file, for a read-only file in a folder that cannot be written.
  const std::string name = immutable ? "file:" + UriPath(path) + "?immutable=1" : path.string();
  code = sqlite3_open_v2(name.c_str(), &db_, flags | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
  if (code != SQLITE_OK) {
    error = ErrorText(db_, code);
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  const auto exec = [&](const char* sql) {
    char* message = nullptr;
    code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) error = message ? message : ErrorText(db_, code);
    sqlite3_free(message);
    return code == SQLITE_OK;
  };

  // A pragma's answer (its first column, as text); false, with the error, when it cannot be run.
  const auto pragma = [&](const char* sql, std::string& answer) {
    Finalize statement;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement.statement, nullptr) != SQLITE_OK) {
      code = sqlite3_extended_errcode(db_);
      error = sqlite3_errmsg(db_);
      return false;
    }
    code = sqlite3_step(statement.statement);
    if (code != SQLITE_ROW) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    const unsigned char* text = sqlite3_column_text(statement.statement, 0);
    answer = text ? reinterpret_cast<const char*>(text) : "";
    return true;
  };

  // Checked before anything is changed: a damaged page, a file that is no database, or another
  // program's database shows here and is moved aside exactly as it was.
  std::string verdict;
  if (!pragma("PRAGMA quick_check", verdict)) return false;
  if (verdict != "ok") {
    code = SQLITE_CORRUPT;
    error = verdict.empty() ? "the integrity check failed" : verdict;
    return false;
  }
  if (!IsOurSchema(db_, error)) {
    code = SQLITE_ERROR;
    return false;
  }
  if (!readOnly) {
    // The rollback journal with synchronous=FULL: each commit is in the main file, on disk, before
    // the write returns, so neither a kill nor a power cut loses a value the game was told was
    // saved, and no log beside the file holds progress that damage to it could take back. A store
    // kept with a write-ahead log by an older game has its log checkpointed into the file here.
    std::string mode;
    if (!pragma("PRAGMA journal_mode=DELETE", mode)) return false;
    if (mode == "wal") {
      Log::Warning("Preference store: " + path_ + " keeps its write-ahead log; it is checkpointed after every commit");
      sqlite3_wal_autocheckpoint(db_, 1);
    }
  }
  // A file with no table yet (made by someone else) gets ours.
  if (!readOnly && !exec((std::string(kSchemaSql) + "PRAGMA synchronous=FULL;").c_str())) return false;
  upsert_ = Prepare(kUpsertSql, error);
  select_ = Prepare(kSelectSql, error);
  delete_ = Prepare(kDeleteSql, error);
  deleteAll_ = Prepare(kDeleteAllSql, error);
  if (!upsert_ || !select_ || !delete_ || !deleteAll_) {
    code = sqlite3_extended_errcode(db_);
    if (code == SQLITE_OK) code = SQLITE_ERROR;
    // A read-only file that never had our table is simply empty.
    if (readOnly && !select_) error = "it holds no preferences table";
    return false;
  }
  sqlite3_busy_timeout(db_, 0);
  if (readOnly) {
    readOnly_ = true;
    {
      std::lock_guard lock(mutex_);
      status_ = Status::WritesFailing;
      problem_ = "the file cannot be written";
    }
    Log::Error("Preference store: " + path_ + " can be read but not written; changes are kept and retried");
  }
  return true;
}

bool PreferenceStore::MoveAside(const fs::path& path, const std::string& why) {
  Close();
  const fs::path target = Files::AsideName(path);
  std::error_code ec;
  if (::rename(path.c_str(), target.c_str()) != 0 && fs::exists(fs::symlink_status(path, ec))) {
    problem_ =
        "it " + why + " and cannot be moved aside (" + std::error_code(errno, std::generic_category()).message() + ")";
    Log::Error("Preference store: " + path_ + ": " + problem_ + "; progress is kept for this run only");
    return false;
  }
  // The journal files belong to the moved store; a fresh one must not pick them up.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path from = path, to = target;
    from += suffix;
    to += suffix;
    if (fs::exists(fs::symlink_status(from, ec))) ::rename(from.c_str(), to.c_str());
  }
  movedAside_ = target;
  Log::Error("Preference store: " + path_ + " " + why + "; it was moved to " + target.string() +
             " and a new store was started");
  return true;
}

void PreferenceStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &select_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

sqlite3_stmt* PreferenceStore::Prepare(const char* sql, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return nullptr;
  }
  return statement;
}

PreferenceStore::Status PreferenceStore::GetStatus() const {
  ReportRecovered();
  std::lock_guard lock(mutex_);
  return status_;
}

std::string PreferenceStore::Problem() const {
  std::lock_guard lock(mutex_);
  return status_ == Status::Ok ? std::string() : problem_;
}

bool PreferenceStore::HasPendingWrites() const {
  std::lock_guard lock(mutex_);
  return clearAll_ || !kept_.empty();
}

void PreferenceStore::ReportRecovered() const {
  {
    // Logged outside the lock: a log handler may well read the store.
    std::lock_guard lock(mutex_);
    if (!recovered_) return;
    recovered_ = false;
  }
  Log::Info("Preference store: the kept changes are saved to " + path_ + " now");
}

// --- writes

bool PreferenceStore::WriteNow(std::string_view key, const std::optional<RawValue>& value, std::string& error) {
  sqlite3_stmt* statement = value ? upsert_ : delete_;
  ResetOnExit reset(statement);
  if (!BindKey(statement, key)) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  if (value) BindValue(statement, *value);
  if (sqlite3_step(statement) != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void PreferenceStore::Keep(std::string key, std::optional<RawValue> value) {
  kept_.insert_or_assign(std::move(key), Pending{std::move(value), ++seq_});
}

void PreferenceStore::KeepClearAll() {
  kept_.clear();
  clearAll_ = true;
  clearSeq_ = ++seq_;
}

bool PreferenceStore::KeepOnly() const {
  return !db_ || status_ == Status::Unavailable || clearAll_ || !kept_.empty();
}

void PreferenceStore::LockForWriting(std::unique_lock<std::mutex>& writing, std::unique_lock<std::mutex>& lock) {
  if (KeepOnly()) return;
  lock.unlock();
  writing.lock();
  lock.lock();
}

void PreferenceStore::DropLater(std::string_view key) {
  if (auto found = later_.find(key); found != later_.end()) later_.erase(found);
}

bool PreferenceStore::Store(std::string_view key, std::optional<RawValue> value) {
  ++writes_;
  if (batchDepth_ > 0) {
    if (auto later = batch_.later.find(key); later != batch_.later.end()) batch_.later.erase(later);
    batch_.writes.insert_or_assign(std::string(key), Pending{std::move(value), 0});
    return false;
  }
  std::unique_lock writing(writeLock_, std::defer_lock);
  std::unique_lock lock(mutex_);
  DropLater(key);
  LockForWriting(writing, lock);
  const bool keepOnly = KeepOnly();
  std::string error;
  if (!keepOnly && WriteNow(key, value, error)) return true;
  Keep(std::string(key), std::move(value));
  if (keepOnly) return false;
  status_ = Status::WritesFailing;
  problem_ = error;
  lock.unlock();
  Log::Error("Preference store: saving \"" + std::string(key) + "\" to " + path_ + " failed: " + error +
             "; changes are kept and retried");
  StartRetrying();
  return false;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  return Store(key, RawValue{static_cast<int>(Kind::Int), static_cast<long long>(value)});
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  // float -> double -> float is exact, so the value reads back bit for bit (NaN aside, which
  // SQLite stores as NULL and reads back as 0).
  return Store(key, RawValue{static_cast<int>(Kind::Float), static_cast<double>(value)});
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Store(key, RawValue{static_cast<int>(Kind::String), std::string(value)});
}

bool PreferenceStore::DeleteKey(std::string_view key) { return Store(key, std::nullopt); }

bool PreferenceStore::DeleteAll() {
  ++writes_;
  if (batchDepth_ > 0) {
    batch_.writes.clear();
    batch_.later.clear();
    batch_.clearAll = true;
    return false;
  }
  std::unique_lock writing(writeLock_, std::defer_lock);
  std::unique_lock lock(mutex_);
  later_.clear();
  LockForWriting(writing, lock);
  const bool keepOnly = KeepOnly();
  if (!keepOnly) {
    ResetOnExit reset(deleteAll_);
    if (sqlite3_step(deleteAll_) == SQLITE_DONE) return true;
  }
  KeepClearAll();
  if (keepOnly) return false;
  status_ = Status::WritesFailing;
  problem_ = sqlite3_errmsg(db_);
  const std::string error = problem_;
  lock.unlock();
  Log::Error("Preference store: deleting every key of " + path_ + " failed: " + error + "; it is retried");
  StartRetrying();
  return false;
}

// --- reads

const PreferenceStore::Pending* PreferenceStore::FindKept(std::string_view key, bool& shadowed) const {
  shadowed = clearAll_;
  auto found = kept_.find(key);
  return found == kept_.end() ? nullptr : &found->second;
}

std::optional<PreferenceStore::RawValue> PreferenceStore::ReadFile(std::string_view key) const {
  if (!db_) return std::nullopt;
  ResetOnExit reset(select_);
  if (!BindKey(select_, key)) return std::nullopt;
  sqlite3_busy_timeout(db_, kReadWaitMs);
  const int rc = sqlite3_step(select_);
  sqlite3_busy_timeout(db_, 0);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Log::Error("Preference store: reading \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db_));
    return std::nullopt;
  }
  RawValue raw;
  raw.kind = sqlite3_column_int(select_, 0);
  switch (sqlite3_column_type(select_, 1)) {
    case SQLITE_INTEGER: raw.value = static_cast<long long>(sqlite3_column_int64(select_, 1)); break;
    case SQLITE_FLOAT: raw.value = sqlite3_column_double(select_, 1); break;
    case SQLITE_NULL: break;
    default: {
      const unsigned char* text = sqlite3_column_text(select_, 1);
      const int size = sqlite3_column_bytes(select_, 1);
      raw.value = text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
    }
  }
  return raw;
}

std::optional<PreferenceStore::RawValue> PreferenceStore::GetRaw(std::string_view key) const {
  if (batchDepth_ > 0) {
    if (auto found = batch_.later.find(key); found != batch_.later.end()) return found->second.value;
    if (auto found = batch_.writes.find(key); found != batch_.writes.end()) return found->second.value;
    if (batch_.clearAll) return std::nullopt;
  }
  {
    std::lock_guard lock(mutex_);
    bool shadowed = false;
    if (const Pending* kept = FindKept(key, shadowed)) return kept->value;
    if (shadowed) return std::nullopt;
    if (auto later = later_.find(key); later != later_.end()) return later->second.value;
  }
  return ReadFile(key);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto raw = GetRaw(key);
  if (!raw || raw->kind != static_cast<int>(Kind::Int)) return defaultValue;
  const auto* value = std::get_if<long long>(&raw->value);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(*value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto raw = GetRaw(key);
  if (!raw || raw->kind != static_cast<int>(Kind::Float)) return defaultValue;
  if (const auto* value = std::get_if<double>(&raw->value)) return static_cast<float>(*value);
  if (std::holds_alternative<std::monostate>(raw->value)) return 0.0f;  // a stored NaN
  if (const auto* value = std::get_if<long long>(&raw->value)) return static_cast<float>(*value);
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto raw = GetRaw(key);
  if (!raw || raw->kind != static_cast<int>(Kind::String)) return std::string(defaultValue);
  if (const auto* value = std::get_if<std::string>(&raw->value)) return *value;
  if (std::holds_alternative<std::monostate>(raw->value)) return std::string();
  return raw->Text();
}

bool PreferenceStore::HasKey(std::string_view key) const { return GetRaw(key).has_value(); }

std::vector<std::string> PreferenceStore::KeysStartingWith(std::string_view prefix) const {
  // Layered as GetRaw reads: the open batch over the kept writes over the file. The kept writes
  // are copied before the file is read, so one the worker stores meanwhile is counted either way.
  using Writes = std::map<std::string, Pending, std::less<>>;
  // Calls `visit` for each write under the prefix, in key order.
  const auto under = [&](const Writes& writes, auto&& visit) {
    for (auto at = writes.lower_bound(prefix); at != writes.end() && at->first.starts_with(prefix); ++at)
      visit(at->first, at->second);
  };
  const bool batchClears = batchDepth_ > 0 && batch_.clearAll;
  Writes kept;
  bool keptClears = false;
  {
    std::lock_guard lock(mutex_);
    keptClears = clearAll_;
    under(kept_, [&](const std::string& key, const Pending& pending) { kept.emplace(key, pending); });
  }
  std::set<std::string, std::less<>> keys;
  if (db_ && !batchClears && !keptClears) {
    sqlite3_stmt* range = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key", -1, &range, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(range, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_STATIC);
      sqlite3_busy_timeout(db_, kReadWaitMs);
      while (sqlite3_step(range) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(range, 0));
        const std::string_view key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(range, 0)));
        if (!key.starts_with(prefix)) break;  // in key order: every later key is past the prefix too
        keys.emplace(key);
      }
      sqlite3_busy_timeout(db_, 0);
    }
    sqlite3_finalize(range);
  }
  const auto apply = [&](const Writes& writes) {
    under(writes, [&](const std::string& key, const Pending& pending) {
      if (pending.value)
        keys.insert(key);
      else
        keys.erase(key);
    });
  };
  if (!batchClears) apply(kept);
  if (batchDepth_ > 0) apply(batch_.writes);
  return {keys.begin(), keys.end()};
}

// --- retrying

bool PreferenceStore::ApplyBatch(sqlite3* db, const Batch& batch, std::string& error) {
  const auto fail = [&] {
    error = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  if (batch.clearAll && sqlite3_exec(db, kDeleteAllSql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  Finalize upsert, erase;
  if (sqlite3_prepare_v2(db, kUpsertSql, -1, &upsert.statement, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, kDeleteSql, -1, &erase.statement, nullptr) != SQLITE_OK)
    return fail();
  for (const auto& [key, pending] : batch.writes) {
    sqlite3_stmt* statement = pending.value ? upsert.statement : erase.statement;
    ResetOnExit reset(statement);
    BindKey(statement, key);
    if (pending.value) BindValue(statement, *pending.value);
    if (sqlite3_step(statement) != SQLITE_DONE) return fail();
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return true;
}

bool PreferenceStore::ApplyOnOwn(sqlite3*& own, int waitMs, const Batch& batch, std::string& error) const {
  if (!own) {
    if (sqlite3_open_v2(path_.c_str(), &own, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(own, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(own, waitMs);
    } else {
      error = ErrorText(own, sqlite3_errcode(own));
      sqlite3_close(own);
      own = nullptr;
      return false;
    }
  }
  if (ApplyBatch(own, batch, error)) return true;
  sqlite3_close(own);
  own = nullptr;
  return false;
}

PreferenceStore::Batch PreferenceStore::TakeSnapshot() const {
  return Batch{clearAll_, kept_, seq_, {}};
}

void PreferenceStore::Forget(const Batch& batch) {
  if (clearAll_ && clearSeq_ <= batch.upTo) clearAll_ = false;
  std::erase_if(kept_, [&](const auto& entry) { return entry.second.seq <= batch.upTo; });
  if (kept_.empty() && !clearAll_ && status_ == Status::WritesFailing) {
    status_ = Status::Ok;
    problem_.clear();
    recovered_ = true;
  }
}

bool PreferenceStore::FlushPendingWrites() {
  Batch batch;
  std::lock_guard writing(writeLock_);
  {
    std::lock_guard lock(mutex_);
    if (!clearAll_ && kept_.empty()) return true;
    if (!db_ || status_ == Status::Unavailable) return false;
    batch = TakeSnapshot();
  }
  std::string error;
  bool stored = false;
  if (readOnly_) {
    // The main connection was opened read-only; the file may be writable by now.
    sqlite3* writer = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(writer, kReadWaitMs);
      stored = ApplyBatch(writer, batch, error);
    }
    sqlite3_close(writer);
  } else {
    sqlite3_busy_timeout(db_, kReadWaitMs);
    stored = ApplyBatch(db_, batch, error);
    sqlite3_busy_timeout(db_, 0);
  }
  std::lock_guard lock(mutex_);
  if (stored) Forget(batch);
  else if (!error.empty()) problem_ = error;
  return !clearAll_ && kept_.empty();
}

void PreferenceStore::HoldWrites() {
  if (holding_) return;
  holding_ = true;
  BeginBatch();
}

void PreferenceStore::ReleaseWrites() {
  if (!holding_) return;
  holding_ = false;
  CommitBatch();
}

void PreferenceStore::BeginBatch() { ++batchDepth_; }

void PreferenceStore::KeepBatch() {
  if (batch_.clearAll) KeepClearAll();
  for (auto& [key, pending] : batch_.writes) Keep(key, std::move(pending.value));
  for (auto& [key, pending] : batch_.later) Keep(key, std::move(pending.value));
  batch_ = Batch{};
}

void PreferenceStore::CommitBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (!batch_.clearAll && batch_.writes.empty() && batch_.later.empty()) return;
  std::unique_lock writing(writeLock_, std::defer_lock);
  std::unique_lock lock(mutex_);
  if (batch_.clearAll) later_.clear();
  for (const auto& [key, pending] : batch_.writes) DropLater(key);
  LockForWriting(writing, lock);
  // Behind kept writes it waits its turn with them: the file must never hold a later step
  // without an earlier one.
  const bool keepOnly = KeepOnly();
  std::string error;
  const bool nothingNow = !batch_.clearAll && batch_.writes.empty();
  if (!keepOnly && (nothingNow || ApplyBatch(db_, batch_, error))) {
    auto later = std::move(batch_.later);
    batch_ = Batch{};
    if (status_ == Status::Ok) {
      QueueLater(std::move(later));
      return;
    }
    KeepLater(later);
    lock.unlock();
    StartRetrying();
    return;
  }
  KeepBatch();
  if (keepOnly) return;
  status_ = Status::WritesFailing;
  problem_ = error;
  lock.unlock();
  Log::Error("Preference store: saving to " + path_ + " failed: " + error + "; changes are kept and retried");
  StartRetrying();
}

void PreferenceStore::StartRetrying() {
  if (worker_.joinable() || !db_) return;
  retryPause_.Arm();
  worker_ = std::thread(&PreferenceStore::RetryLoop, this);
}

std::uint64_t PreferenceStore::StoreLater(LaterWrites writes) {
  ++writes_;
  const std::uint64_t ticket = ++laterTickets_;
  std::map<std::string, Pending, std::less<>> pending;
  for (auto& [key, text] : writes) {
    std::optional<RawValue> value;
    if (text) value = RawValue{static_cast<int>(Kind::String), std::move(*text)};
    pending.emplace(key, Pending{std::move(value), ticket});
  }
  if (batchDepth_ > 0) {
    // Stored after the batch's own writes, which stay: a write of the same key in it lands first.
    for (auto& [key, value] : pending) batch_.later.insert_or_assign(key, std::move(value));
    return ticket;
  }
  std::unique_lock lock(mutex_);
  if (!KeepOnly() && status_ == Status::Ok) {
    QueueLater(std::move(pending));
    return ticket;
  }
  KeepLater(pending);
  lock.unlock();
  StartRetrying();
  return ticket;
}

bool PreferenceStore::LaterStored(std::uint64_t ticket) const {
  std::lock_guard lock(mutex_);
  return laterStored_ >= ticket;
}

void PreferenceStore::KeepLater(std::map<std::string, Pending, std::less<>>& writes) {
  for (auto& [key, value] : writes) {
    DropLater(key);
    Keep(key, std::move(value.value));
  }
  writes.clear();
}

void PreferenceStore::QueueLater(std::map<std::string, Pending, std::less<>> writes) {
  if (writes.empty()) return;
  for (auto& [key, value] : writes) later_.insert_or_assign(key, std::move(value));
  if (!writer_.joinable()) {
    laterPause_.Arm();
    writer_ = std::thread(&PreferenceStore::LaterLoop, this);
  }
  laterWake_.notify_all();
}

void PreferenceStore::LaterLoop() {
  // Its own connection, kept open while it works.
  sqlite3* own = nullptr;
  bool failed = false;
  std::unique_lock lock(mutex_);
  while (true) {
    // After a failure it tries again a second later.
    bool stop = false;
    if (TimeSource::Driven()) {
      const auto period = failed ? std::chrono::duration_cast<std::chrono::milliseconds>(kRetryEvery) : kLaterRound;
      stop = laterPause_.Wait(lock, period, [this] { return stopping_; });
    } else {
      // Woken by work, or every second anyway (to see whether a driven clock has started).
      laterWake_.wait_for(lock, kRetryEvery, [this, failed] { return stopping_ || (!failed && !later_.empty()); });
      stop = stopping_;
    }
    if (!later_.empty()) failed = !StoreLaterRound(lock, own);
    if (stop) break;
  }
  // The store closes: what the file did not take goes with the kept writes, which the close tries
  // once more.
  KeepLater(later_);
  lock.unlock();
  if (own) sqlite3_close(own);
}

bool PreferenceStore::StoreLaterRound(std::unique_lock<std::mutex>& lock, sqlite3*& own) {
  lock.unlock();
  std::unique_lock writing(writeLock_);
  lock.lock();
  Batch batch;
  batch.writes = later_;  // a copy: they are read back from later_ until they are stored
  for (const auto& [key, pending] : batch.writes) batch.upTo = std::max(batch.upTo, pending.seq);
  if (batch.writes.empty()) return true;
  lock.unlock();
  std::string error;
  const bool stored = ApplyOnOwn(own, kLaterWaitMs, batch, error);
  lock.lock();
  if (stored) {
    std::erase_if(later_, [&](const auto& entry) { return entry.second.seq <= batch.upTo; });
    laterStored_ = std::max(laterStored_, batch.upTo);
    return true;
  }
  // Logged without the lock held, which a log handler may need.
  lock.unlock();
  Log::Error("Preference store: a later write to " + path_ + " failed: " + error + "; it is retried");
  lock.lock();
  return false;
}

void PreferenceStore::RetryLoop() {
  // Its own connection: SQLite connections are not shared between threads here. It is opened
  // again after every failure, since what failed (permissions, space, a lock) may have changed.
  sqlite3* own = nullptr;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (retryPause_.Wait(lock, kRetryEvery, [this] { return stopping_; })) break;
    if (!clearAll_ && kept_.empty()) continue;
    const Batch batch = TakeSnapshot();
    lock.unlock();
    std::unique_lock writing(writeLock_);
    std::string error;
    // Under a driven clock the try is part of a frame: it takes the file as it finds it.
    const bool stored = ApplyOnOwn(own, TimeSource::Driven() ? 0 : kRetryWaitMs, batch, error);
    lock.lock();
    writing.unlock();
    if (stored) Forget(batch);
  }
  lock.unlock();
  if (own) sqlite3_close(own);
}

}  // namespace engine
