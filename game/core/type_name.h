#pragma once
// Readable type names for log lines: "ScreenObjFrameWork.ScreenObjManager", "EffectManager".
// The project namespace `game` is left out, and nested namespaces are joined with dots.
#include <string>
#include <typeinfo>

namespace game {

std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return ReadableTypeName(typeid(T));
}

}  // namespace game
