#pragma once
// Small typed key/value store for player data, kept in one SQLite file. Every write commits on its
// own, so a process killed right after a Set* call returns still finds the value on the next start.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  // Opens or creates the file. When that fails (missing folder, not a database, ...) the failure
  // is logged and the store acts as an empty one whose writes fail; the file is left untouched.
  explicit PreferenceStore(const std::filesystem::path& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool IsOpen() const { return db_ != nullptr; }

  // Setters return whether the value was stored. A key holds one value of one type; setting it
  // with another type replaces it.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  // Getters return the default when the key is missing or holds a value of another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Counts the writes and deletions made through this store, so a reader that keeps a stored value
  // in memory reads it again only after the store changed.
  std::uint64_t Writes() const { return writes_; }

 private:
  enum class Kind : int { Int = 0, Float = 1, String = 2 };

  bool Open(const std::filesystem::path& path);
  void Close();
  sqlite3_stmt* Prepare(const char* sql);
  // Runs a write statement whose value (if any) is already bound at parameter 3.
  bool Write(sqlite3_stmt* statement, std::string_view key, const char* what);
  // Steps the read statement for key; true when a row of the given kind was found.
  bool Find(std::string_view key, Kind kind) const;
  // Logs a failed read or write; always returns false.
  bool LogFailure(const char* what, std::string_view key) const;

  std::string path_;
  std::uint64_t writes_ = 0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
