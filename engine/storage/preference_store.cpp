#include "engine/storage/preference_store.h"

#include <sqlite3.h>

#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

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

bool BindKey(sqlite3_stmt* statement, std::string_view key) {
  return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& path) : path_(path.string()) {
  if (!Open(path)) Close();
}

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::filesystem::path& path) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("Preference store: cannot open " + path_ + ": " +
               (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);

  // WAL with synchronous=FULL: each commit is on disk before the write returns, so neither a
  // killed process nor a power cut loses a value the game was told was saved.
  sqlite3_stmt* journal = Prepare("PRAGMA journal_mode=WAL");
  if (!journal) return false;
  rc = sqlite3_step(journal);
  std::string mode = rc == SQLITE_ROW && sqlite3_column_text(journal, 0)
                         ? reinterpret_cast<const char*>(sqlite3_column_text(journal, 0))
                         : std::string();
  sqlite3_finalize(journal);
  if (rc != SQLITE_ROW) {
    Log::Error("Preference store: cannot use " + path_ + ": " + sqlite3_errmsg(db_));
    return false;
  }
  if (mode != "wal") {
    // The rollback journal with synchronous=FULL is just as safe, only slower.
    Log::Warning("Preference store: write-ahead log unavailable for " + path_ + ", journal mode is " + mode);
  }

  const char* setup =
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  kind INTEGER NOT NULL,"
      "  value)";
  char* error = nullptr;
  if (sqlite3_exec(db_, setup, nullptr, nullptr, &error) != SQLITE_OK) {
    Log::Error("Preference store: cannot set up " + path_ + ": " + (error ? error : "unknown error"));
    sqlite3_free(error);
    return false;
  }

  upsert_ = Prepare(
      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  select_ = Prepare("SELECT kind, value FROM prefs WHERE key = ?1");
  delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAll_ = Prepare("DELETE FROM prefs");
  return upsert_ && select_ && delete_ && deleteAll_;
}

void PreferenceStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &select_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

sqlite3_stmt* PreferenceStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
    Log::Error("Preference store: cannot use " + path_ + ": " + sqlite3_errmsg(db_));
    sqlite3_finalize(statement);
    return nullptr;
  }
  return statement;
}

bool PreferenceStore::LogFailure(const char* what, std::string_view key) const {
  std::string message = std::string("Preference store: ") + what + " of \"" + std::string(key) + "\" failed";
  message += db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string(": store not open (") + path_ + ")";
  Log::Error(message);
  return false;
}

bool PreferenceStore::Write(sqlite3_stmt* statement, std::string_view key, const char* what) {
  ++writes_;
  ResetOnExit reset(statement);
  if (!BindKey(statement, key) || sqlite3_step(statement) != SQLITE_DONE) return LogFailure(what, key);
  return true;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  if (!db_) return LogFailure("saving", key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Int));
  sqlite3_bind_int64(upsert_, 3, value);
  return Write(upsert_, key, "saving");
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!db_) return LogFailure("saving", key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Float));
  // float -> double -> float is exact, so the value reads back bit for bit (NaN aside, which
  // SQLite stores as NULL and reads back as 0).
  sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
  return Write(upsert_, key, "saving");
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!db_) return LogFailure("saving", key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::String));
  sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return Write(upsert_, key, "saving");
}

bool PreferenceStore::Find(std::string_view key, Kind kind) const {
  if (!db_ || !BindKey(select_, key)) return false;
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) return sqlite3_column_int(select_, 0) == static_cast<int>(kind);
  if (rc != SQLITE_DONE) LogFailure("reading", key);
  return false;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  if (!db_) return defaultValue;
  ResetOnExit reset(select_);
  if (!Find(key, Kind::Int)) return defaultValue;
  return sqlite3_column_int(select_, 1);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  if (!db_) return defaultValue;
  ResetOnExit reset(select_);
  if (!Find(key, Kind::Float)) return defaultValue;
  return static_cast<float>(sqlite3_column_double(select_, 1));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!db_) return std::string(defaultValue);
  ResetOnExit reset(select_);
  if (!Find(key, Kind::String)) return std::string(defaultValue);
  const unsigned char* text = sqlite3_column_text(select_, 1);
  int size = sqlite3_column_bytes(select_, 1);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

bool PreferenceStore::HasKey(std::string_view key) const {
  if (!db_) return false;
  ResetOnExit reset(select_);
  if (!BindKey(select_, key)) return false;
  int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("reading", key);
  return rc == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  if (!db_) return LogFailure("deleting", key);
  return Write(delete_, key, "deleting");
}

bool PreferenceStore::DeleteAll() {
  if (!db_) return LogFailure("deleting", "every key");
  ++writes_;
  ResetOnExit reset(deleteAll_);
  if (sqlite3_step(deleteAll_) != SQLITE_DONE) return LogFailure("deleting", "every key");
  return true;
}

}  // namespace engine
