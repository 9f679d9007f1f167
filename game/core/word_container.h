#pragma once
// One word piece of the board being played: the text one ball carries.
#include <string>

namespace game {

struct WordContainer {
  int index = 0;           // the piece's word in the level's word list
  bool ballFirst = false;  // first piece of a word that was cut
  int startPosition = 0;   // offset of the piece's first letter in its word (its target tile)
  std::string word;

  bool operator==(const WordContainer&) const = default;
};

}  // namespace game
