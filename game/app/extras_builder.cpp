/*
 * Puts the boosters and the daily puzzle into the scene and connects their buttons to the
 * components that act on them. BuildBoosters adds the BoosterManager, reads the prices, then
 * builds one button per table row and stores its price, type and badge parts in the manager's
 * hintDatas entry of the same index. Presses reach the manager through a handle that is checked
 * each time. AttachDailyChallenge does the same kind of wiring on a button that already exists.
 */
#include "game/app/extras_builder.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/json.h"
#include "engine/storage/text_resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/kit.h"
#include "game/play/booster_manager.h"
#include "game/play/daily_challenge.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace kit;

constexpr float kButtonSize = 170.f;
// Measured from centre to centre, so 170-wide buttons 300 apart leave 130 free between neighbours.
constexpr float kButtonGap = 300.f;
constexpr float kBarCentre = 130.f;
constexpr Vec2 kBadgeSize{150.f, 56.f};

struct BoosterEntry {
  BoosterType type;
  const char* name;
  const char* back;
  const char* icon;
  const char* label;
};

// The order matters: the row index picks the place in the bar, the entry of the manager's
// hintDatas and the price read from scene/game.json. Moving a row here without moving its price in
// the file and in the defaults gives the booster another one's price.
constexpr BoosterEntry kBoosters[] = {
    {BoosterType::WORD_HINT_TILE, "BoosterWordHintTile", "button_blue", "icon_hint_letter", "Letter hint"},
    {BoosterType::WORD_BALL_SELECTED, "BoosterWordBallSelected", "button_blue", "icon_first_piece", "First piece"},
    {BoosterType::SHUFFLE, "BoosterShuffle", "button_blue", "icon_shuffle", "Shuffle"},
};

// One booster button with its badge: the coin icon and price, or the stock over the same place.
engine::Button* BuildBoosterButton(SceneObject& parent, const BoosterEntry& e, int index, HintData& data) {
  SceneObject& o = parent.CreateChild(e.name);
  o.Rect().SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  // Index 1 sits in the middle: the three indexes give x = -300, 0 and 300. A fourth button would
  // need a new centre here.
  o.Rect().SetAnchoredPosition({(static_cast<float>(index) - 1.f) * kButtonGap, kBarCentre});
  o.Rect().SetSizeDelta({kButtonSize, kButtonSize});
  engine::Button* button = AddButton(o, e.back, "", 0, nullptr);

  SceneObject& icon = o.CreateChild("Icon");
  // The larger inset at the bottom, 40 against 16 at the top, lifts the picture clear of the
  // badge.
  icon.Rect().Stretch({26, 40}, {-26, -16});
  AddImage(icon, e.icon)->SetPreserveAspect(true);
  // Named for automation and screen readers, drawn transparent.
  AddText(Stretched(o, "Label"), e.label, 10, Color::Clear());

  SceneObject& badge = o.CreateChild("Badge");
  badge.Rect().SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  badge.Rect().SetAnchoredPosition({0.f, 0.f});
  badge.Rect().SetSizeDelta(kBadgeSize);
  AddImage(badge, "panel_dark", 24);

  SceneObject& coin = badge.CreateChild("GoldIcon");
  coin.Rect().SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  coin.Rect().SetAnchoredPosition({30.f, 0.f});
  coin.Rect().SetSizeDelta({44.f, 44.f});
  AddImage(coin, "coin");
  SceneObject& price = badge.CreateChild("Price");
  // The coin is centred 30 in from the badge's left edge and is 44 wide, so it ends at 52 and the
  // price starts at 54. The count below has no coin beside it and uses nearly the full width.
  price.Rect().Stretch({54.f, 2.f}, {-8.f, -2.f});
  SceneObject& count = badge.CreateChild("Count");
  count.Rect().Stretch({8.f, 2.f}, {-8.f, -2.f});

  data.boosterType = e.type;
  data.goldObj = &coin;
  data.boosterText = AddText(price, "", kSmallestText, kCream);
  data.boosterTextCount = AddText(count, "", kSmallestText, kCream);
  return button;
}

}  // namespace

