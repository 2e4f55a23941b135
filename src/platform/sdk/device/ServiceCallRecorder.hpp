#pragma once
// ServiceCallRecorder: the record of the device services that have no answer — haptics, the
// share sheet, opened addresses and mails. Each call is one JSON line with a "service" member,
// kept in memory and appended to "services.jsonl" in the data folder.

#include "platform/sdk/device/JsonLinesFile.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>
#include <vector>

namespace sdk {

class ServiceCallRecorder {
 public:
  static constexpr const char* kFileName = "services.jsonl";

  explicit ServiceCallRecorder(const std::filesystem::path& dataFolder) : file_(dataFolder / kFileName) {}

  void Record(nlohmann::ordered_json line) {
    file_.Append(line);
    records_.push_back(std::move(line));
  }
  // This run's records, in order.
  const std::vector<nlohmann::ordered_json>& Records() const { return records_; }
  const std::filesystem::path& Path() const { return file_.Path(); }

 private:
  JsonLinesFile file_;
  std::vector<nlohmann::ordered_json> records_;
};

}  // namespace sdk
