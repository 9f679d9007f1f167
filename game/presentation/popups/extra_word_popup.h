#pragma once
// The found extra words: progress towards the extra-word reward and the words found since the
// last reward, one row each in the order found, built when the popup opens. The rows stack under
// extraListContainer's layout; when it is the content of a scroll view, the list opens at its top.
#include <memory>

#include "game/presentation/lists/object_pool.h"
#include "game/presentation/lists/scene_template.h"
#include "game/presentation/popups/popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ExtraWordPopup : public Popup {
 public:
  engine::Image* progressSlider = nullptr;
  engine::Text* progressText = nullptr;
  engine::SceneObject* extraListContainer = nullptr;
  SceneTemplate extraWordItemTemplate;  // its object carries a text

  void Initialize() override;
  void OnShowing(const Data& inData) override;
  ScrollRectFrameWork::ObjectPool* Pool() const { return extraWordsTextPool.get(); }

 private:
  std::unique_ptr<ScrollRectFrameWork::ObjectPool> extraWordsTextPool;
};

}  // namespace game
