#pragma once
// Words as the player sees them: a level's words are UTF-8, so a letter beyond ASCII takes more
// than one byte. Lengths, pieces and hint tiles count characters (code points), never bytes, so a
// word is never cut inside a letter. A byte that starts no well-formed sequence counts as a
// character of its own.
#include <string>
#include <string_view>

namespace game::word_text {

int Length(std::string_view word);
// `count` characters from character `from` (to the end when count is negative); clipped to the word.
std::string Slice(std::string_view word, int from, int count = -1);

}  // namespace game::word_text
