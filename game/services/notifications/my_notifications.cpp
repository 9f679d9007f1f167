/*
 * Cancels or renews the daily reminder once per launch, starting from OnFirstFrame. Every call to
 * the platform's service passes through InitCheck first, so a missing service, or one that fails
 * to initialise, turns the work into nothing.
 */
#include "game/services/notifications/my_notifications.h"

#include "engine/log/log.h"
#include "engine/math/random.h"
#include "game/play/game_manager.h"
#include "game/core/timer.h"

namespace game {

void MyNotifications::OnFirstFrame() {
  GameManager* hub = GameManager::instance;
  // Without the game manager the setting is unknown, so pending notifications are neither
  // cancelled nor renewed.
  if (!hub) return;
  if (!hub->GetDataInGame().IsNotiOn) {
    CancelAllPendingLocalNotifications();
    return;
  }
  Timer::Schedule(this, kScheduleDelay, [this] {
    // Cancelling comes first; in the other order the new reminder would be removed as well.
    CancelAllPendingLocalNotifications();
    ScheduleRepeatLocalNotification();
  });
}

void MyNotifications::Init() {
  if (service && !service->IsInitialized()) service->Initialize();
}

bool MyNotifications::InitCheck() {
  if (!service) return false;
  Init();
  return service->IsInitialized();
}

void MyNotifications::CancelAllPendingLocalNotifications() {
  if (InitCheck()) service->CancelAll();
}

void MyNotifications::ScheduleRepeatLocalNotification() {
  if (!InitCheck()) return;
  if (repeatMessages.empty()) {
    engine::Log::Warning("MyNotifications: no message to show; the daily notification is not scheduled");
    return;
  }
  // The upper bound leaves out the last message whenever there are two or more.
  const int count = static_cast<int>(repeatMessages.size());
  const std::string& body = repeatMessages[static_cast<std::size_t>(engine::Random::Range(0, count - 1))];
  // The parts add up to seconds: 24 hours, 0 minutes and 0 seconds give 86400.
  const double delay = repeatDelayHours * 3600.0 + repeatDelayMinutes * 60.0 + repeatDelaySeconds;
  service->Schedule(repeatTitle, body, repeatCategoryId, delay, repeatType);
}

}  // namespace game
