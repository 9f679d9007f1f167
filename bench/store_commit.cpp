// One stored value, written and on disk: a SetInt on the preference store (the commit in its main
// file, through a rollback journal, before the write returns), beside the same upsert on a bare
// SQLite connection with synchronous=FULL, with a rollback journal (the floor of the store's
// write) and with a write-ahead log and no checkpoint (one flush, but the progress left in the
// log, where damage to the log can take it back). The folder is under the system's temporary
// folder unless QRV_BENCH_DIR names another (a flush costs what the disk under it makes it cost).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/log.h"
#include "engine/storage/preference_store.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const char* name) {
  const char* base = std::getenv("QRV_BENCH_DIR");
  const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) /
                       (std::string("qrv_bench_") + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void BM_StoreSetInt(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const fs::path dir = FreshFolder("store");
  {
    engine::PreferenceStore prefs(dir / "prefs.sqlite");
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(prefs.SetInt("gold", ++value));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_BareUpsert(benchmark::State& state, const char* journalMode) {
  const fs::path dir = FreshFolder(journalMode);
  sqlite3* db = nullptr;
  sqlite3_open((dir / "prefs.sqlite").c_str(), &db);
  const std::string setUp = std::string("PRAGMA journal_mode=") + journalMode +
                            "; PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
  sqlite3_exec(db, setUp.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES('gold', 0, ?1) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_int(upsert, 1, ++value);
    benchmark::DoNotOptimize(sqlite3_step(upsert));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_BareUpsert, write_ahead_log, "WAL")->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_BareUpsert, rollback_journal, "DELETE")->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
