// The settings popup in the real scene, pressed through its buttons: each toggle flips its
// setting, its icon, the saved record and (for music and sound) the channel; the links open help
// on top, the level chooser with its header, the menu, and the store page with the package id.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/storage/json.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/c_utils.h"
#include "game/play/game_manager.h"
#include "game/presentation/popups/setting_popup.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/sound/sound_manager.h"
#include "tests/game/popups/game_run.h"

namespace {

using popuptest::GameRun;

// The game past its start, with the first-run gift put away and the settings open.
struct SettingsRun : GameRun {
  SettingsRun() {
    if (!opened) return;
    Advance(2.5);
    if (game::Popup* gift = Popup("gift")) gift->Hide(true);
    game::PopupManager::Show("setting");
    Advance(0.5);
    setting = dynamic_cast<game::SettingPopup*>(Popup("setting"));
  }
  engine::SceneObject& Button(const std::string& name) const { return *setting->Object().Find("Safe/Panel/" + name); }
  game::DataInGame& Record() const { return game::GameManager::instance->GetDataInGame(); }
  // The record as saved in the preference store.
  engine::JsonValue Saved() { return engine::ParseJson(app.Prefs().GetString("Data")).value.value_or(engine::JsonValue()); }
  std::string Screen() const { return game::ScreenObjManager::Instance()->CurrentScreenId(); }

  game::SettingPopup* setting = nullptr;
};

TEST(SettingPopup, EachToggleFlipsItsSettingIconSavedRecordAndChannel) {
  SettingsRun run;
  ASSERT_NE(run.setting, nullptr);
  game::SoundManager* sound = game::SoundManager::Find();
  ASSERT_NE(sound, nullptr);
  engine::AudioSystem& audio = *sound->musicSource;
  game::SettingPopup& s = *run.setting;
  struct Toggle {
    const char* button;
    const char* savedKey;
    std::function<bool&(game::DataInGame&)> field;
    bool onWhenTrue;  // mute flags are on (showing element 1) when false
    engine::Image* icon;
    const std::array<std::string, 2>& sprites;
    std::function<bool()> channelMuted;  // none for the toggles without a channel
  };
  const std::vector<Toggle> toggles = {
      {"MusicToggle", "muteMusic", [](game::DataInGame& d) -> bool& { return d.muteMusic; }, false, s.musicIcons,
       s.musicSprites, [&] { return audio.MusicMuted(); }},
      {"SoundToggle", "muteSound", [](game::DataInGame& d) -> bool& { return d.muteSound; }, false, s.soundIcons,
       s.soundSprites, [&] { return audio.EffectsMuted(); }},
      {"NotificationToggle", "IsNotiOn", [](game::DataInGame& d) -> bool& { return d.IsNotiOn; }, true, s.notiIcons,
       s.notiSprites, nullptr},
      {"VibrationToggle", "IsVerbOn", [](game::DataInGame& d) -> bool& { return d.IsVerbOn; }, true, s.verbIcons,
       s.verbSprites, nullptr},
  };
  for (const Toggle& t : toggles) {
    ASSERT_NE(t.icon, nullptr) << t.button;
    const bool before = t.field(run.Record());
    const auto shows = [&](bool value) { return t.sprites[(value == t.onWhenTrue) ? 1 : 0]; };
    EXPECT_EQ(t.icon->Picture(), shows(before)) << t.button << " when the popup opens";
    for (bool expected : {!before, before}) {
      run.Tap(run.Button(t.button));
      EXPECT_EQ(t.field(run.Record()), expected) << t.button;
      EXPECT_EQ(t.icon->Picture(), shows(expected)) << t.button;
      EXPECT_EQ(run.Saved()[t.savedKey], expected) << t.button << " is saved at once";
      if (t.channelMuted) {
        EXPECT_EQ(t.channelMuted(), t.onWhenTrue ? !expected : expected) << t.button;
      }
    }
  }
  // A toggle changes only its own setting: everything is back as it was.
  EXPECT_FALSE(audio.MusicMuted());
  EXPECT_TRUE(run.setting->IsShowing());
}

TEST(SettingPopup, HelpOpensAboveTheSettingsAndTakesTheInput) {
  SettingsRun run;
  ASSERT_NE(run.setting, nullptr);
  run.Tap(run.Button("HelpButton"));
  run.Advance(0.5);
  game::Popup* help = run.Popup("help");
  ASSERT_TRUE(help->IsShowing());
  EXPECT_GT(help->Object().SiblingIndex(), run.setting->Object().SiblingIndex()) << "help draws above";
  EXPECT_EQ(game::PopupManager::instance->ActivePopupIds(), (std::vector<std::string>{"setting", "help"}));

  // Its GOT IT button lies over the settings panel and gets the press.
  run.Tap(*help->Object().Find("Safe/Panel/GotItButton"));
  EXPECT_FALSE(help->IsShowing());
  EXPECT_TRUE(run.setting->IsShowing());
  EXPECT_EQ(game::PopupManager::instance->ActivePopupIds(), (std::vector<std::string>{"setting"}));

  // Opened again, settings come back on top of help's fading panel.
  game::PopupManager::Show("help");
  game::PopupManager::Show("setting");
  EXPECT_GT(run.setting->Object().SiblingIndex(), help->Object().SiblingIndex());
}

TEST(SettingPopup, LevelsShowsTheChooserWithItsHeaderAndHomeTheMenu) {
  SettingsRun run;
  ASSERT_NE(run.setting, nullptr);
  game::GameManager& hub = *game::GameManager::instance;
  hub.ShowHeaderInfor("Level 1", "Animals");
  run.Tap(run.Button("LevelsButton"));
  run.Advance(1.0);
  EXPECT_EQ(run.Screen(), "levels");
  EXPECT_EQ(hub.textInfors[0]->GetText(), "levels");
  EXPECT_EQ(hub.textInfors[1]->GetText(), "");

  game::PopupManager::Show("setting");
  run.Advance(0.5);
  run.Tap(run.Button("HomeButton"));
  run.Advance(1.0);
  EXPECT_EQ(run.Screen(), "menu");
}

TEST(SettingPopup, RateOpensTheStorePageOfTheConfiguredPackage) {
  SettingsRun run;
  ASSERT_NE(run.setting, nullptr);
  std::vector<std::string> opened;
  // Only the opener is replaced: the package id comes as the game wired it.
  game::CUtils::GetServices().openUrl = [&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  };
  run.Tap(run.Button("RateButton"));
  game::CUtils::GetServices().openUrl = nullptr;
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_FALSE(game::GameManager::instance->androidPackageID.empty());
  EXPECT_EQ(opened[0], std::string(game::CUtils::kStorePage) + game::GameManager::instance->androidPackageID);
  EXPECT_EQ(run.app.Prefs().GetInt("rate_game", 0), 1);
}

}  // namespace

