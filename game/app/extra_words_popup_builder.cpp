/*
 * Builds the extra-words popup as a tree of scene objects and hands the ExtraWordPopup component
 * the parts it needs: the slider, the count text, the list and the row template. BuildExtraWords
 * makes the frame first, because everything else hangs from the panel it returns. No word rows are
 * made here; BuildExtraWordRow is only passed on as the template for them. The last step registers
 * the popup with the manager under its id.
 */
#include "game/app/extra_words_popup_builder.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/app/kit.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/extra_word_item.h"
#include "game/presentation/popups/extra_word_popup.h"
#include "game/presentation/popups/popup_manager.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace kit;

void BuildExtraWordRow(SceneObject& o) {
  o.Rect().SetSizeDelta({700, 64});
  auto* item = o.AddComponent<ExtraWordItem>();
  item->extraText = AddText(o, "", 44, kInk);
}

}  // namespace

void BuildExtraWords(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{860, 1300};
  PopupFrame f;
  auto* extra = MakePopup<ExtraWordPopup>(*refs.popupsRoot, "ExtraWordPopup", "EXTRA WORDS", size, f);
  SceneObject& bar = TopAnchored(*f.panel, "Progress", {0, -200}, {640, 60});
  extra->progressSlider = ProgressBar(bar);
  extra->progressText = Label(bar, "Count", "", kSmallestText, Color::White(), true, 4);
  SceneObject& hint = TopAnchored(*f.panel, "Hint", {0, -290}, {780, 70});
  AddText(hint, "Every ten extra words earn coins.", kSmallestText, kInk, false);
  // The words scroll when there are more than the view holds.
  SceneObject& view = TopAnchored(*f.panel, "Words", {0, -350}, {700, 860});
  // With the pivot at its top edge, the view hangs down from 350 to 1210 inside the 1300-high
  // panel. With a centred pivot it would reach above the panel's top and cover the bar and the
  // hint.
  view.Rect().SetPivot({0.5f, 1});
  auto* scroll = view.AddComponent<engine::ScrollView>();
  AddImage(view, "", 0, true)->SetColor(Color::Clear());  // takes the drags between rows
  SceneObject& list = view.CreateChild("Content");
  list.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  list.Rect().SetPivot({0.5f, 1});
  // The height starts at zero because the size fitter below sets it from the rows the layout group
  // stacks.
  list.Rect().SetSizeDelta({700, 0});
  auto* layout = list.AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetChildAlignment(engine::Alignment::UpperCenter);
  list.AddComponent<engine::ContentSizeFitter>();
  scroll->SetContent(&list);
  extra->extraListContainer = &list;
  extra->extraWordItemTemplate = {"ExtraWordItem", BuildExtraWordRow};
  CloseButton(*f.panel, size, extra);
  popups.popupInfos.push_back({ids::kExtraWordPopup, extra});
}

}  // namespace game
