#pragma once
// JsonLinesFile: the record file of a service stand-in, one JSON object per line.
//
// - Append writes one compact line and flushes it, so a run that stops at any moment leaves
//   every line recorded so far (at worst the last one torn, which ReadAll skips).
// - Rewrite replaces the whole file atomically (temporary file, flush, rename): used by records
//   that drop lines (cancelled notifications).
// - A write that fails is logged once at warning level and never thrown: a full disk must not
//   stop the game. The lines stay in the caller's memory.
// - One file lives on one thread (the main thread).

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

namespace sdk {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& Path() const { return path_; }

  void Append(const nlohmann::ordered_json& line);
  void Rewrite(const std::vector<nlohmann::ordered_json>& lines);

  // Every line of the file that parses as a JSON object, in file order; other lines are skipped
  // with a warning. A missing file gives no lines.
  static std::vector<nlohmann::ordered_json> ReadAll(const std::filesystem::path& path);

 private:
  void ReportFailure(const std::string& reason);

  std::filesystem::path path_;
  bool failureReported_ = false;
};

}  // namespace sdk
