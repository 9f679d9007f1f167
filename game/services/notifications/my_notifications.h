#pragma once
// The game's one reminder: at each launch with notifications on, a local notification first due a
// day later and repeating daily replaces any pending one (3 seconds after the first frame). With
// notifications off, pending ones are cancelled at once. Later changes of the setting take effect
// at the next launch. It neither fires nor stores notifications (the platform's service does).
// BuildScene (game/app) sets the service, the messages and the category id.
#include <string>
#include <vector>

#include "engine/platform/local_notifications.h"
#include "engine/scene/component.h"

namespace game {

class MyNotifications : public engine::Component {
 public:
  static constexpr float kScheduleDelay = 3.f;

  void CancelAllPendingLocalNotifications();
  void ScheduleRepeatLocalNotification();
  // Initialises the service when it is not yet; whether it is ready now. A call that had to
  // initialise it still does its work: every launch starts with the service uninitialised, so
  // otherwise the launch's first cancel would cancel nothing and the reminders left pending by
  // earlier launches would pile up (and switching notifications off would remove none).
  bool InitCheck();
  void Init();

  std::string repeatTitle = "Quorvane";
  std::string repeatSubtitle;  // the service has no subtitle
  std::vector<std::string> repeatMessages;
  std::string repeatCategoryId;
  int repeatDelayHours = 24;
  int repeatDelayMinutes = 0;
  int repeatDelaySeconds = 0;
  engine::NotificationRepeat repeatType = engine::NotificationRepeat::Day;

  // The platform's service, set by the scene.
  engine::LocalNotifications* service = nullptr;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
