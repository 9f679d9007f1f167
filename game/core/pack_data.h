#pragma once
// A pack of ten levels on the level chooser: pack `index` holds list indices index*10 .. index*10+9.
#include <string>

namespace game {

struct PackData {
  std::string packName;
  int index = 0;
};

}  // namespace game
