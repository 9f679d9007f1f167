/*
 * Builds the how-to-play popup: a column of wrapped sentences laid out from the top of the panel
 * down, then a button that hides it. There is no corner close button.
 */
#include "game/app/help_popup_builder.h"

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/app/kit.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/setting_popup.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace kit;

}  // namespace

void BuildHelp(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{940, 1280};
  PopupFrame f;
  auto* help = MakePopup<HelpPopup>(*refs.popupsRoot, "HelpPopup", "HOW TO PLAY", size, f);
  const std::vector<std::string> lines = {
      "Every hidden word of the level is cut into pieces, and each piece rides on a falling ball.",
      "Tap balls to put pieces together. Tap a ball again to take its piece back.",
      "Spell a hidden word and it flies onto the board. Find every word to win the level.",
      "Other real words are extra words: ten of them earn coins.",
      "Stuck? The buttons below the field reveal a letter, mark a first piece or shake the balls.",
  };
  // y is the top edge of the next line. Each box is 150 high and the step is 165, which leaves a
  // gap of 15: the first spans -210 to -360 and the fifth ends at -1020. The button starts at
  // -1100, so a sixth line, ending at -1185, would run into it.
  float y = -210;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SceneObject& line = TopAnchored(*f.panel, "Line" + std::to_string(i + 1), {0, y - 75}, {800, 150});
    engine::Text* text = AddText(line, lines[i], 40, kInk, false);
    text->SetWrap(true);
    y -= 165;
  }
  SceneObject& ok = TopAnchored(*f.panel, "GotItButton", {0, -1170}, {440, 140});
  engine::Handle<Popup> self(help);
  AddButton(ok, "button_green", "GOT IT", 60, [self] {
    if (self) self->Hide(false);
  });
  popups.popupInfos.push_back({ids::kHelpPopup, help});
}

}  // namespace game
