#pragma once
// One row of the extra-words popup: a found extra word.
#include <string>

#include "game/presentation/lists/expandable_list_item.h"

namespace engine {
class Text;
}

namespace game {

class ExtraWordItem : public ScrollRectFrameWork::ExpandableListItem<std::string> {
 public:
  engine::Text* extraText = nullptr;

  void Initialize(const std::string&) override {}
  void Setup(const std::string& dataObject, bool isExpanded) override;
  void Collapsed() override {}
  void Removed() override {}
};

}  // namespace game