// Every failure falls back to the defaults, and the result has three entries in all cases, which
// BuildBoosters relies on when it indexes it. A missing file, unparsable text or an absent list
// passes without a log line; a list of the wrong type or a bad entry is logged.
std::vector<int> LoadBoosterCosts(const engine::TextResources* data) {
  std::vector<int> costs = {50, 40, 20};
  if (!data) return costs;
  const auto text = data->Load("scene/game.json");
  if (!text) return costs;
  const engine::JsonParseResult parsed = engine::ParseJson(*text);
  if (!parsed.value || !parsed.value->is_object()) return costs;
  const auto it = parsed.value->find("hintDatas");
  if (it == parsed.value->end()) return costs;
  if (!it->is_array()) {
    engine::Log::Error("scene/game.json: hintDatas is not a list");
    return costs;
  }
  // Entries past the third are ignored, and a short list leaves the remaining defaults. For
  // example, costs of 30 and -5 give 30, 40, 20 and one error for index 1.
  for (std::size_t i = 0; i < costs.size() && i < it->size(); ++i) {
    const auto& entry = (*it)[i];
    // The type is tested before the value is read, since reading a number out of another JSON type
    // throws. The range is checked as long long, before narrowing, so the value kept fits an int.
    if (entry.is_object() && entry.contains("cost") && entry["cost"].is_number_integer() &&
        entry["cost"].get<long long>() >= 0 && entry["cost"].get<long long>() <= 1'000'000'000)
      costs[i] = entry["cost"].get<int>();
    else
      engine::Log::Error("scene/game.json: hintDatas[" + std::to_string(i) + "] has no usable cost");
  }
  return costs;
}

BoosterManager* BuildBoosters(SceneRefs& refs) {
  // On the managers, always active, so the shuffle button's re-enable task survives the play
  // screen being hidden.
  auto* manager = refs.managers->AddComponent<BoosterManager>();
  const std::vector<int> costs = LoadBoosterCosts(refs.data);
  SceneObject& bar = refs.playScreen->CreateChild("BoosterBar");
  bar.Rect().Stretch();
  engine::Handle<BoosterManager> self(manager);
  // Sized once before the loop, because growing the vector inside it would leave the reference to
  // the current entry dangling.
  manager->hintDatas.resize(3);
  for (int i = 0; i < 3; ++i) {
    HintData& data = manager->hintDatas[static_cast<std::size_t>(i)];
    data.cost = costs[static_cast<std::size_t>(i)];
    const BoosterEntry& entry = kBoosters[i];
    engine::Button* button = BuildBoosterButton(bar, entry, i, data);
    // The type is captured by value, so the handler does not depend on the loop's variables, which
    // are gone by the time of a press.
    button->onClick.Add([self, type = entry.type] {
      BoosterManager* m = self.Get();
      if (!m) return;
      switch (type) {
        case BoosterType::WORD_HINT_TILE: m->OnEventBoosterWordHintTile(); break;
        case BoosterType::WORD_BALL_SELECTED: m->OnEventBoosterWordBallSelected(); break;
        case BoosterType::SHUFFLE: m->OnEventBoosterShuffle(); break;
        case BoosterType::NONE: break;
      }
    });
    if (entry.type == BoosterType::SHUFFLE) manager->buttonShuffle = button;
  }
  return manager;
}

// The label and the button component are both optional: without a label no caption is set, and
// without a button the component is still added and returned but no press reaches it.
DailyChallenge* AttachDailyChallenge(SceneObject& button, engine::PreferenceStore* prefs) {
  auto* daily = button.AddComponent<DailyChallenge>();
  daily->prefs = prefs;
  if (SceneObject* label = button.Find("Label")) daily->txtRemainTime = label->GetComponent<engine::Text>();
  if (daily->txtRemainTime) daily->txtRemainTime->SetText(DailyChallenge::kOpenCaption);
  if (auto* click = button.GetComponent<engine::Button>()) {
    engine::Handle<DailyChallenge> self(daily);
    click->onClick.Add([self] {
      if (DailyChallenge* d = self.Get()) d->OnDailyGameButtonClicked();
    });
  }
  return daily;
}

}  // namespace game
