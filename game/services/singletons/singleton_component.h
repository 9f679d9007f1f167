#pragma once
// The services' base for a one-per-scene component, reached through Instance(). It is the screen
// framework's base: registration is per component type, so sharing the code changes nothing.
#include "game/core/singleton_component.h"

namespace game::MyScript {

template <class T>
using SingletonComponent = ScreenObjFrameWork::SingletonComponent<T>;

}  // namespace game::MyScript
