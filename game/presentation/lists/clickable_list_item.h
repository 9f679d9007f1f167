#pragma once
// A list row that reports its clicks with its index and data. The row's own object carries the
// button; the row listens to it from its first frame on. Whoever fills the row sets Index, Data
// and OnListItemClicked.
//
// Two copies exist, one per framework namespace, on their namespaces' component bases:
// ScrollRectFrameWork::ClickableListItem (here) and MyScript::ClickableListItem
// (my_script_clickable_list_item.h). ClickableListItemCore holds what they share.
#include <any>
#include <functional>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace game {

template <class Base>
class ClickableListItemCore : public Base {
 public:
  using ClickedHandler = std::function<void(int index, const std::any& data)>;

  int Index = 0;
  std::any Data;
  ClickedHandler OnListItemClicked;

  // The button on the row's own object, looked up once; none when it has none.
  engine::Button* UIButton() {
    if (!uiButton) uiButton = this->Object().template GetComponent<engine::Button>();
    return uiButton.Get();
  }

 protected:
  void OnFirstFrame() override {
    Base::OnFirstFrame();
    engine::Button* button = UIButton();
    if (!button) {
      engine::Log::Error("[ClickableListItem] There is no Button component on this SceneNode.");
      return;
    }
    engine::Handle<ClickableListItemCore> self(this);
    button->onClick.Add([self] {
      if (self) self->OnButtonClicked();
    });
  }

  void OnButtonClicked() {
    if (OnListItemClicked) {
      OnListItemClicked(Index, Data);
    } else {
      engine::Log::Warning("[ClickableListItem] OnListItemClicked has not been set on object " + this->Object().Name());
    }
  }

 private:
  engine::Handle<engine::Button> uiButton;
};

namespace ScrollRectFrameWork {

class ClickableListItem : public ClickableListItemCore<engine::Component> {};

}  // namespace ScrollRectFrameWork

}  // namespace game
