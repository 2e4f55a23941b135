#include "platform/sdk/remote_config/RemoteConfigFile.hpp"

#include "platform/log/Log.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace sdk {

RemoteValues ParseRemoteConfig(std::string_view text) {
  nlohmann::ordered_json document;
  try {
    document = nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    throw RemoteConfigFileError(std::string("not valid JSON: ") + e.what());
  }
  if (!document.is_object()) throw RemoteConfigFileError("the remote values must be a JSON object of key to value");
  RemoteValues values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_boolean()) {
      values.emplace_back(key, value.get<bool>());
    } else if (value.is_number_unsigned()) {
      const auto number = value.get<uint64_t>();
      if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        values.emplace_back(key, static_cast<int64_t>(number));
      else
        values.emplace_back(key, static_cast<double>(number));
    } else if (value.is_number_integer()) {
      values.emplace_back(key, value.get<int64_t>());
    } else if (value.is_number_float()) {
      values.emplace_back(key, value.get<double>());
    } else if (value.is_string()) {
      values.emplace_back(key, value.get<std::string>());
    } else {
      logging::Warning("Remote config: \"{}\" holds a {}, not a bool, number or text; skipped", key, value.type_name());
    }
  }
  return values;
}

RemoteValues LoadRemoteConfig(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RemoteConfigFileError(file.string() + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw RemoteConfigFileError(file.string() + ": cannot be read");
  try {
    return ParseRemoteConfig(text.str());
  } catch (const RemoteConfigFileError& e) {
    throw RemoteConfigFileError(file.string() + ": " + e.what());
  }
}

}  // namespace sdk