namespace {

// Settings, LEVELS, then back to the level with the back key: the play screen shows the level's
// own header again, whether the level was still being set up or in play.
TEST(SettingPopup, BackFromTheChooserShowsTheLevelsHeaderAgain) {
  const struct {
    const char* name;
    double inLevel;  // seconds from the level's start to the settings
  } cases[] = {{"being set up", 0.5}, {"in play", 3.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    ASSERT_TRUE(run.opened);
    run.Advance(2.5);
    if (game::Popup* gift = run.Popup("gift")) gift->Hide(true);
    game::GameManager& hub = *game::GameManager::instance;
    hub.PlayGameSelectedLevel(3);
    const std::string name = hub.GetCurrentLevelData().levelName;
    ASSERT_FALSE(name.empty());
    run.Advance(c.inLevel);
    if (game::Popup* help = run.Popup("help")) help->Hide(true);
    EXPECT_EQ(hub.textInfors[0]->GetText(), "Level 3");

    game::PopupManager::Show("setting");
    run.Advance(0.5);
    auto* setting = run.Popup("setting");
    run.Tap(*setting->Object().Find("Safe/Panel/LevelsButton"));
    run.Advance(1.0);
    ASSERT_EQ(game::ScreenObjManager::Instance()->CurrentScreenId(), "levels");
    EXPECT_EQ(hub.textInfors[0]->GetText(), "levels");

    run.app.Input()->QueueKeyDown(SDLK_ESCAPE);
    run.app.Input()->QueueKeyUp(SDLK_ESCAPE);
    run.Advance(1.0);
    ASSERT_EQ(game::ScreenObjManager::Instance()->CurrentScreenId(), "game");
    EXPECT_EQ(hub.textInfors[0]->GetText(), "Level 3");
    EXPECT_EQ(hub.textInfors[1]->GetText(), name);
    EXPECT_EQ(hub.maintextInfo->GetText(), name);
  }
}

}  // namespace
