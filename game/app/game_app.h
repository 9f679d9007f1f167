#pragma once
// Builds the game into an application's scene: every object, component and setting of the scene.
#include <string>

namespace engine {
class Application;
}

namespace game {

struct SceneRefs;

// The systems the game needs (physics, sound output, haptics, the data folder's texts), then the
// scene, then the automation state.
void BuildGame(engine::Application& app);

// The scene's objects, area by area, into the current scene; call inside Scene::Build. `refs`
// brings the services (app may be null) and receives the key objects. Each area has its builder:
// the play screen (play_screen_builder), the field (field_builder), the boosters (extras_builder),
// the screens and popups (screens_builder, which calls one builder per screen and per popup) and
// the toast (toast_builder); they share the widgets and palette of kit.h.
void BuildScene(SceneRefs& refs);

}  // namespace game
