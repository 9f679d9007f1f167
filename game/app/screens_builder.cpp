#include "game/app/screens_builder.h"

#include "engine/app/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/app/extra_words_popup_builder.h"
#include "game/app/free_coins_popup_builder.h"
#include "game/app/gift_popup_builder.h"
#include "game/app/help_popup_builder.h"
#include "game/app/levels_builder.h"
#include "game/app/menu_builder.h"
#include "game/app/play_screen_builder.h"
#include "game/app/settings_popup_builder.h"
#include "game/app/themes_builder.h"
#include "game/app/win_popup_builder.h"
#include "game/play/game_manager.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/win_popup.h"
#include "game/presentation/screens/game_screen_obj.h"
#include "game/presentation/screens/levels_screen_obj.h"
#include "game/presentation/screens/menu_screen_obj.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/screens/theme_screen_obj.h"

namespace game {

using engine::SceneObject;

void BuildScreens(SceneRefs& refs) {
  SceneObject& root = *refs.screensRoot;
  if (GameManager* hub = refs.hub) {
    hub->levelItemTemplate = {"LevelItem", BuildLevelButton};
    // Until the hub applies a stored theme, the backgrounds show the first one rather than a
    // blank picture.
    if (!hub->themesSprite.empty()) {
      for (engine::Image* image : {hub->backGround, hub->backGroundWin})
        if (image && image->Picture().empty()) image->SetPicture(hub->themesSprite.front());
    }
  }
  auto* manager = refs.managers->AddComponent<ScreenObjManager>();
  manager->homeScreenId = ids::kMenuScreen;
  MenuScreenObj* menu = BuildMenu(root, refs.app ? &refs.app->Prefs() : nullptr);
  manager->screens = {menu, BuildGameScreen(*refs.playScreen), BuildLevels(root), BuildThemes(root)};
  // The play screen draws under the others, as it was made first.
  refs.playScreen->SetAsFirstSibling();

  PopupManager* popups = refs.managers->GetComponent<PopupManager>();
  if (!popups) popups = refs.managers->AddComponent<PopupManager>();
  BuildGift(refs, *popups);
  // The level-complete popup's score starts from the total the menu shows, then counts up.
  menu->ScoreTextInWin = BuildWin(refs, *popups)->ScoreText;
  BuildHelp(refs, *popups);
  BuildFreeCoins(refs, *popups);
  BuildSettings(refs, *popups);
  BuildExtraWords(refs, *popups);
}

}  // namespace game
