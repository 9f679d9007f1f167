#include "game/core/word_text.h"

namespace game::word_text {

namespace {

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The byte length of the character at `at`: its lead byte and the continuation bytes that follow,
// up to the lead byte's own count.
std::size_t CharacterBytes(std::string_view word, std::size_t at) {
  const auto lead = static_cast<unsigned char>(word[at]);
  const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t length = 1;
  while (length < expected && at + length < word.size() && Continues(static_cast<unsigned char>(word[at + length])))
    ++length;
  return length;
}

}  // namespace

int Length(std::string_view word) {
  int count = 0;
  for (std::size_t at = 0; at < word.size(); at += CharacterBytes(word, at)) ++count;
  return count;
}

std::string Slice(std::string_view word, int from, int count) {
  std::size_t at = 0;
  for (int i = 0; i < from && at < word.size(); ++i) at += CharacterBytes(word, at);
  std::size_t end = at;
  for (int i = 0; (count < 0 || i < count) && end < word.size(); ++i) end += CharacterBytes(word, end);
  return std::string(word.substr(at, end - at));
}

}  // namespace game::word_text
