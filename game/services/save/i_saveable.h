#pragma once
// An object whose state lives in the save file under its own key.
#include <string>

#include "engine/storage/json.h"

namespace game::MyScript {

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual std::string SaveId() const = 0;
  // The object's entry: a JSON object, members in the order they are written.
  virtual engine::JsonValue Save() = 0;
};

}  // namespace game::MyScript
