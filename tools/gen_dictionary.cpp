// Builds the extra-word dictionary from a system word list: keeps the entries made of lower-case
// ASCII letters only (proper nouns, possessives and accented words drop out), writes them in
// capitals like the level words, first occurrence kept, one per line.
// Usage: gen_dictionary SOURCE OUTPUT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

bool IsLowerAsciiWord(const std::string& line) {
  if (line.empty()) return false;
  for (char c : line) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_dictionary SOURCE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "gen_dictionary: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!IsLowerAsciiWord(line)) continue;
    for (char& c : line) c = static_cast<char>(c - 'a' + 'A');
    if (seen.insert(line).second) words.push_back(line);
  }

  // Written beside the target and renamed, so an interrupted build never leaves half a dictionary.
  const std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out.parent_path());
  const std::filesystem::path tmp = out.string() + ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    // No line feed after the last word: the loader would read it as an empty word.
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) o << '\n';
      o << words[i];
    }
    if (!o) {
      std::cerr << "gen_dictionary: cannot write " << tmp << "\n";
      return 1;
    }
  }
  std::filesystem::rename(tmp, out);
  return 0;
}
