/*
 * Stores JSON objects one per line, by appending or by replacing the whole file, and reads them
 * back. Both writers pass failures to ReportFailure rather than to the caller.
 */
#include "platform/sdk/device/JsonLinesFile.hpp"

#include "platform/log/Log.hpp"
#include "platform/storage/AtomicFile.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace sdk {

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  // Opened anew for each line; append mode creates a missing file and keeps existing content.
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (!out) {
    ReportFailure(std::strerror(errno));
    return;
  }
  // The replace handler substitutes invalid UTF-8, on which dump would otherwise throw.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out.flush();
  if (!out) ReportFailure("write failed");
}

void JsonLinesFile::Rewrite(const std::vector<nlohmann::ordered_json>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    bytes += '\n';
  }
  try {
    storage::WriteFileAtomically(path_, bytes);
  } catch (const std::exception& error) {
    ReportFailure(error.what());
  }
}

std::vector<nlohmann::ordered_json> JsonLinesFile::ReadAll(const std::filesystem::path& path) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  std::string text;
  int64_t number = 0;
  while (std::getline(in, text)) {
    // Counted before empty lines are skipped, so the number in the warning matches the line's
    // place in the file.
    ++number;
    if (text.empty()) continue;
    // With exceptions turned off, bad input yields a discarded value, which the next test catches.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      logging::Warning("{}: line {} is not a JSON object; skipped", path.string(), number);
      continue;
    }
    lines.push_back(std::move(parsed));
  }
  return lines;
}

void JsonLinesFile::ReportFailure(const std::string& reason) {
  // The flag is never reset, so one object warns once however many writes fail.
  if (failureReported_) return;
  failureReported_ = true;
  logging::Warning("Could not write {}: {}; its records are kept in memory only", path_.string(), reason);
}

}  // namespace sdk
