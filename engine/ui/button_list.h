#pragma once
// The clickable objects of a scene as automation reports them: every button on an active object
// whose groups let input through and do not hide it, and that shows on the screen and inside its
// scroll viewports, with its label (the first text below it), the visible part of its rectangle
// (screen pixels, origin top left) and whether it would click now. And the texts that show on the
// screen in the same sense (not empty, not faded out), with the size their glyphs are drawn at.
#include <string>
#include <vector>

#include "engine/ui/layout_rect.h"

namespace engine {

class SceneObject;

struct ListedButton {
  std::string path;
  std::string label;
  RectF screen;  // origin top left; the visible part
  bool interactable = false;
};

std::vector<ListedButton> ListButtons(const SceneObject& root, int screenWidth, int screenHeight);

struct ListedText {
  std::string path;
  std::string text;
  int pixelSize = 0;  // the font's size in screen pixels
  RectF screen;       // origin top left; the visible part of its rectangle
};

std::vector<ListedText> ListTexts(const SceneObject& root, int screenWidth, int screenHeight);

}  // namespace engine
