#pragma once
// Developer key: "k" saves a picture of the screen as screen-N.png beside the data folder (the
// player's data folder, --data-dir, which is writable where the assets may not be), N the first
// number whose name is free: a picture never replaces a file, a folder or a link, from this run
// or an earlier one.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace game {

class ScreenShot : public engine::Component {
 public:
  int count = 0;  // pictures written in this run

  // Where picture `number` goes for the data folder `dataPath`.
  static std::string ShotPath(const std::string& dataPath, int number);
  // The path of the first picture number whose name nothing holds yet.
  static std::string FreeShotPath(const std::string& dataPath);

 protected:
  void OnFrame() override;

 private:
  engine::Routine ScreenshotEncode();
};

}  // namespace game
