#include "game/presentation/popups/extra_word_popup.h"

#include <string>

#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"

namespace game {

void ExtraWordPopup::Initialize() {
  Popup::Initialize();
  extraWordsTextPool = std::make_unique<ScrollRectFrameWork::ObjectPool>(
      extraWordItemTemplate, 1, extraListContainer, ScrollRectFrameWork::ObjectPool::PoolBehaviour::Deactivate);
}

void ExtraWordPopup::OnShowing(const Data& inData) {
  if (GameManager* hub = GameManager::instance) {
    const auto& words = hub->GetDataInGame().extraWordFound;
    const int n = static_cast<int>(words.size());
    const int goal = hub->MAX_EXTRA_WORD_FOUND_EARN_GOLD;
    if (progressText) progressText->SetText(std::to_string(n) + "/" + std::to_string(goal));
    if (progressSlider) progressSlider->SetFillAmount(goal == 0 ? 0.f : static_cast<float>(n) / static_cast<float>(goal));
    if (extraWordsTextPool) {
      extraWordsTextPool->ReturnAllObjectsToPool();
      for (const std::string& word : words) {
        engine::SceneObject* row = extraWordsTextPool->GetObject();
        // The list stacks its rows in sibling order: keep it the order the words were found in.
        row->SetAsLastSibling();
        if (auto* text = row->GetComponentInChildren<engine::Text>()) text->SetText(word);
      }
      // Rows stand one under another from this frame on, and the scroll view gets their height.
      if (extraListContainer) {
        engine::LayoutRebuilder::RebuildNow(*extraListContainer);
        // Each opening starts at the top of the list.
        auto* scroll = extraListContainer->Parent() ? extraListContainer->Parent()->GetComponent<engine::ScrollView>()
                                                    : nullptr;
        if (scroll && scroll->Content() == extraListContainer) {
          scroll->StopMovement();
          engine::LayoutRect& content = extraListContainer->Rect();
          content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
        }
      }
    }
  }
  Popup::OnShowing(inData);
}

}  // namespace game
