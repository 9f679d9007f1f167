/*
 * Fills the score texts from the hub and replays the button pop-in on each show. Show starts the
 * screen transition first, then clears isEndEffect and calls EffectIn, whose last tween sets the
 * flag again once the buttons are in.
 */
#include "game/presentation/screens/menu_screen_obj.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"

namespace game {

void MenuScreenObj::OnFirstFrame() {
  ShowScore();
  if (ScoreTextInWin && GameManager::instance)
    ScoreTextInWin->SetText(std::to_string(GameManager::instance->GetGameScore()));
}

void MenuScreenObj::ShowScore() {
  if (ScoreText && GameManager::instance) ScoreText->SetText(std::to_string(GameManager::instance->GetGameScore()));
}

void MenuScreenObj::Show(bool back, bool immediate) {
  // At start-up the menu can show before the hub exists; the header is then left alone.
  if (GameManager::instance) GameManager::instance->ShowHeaderInfor("", "");
  // Refreshed on every return too, so the total includes the levels won since.
  ShowScore();
  ScreenObj::Show(back, immediate);
  isEndEffect = false;
  EffectIn();
}

void MenuScreenObj::EffectIn() {
  // All buttons shrink to nothing before any tween starts, so those with a long delay stay unseen
  // until their turn.
  for (engine::SceneObject* button : _groupButton)
    if (button) button->Rect().SetLocalScale({0, 0, 1});
  for (std::size_t i = 0; i < _groupButton.size(); ++i) {
    engine::SceneObject* button = _groupButton[i];
    if (!button) continue;
    // The delays run 0.1, 0.6, 0.95, 1.3 seconds and so on.
    const float delay = i == 0 ? 0.1f : static_cast<float>(i) * 0.35f + 0.25f;
    auto tween = engine::TweenRunner::ScaleTo(*button, {1, 1, 1}, 0.35f);
    tween->SetDelay(delay).SetEase(engine::Ease::OutBack);
    // With fewer than two buttons, or a null last entry, isEndEffect stays false.
    if (_groupButton.size() >= 2 && i + 1 == _groupButton.size()) {
      engine::Handle<MenuScreenObj> self(this);
      tween->OnComplete([self] {
        if (self) self->isEndEffect = true;
      });
    }
  }
}

void MenuScreenObj::OnEventPlay() {
  if (GameManager::instance) GameManager::instance->PlayGameLastLevel();
}

}  // namespace game
