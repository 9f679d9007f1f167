#include "game/presentation/popups/store_notice.h"

#include "engine/platform/application.h"
#include "engine/storage/preference_store.h"
#include "game/services/save/save_manager.h"
#include "game/presentation/popups/toast.h"

namespace game {

void StoreNotice::OnFrame() {
  if (!prefs) {
    engine::Application* app = engine::Application::Instance();
    if (!app) return;
    prefs = &app->Prefs();
  }
  // Waits for the toast to exist; the messages are queued in the order the troubles arose.
  if (!Toast::instance) return;
  const auto tell = [](bool& told, const char* message) {
    if (told) return;
    told = true;
    Toast::instance->ShowMessage(message, kSeconds);
  };
  // Each names what was lost: a damaged save file leaves the progress in the store untouched.
  const MyScript::SaveManager* saves = MyScript::SaveManager::Exists() ? MyScript::SaveManager::Instance() : nullptr;
  if (!prefs->MovedAsideTo().empty()) tell(toldMovedAside_, kMovedAside);
  if (saves && !saves->MovedAsideTo().empty()) tell(toldSaveFileMovedAside_, kSaveFileMovedAside);
  switch (prefs->GetStatus()) {
    case engine::PreferenceStore::Status::Ok: break;
    // Told once per run: a store that recovers and fails again is the same trouble.
    case engine::PreferenceStore::Status::WritesFailing: tell(toldFailing_, kWritesFailing); break;
    case engine::PreferenceStore::Status::Unavailable: tell(toldUnavailable_, kUnavailable); break;
  }
}

}  // namespace game
