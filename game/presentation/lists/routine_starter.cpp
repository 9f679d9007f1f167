/*
 * Wraps the given routine in a second one that destroys the host object once the first has
 * finished.
 */
#include "game/presentation/lists/routine_starter.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game::ScrollRectFrameWork {

void RoutineStarter::RunRoutine(engine::Routine routine) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return;
  engine::SceneObject& host = scene->CreateObject("routine");
  host.AddComponent<RoutineStarter>()->RunRoutineInstance(std::move(routine));
}

void RoutineStarter::RunRoutineInstance(engine::Routine routine) { StartRoutine(RunRoutineHelper(std::move(routine))); }

// Taken by value, so the routine lives in this coroutine's own frame while it is awaited.
engine::Routine RoutineStarter::RunRoutineHelper(engine::Routine routine) {
  co_await routine;
  Object().Destroy();
}

}  // namespace game::ScrollRectFrameWork
