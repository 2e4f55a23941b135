#pragma once
// Shared pieces of the service stand-in tests: reading a record file back, and the whole text
// of a file (to prove what never reaches it).

#include "platform/sdk/device/JsonLinesFile.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sdk::testing {

inline std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& path) {
  return JsonLinesFile::ReadAll(path);
}

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace sdk::testing
