#pragma once
// The remote values file of a desktop run: a JSON object of key to value, each a bool, a
// number or a text, e.g. {"target_application_version": "1.4", "ad_interstitial_min_delay": 60}.
// Whole numbers are 64-bit integers, other numbers doubles (a whole number beyond the 64-bit
// range too). An entry of another kind (null, list, object) is skipped with a warning naming
// its key. A key given twice keeps its first place and its last value. Reading takes time
// linear in the text.
//
// Only a regular file of at most kMaxRemoteConfigBytes is read (a device or a FIFO is refused
// without reading from it). An error names the file and, for text that is not JSON (a number
// beyond a double's range too), its line and column.

#include "platform/sdk/remote_config/RemoteValue.hpp"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace sdk {

inline constexpr std::size_t kMaxRemoteConfigBytes = 16 * 1024 * 1024;

class RemoteConfigFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws RemoteConfigFileError for text that is not JSON or not an object.
RemoteValues ParseRemoteConfig(std::string_view json);
// Throws RemoteConfigFileError naming the file when it cannot be read or parsed.
RemoteValues LoadRemoteConfig(const std::filesystem::path& file);

}  // namespace sdk
