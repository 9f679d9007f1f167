#pragma once
// Local notifications we stand in for: scheduled notifications are kept, pending, in a JSON file
// under the data folder (replaced atomically), so they survive a restart of the process. The
// desktop build never fires them; Pending() is what a device would still show.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NotificationRepeat { None, Minute, Hour, Day, Week };

struct PendingNotification {
  int id = 0;
  std::string title;
  std::string body;
  std::string categoryId;
  double firstFireTime = 0;  // seconds since 1970-01-01 UTC
  NotificationRepeat repeat = NotificationRepeat::None;
};

class LocalNotifications {
 public:
  using Clock = std::function<double()>;  // seconds since 1970-01-01 UTC

  static constexpr const char* kFileName = "local_notifications.json";

  // Reads what an earlier run left pending; a broken file is logged and read as empty.
  explicit LocalNotifications(std::filesystem::path dataFolder, Clock clock = {});

  // Each run starts uninitialised, as a device's service does.
  bool IsInitialized() const { return initialized_; }
  void Initialize();

  // Refused (false, with a warning) before Initialize or when the file cannot be written.
  bool Schedule(const std::string& title, const std::string& body, const std::string& categoryId,
                double firstDelaySeconds, NotificationRepeat repeat);
  bool CancelAll();

  // Repeating ones stay pending; a one-off is gone once its time has passed.
  std::vector<PendingNotification> Pending() const;

  const std::filesystem::path& FilePath() const { return file_; }

 private:
  bool Save(const std::vector<PendingNotification>& notifications);

  std::filesystem::path file_;
  Clock clock_;
  bool initialized_ = false;
  std::vector<PendingNotification> notifications_;
};

}  // namespace engine
