#pragma once
// The framework's own clickable row: the same as ScrollRectFrameWork::ClickableListItem, on the
// framework's UI base (so it also has the shake, pulse and twist effects).
#include "game/presentation/lists/clickable_list_item.h"
#include "game/presentation/my_script_ui_base.h"

namespace game::MyScript {

class ClickableListItem : public ClickableListItemCore<UIBase> {};

}  // namespace game::MyScript
