/*
 * Reads a file's bytes unchanged, line ends included, and builds JSON from them with parser
 * exceptions switched off.
 */
#include "content_files.h"

#include <fstream>
#include <sstream>

namespace qrvcontent {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
  return nlohmann::json::parse(ReadBytes(path), nullptr, false);
}

}  // namespace qrvcontent
