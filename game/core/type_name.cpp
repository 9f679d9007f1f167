/*
 * Turns a runtime type into a short dotted name by demangling it, dropping the leading project
 * namespace and replacing each "::" with a dot; if demangling fails, the raw name takes the same
 * path.
 */
#include "game/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace game {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. The view below
  // points into this buffer, so the pointer must live until the name is built.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string_view full = status == 0 && demangled ? demangled.get() : type.name();
  constexpr std::string_view kProject = "game::";
  // Only the prefix at the very start goes: "game::Box<game::Item>" becomes "Box<game.Item>".
  if (full.starts_with(kProject)) full.remove_prefix(kProject.size());
  std::string name;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      name += '.';
      ++i;
    } else {
      name += full[i];
    }
  }
  return name;
}

}  // namespace game
