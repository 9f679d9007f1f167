#pragma once
// A panel shown over the screens. It shows itself with a fade or a zoom of its inner panel,
// hides itself with a fade and then deactivates its object, and calls the close callback given to
// its latest Show. From the start of its hiding its buttons take no tap (it still blocks the taps
// on what lies below until it is gone); a Show during the fade makes them tappable again. Hiding reports to the popup manager, which keeps the stack of open popups.
// Every Show brings the popup in front of its sibling popups, so the latest opened is on top.
#include <any>
#include <functional>
#include <vector>

#include "engine/math/curve.h"
#include "engine/scene/handle.h"
#include "game/presentation/ui_base.h"

namespace engine {
class SceneObject;
}

namespace game::PopUpFrameWork {

class Popup : public UIBase {
 public:
  enum class AnimType : int { Fade = 0, Zoom = 1 };
  using Data = std::vector<std::any>;
  // (cancelled, outData); outData is empty when the hide carried none.
  using PopupClosed = std::function<void(bool cancelled, const Data& outData)>;
  using Action = std::function<void()>;

  // Scene settings.
  bool canAndroidBackClosePopup = false;
  float animDuration = 0.3f;
  AnimType animType = AnimType::Fade;
  engine::AnimationCurve animCurve;
  engine::SceneObject* animContainer = nullptr;

  bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
  bool IsShowing() const { return isShowing; }

  void Show() { Show({}, nullptr, nullptr); }
  void Show(const Data& inData, PopupClosed callback, Action actionCallBack);
  void Hide(bool cancelled) { Hide(cancelled, {}); }
  void Hide(bool cancelled, const Data& outData);
  void HideWithAction(const std::string& action);

  virtual void Initialize() {}
  virtual void OnShowing(const Data& /*inData*/) {}
  virtual void OnShowing(const Action& /*action*/) {}
  virtual void OnHiding();

 private:
  void DoFadeAnim();
  void DoZoomAnim();

  bool isInitialized = false;
  bool isShowing = false;
  PopupClosed callback;
};

}  // namespace game::PopUpFrameWork

namespace game {
using PopUpFrameWork::Popup;
}  // namespace game
