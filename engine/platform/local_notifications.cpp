/*
 * Keeps the scheduled notifications in memory and mirrors each change to a JSON file. The
 * constructor loads the file; Schedule and CancelAll need Initialize first, write the new list
 * through Save, and change the list in memory only when the write succeeded, so a failed write
 * leaves it as it was. Pending filters the list by the clock and writes nothing. There is no
 * locking, so calls from several threads must be serialised by the caller.
 */
#include "engine/platform/local_notifications.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/log/log.h"
#include "engine/time/time_source.h"

namespace engine {

namespace {

const char* RepeatName(NotificationRepeat repeat) {
  switch (repeat) {
    case NotificationRepeat::None: return "none";
    case NotificationRepeat::Minute: return "minute";
    case NotificationRepeat::Hour: return "hour";
    case NotificationRepeat::Day: return "day";
    case NotificationRepeat::Week: return "week";
  }
  return "none";
}

// Matches against RepeatName, so the names written and read agree. A new repeat value must be
// added to this list as well as to that switch. An unknown name leaves the output untouched.
bool ParseRepeat(const std::string& name, NotificationRepeat& repeat) {
  for (auto candidate : {NotificationRepeat::None, NotificationRepeat::Minute,
                         NotificationRepeat::Hour, NotificationRepeat::Day,
                         NotificationRepeat::Week}) {
    if (name == RepeatName(candidate)) {
      repeat = candidate;
      return true;
    }
  }
  return false;
}

double SystemNow() {
  using namespace std::chrono;
  return duration<double>(TimeSource::WallNow().time_since_epoch()).count();
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path dataFolder, Clock clock)
    : file_(std::move(dataFolder) / kFileName), clock_(clock ? std::move(clock) : Clock(SystemNow)) {
  std::error_code error;
  // With an error code, exists reports false on failure, so a missing or unreachable file starts
  // empty without a warning.
  if (!std::filesystem::exists(file_, error)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const auto json = nlohmann::json::parse(text.str());
    for (const auto& entry : json.at("notifications")) {
      PendingNotification item;
      item.id = entry.at("id").get<int>();
      item.title = entry.at("title").get<std::string>();
      item.body = entry.at("body").get<std::string>();
      item.categoryId = entry.at("category").get<std::string>();
      item.firstFireTime = entry.at("first_fire_time").get<double>();
      if (!ParseRepeat(entry.at("repeat").get<std::string>(), item.repeat)) {
        throw std::runtime_error("unknown repeat");
      }
      notifications_.push_back(std::move(item));
    }
  } catch (const std::exception& e) {
    // One bad entry discards the whole list, including the entries read before it.
    notifications_.clear();
    Log::Warning("[LocalNotifications] could not read " + file_.string() + ", starting empty: " +
                 e.what());
  }
}

void LocalNotifications::Initialize() { initialized_ = true; }

bool LocalNotifications::Schedule(const std::string& title, const std::string& body,
                                  const std::string& categoryId, double firstDelaySeconds,
                                  NotificationRepeat repeat) {
  if (!initialized_) {
    Log::Warning("[LocalNotifications] schedule refused: the service is not initialized");
    return false;
  }
  int nextId = 1;
  // One above the highest id kept: ids 1 and 4 give 5. An empty list gives 1, so numbering
  // restarts after CancelAll.
  for (const auto& item : notifications_) nextId = std::max(nextId, item.id + 1);
  auto updated = notifications_;
  updated.push_back({nextId, title, body, categoryId, clock_() + firstDelaySeconds, repeat});
  if (!Save(updated)) return false;
  notifications_ = std::move(updated);
  return true;
}

bool LocalNotifications::CancelAll() {
  if (!initialized_) {
    Log::Warning("[LocalNotifications] cancel refused: the service is not initialized");
    return false;
  }
  if (!Save({})) return false;
  notifications_.clear();
  return true;
}

std::vector<PendingNotification> LocalNotifications::Pending() const {
  const double now = clock_();
  std::vector<PendingNotification> pending;
  for (const auto& item : notifications_) {
    // With now at 100, a one-off due at 100 is already gone and one due at 101 stays. Expired ones
    // are only left out of the answer; they remain in the list and the file until CancelAll.
    if (item.repeat != NotificationRepeat::None || item.firstFireTime > now) pending.push_back(item);
  }
  return pending;
}

bool LocalNotifications::Save(const std::vector<PendingNotification>& notifications) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& item : notifications) {
    list.push_back({{"id", item.id},
                    {"title", item.title},
                    {"body", item.body},
                    {"category", item.categoryId},
                    {"first_fire_time", item.firstFireTime},
                    {"repeat", RepeatName(item.repeat)}});
  }
  const std::string text = nlohmann::json{{"notifications", list}}.dump(2);

  // Write beside the file, then rename over it: a crash leaves the old list or the new one.
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  // The same folder keeps the rename within one file system; the process id keeps two processes
  // off each other's temporary file.
  const auto temp = file_.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test so that a buffered write error, such as a full disk, shows in the
    // stream state.
    out.flush();
    if (!out) {
      Log::Error("[LocalNotifications] could not write " + temp);
      std::filesystem::remove(temp, error);
      return false;
    }
  }
  std::filesystem::rename(temp, file_, error);
  if (error) {
    Log::Error("[LocalNotifications] could not replace " + file_.string() + ": " + error.message());
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace engine
