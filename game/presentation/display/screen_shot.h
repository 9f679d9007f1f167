#pragma once
// Developer key: "k" saves a picture of the screen as screen-N.png beside the data folder (the
// player's data folder, --data-dir, which is writable where the assets may not be), N counting
// up from 0 for the run (a new run overwrites the old pictures).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace game {

class ScreenShot : public engine::Component {
 public:
  int count = 0;

  // Where picture `number` goes for the data folder `dataPath`.
  static std::string ShotPath(const std::string& dataPath, int number);

 protected:
  void OnFrame() override;

 private:
  engine::Routine ScreenshotEncode();
};

}  // namespace game
