#pragma once
// The main menu ("menu"): the total score and the menu's buttons, which pop in one after another
// every time the menu shows.
#include <vector>

#include "game/presentation/screens/screen_obj.h"

namespace engine {
class Text;
}

namespace game {

class MenuScreenObj : public ScreenObj {
 public:
  std::vector<engine::SceneObject*> _groupButton;  // in pop-in order
  engine::Text* ScoreText = nullptr;
  engine::Text* ScoreTextInWin = nullptr;
  bool isEndEffect = false;

  void Show(bool back, bool immediate) override;
  void Hide(bool back, bool immediate) override { ScreenObj::Hide(back, immediate); }
  void EffectIn();
  void OnEventPlay();
  // The menu's score text shows the hub's total score. The level-complete popup's score text
  // shows it only before the first frame: from then on the popup's own count writes it, and a
  // rewrite while it counts would run it backwards.
  void ShowScore();

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
