#pragma once
// Shared readers for the content tests: shipped data under the source tree, generated files under
// the build's asset folder.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace qrvcontent {

inline std::filesystem::path SourceAssets() { return std::filesystem::path(QRV_SOURCE_DIR) / "assets"; }
inline std::filesystem::path BuiltAssets() { return std::filesystem::path(QRV_TEST_ASSET_DIR); }

// The whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Parsed JSON, or a discarded value when the file is missing or broken.
nlohmann::json ReadJson(const std::filesystem::path& path);

}  // namespace qrvcontent
