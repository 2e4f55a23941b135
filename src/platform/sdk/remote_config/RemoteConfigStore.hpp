#pragma once
// RemoteConfigStore: the values behind a remote-configuration service — defaults per
// namespace, the last fetched values and the activated ones — and the reads over them. Both
// the desktop service and the test fake keep their values here, so they read alike.

#include "platform/sdk/remote_config/RemoteValue.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class RemoteConfigStore {
 public:
  void SetDefaults(const RemoteValues& defaults, std::string_view ns);
  // Keeps `values` as the fetched set (replacing an earlier one not yet activated).
  void SetFetched(const RemoteValues& values);
  bool HasUnactivated() const { return fetched_.has_value(); }
  // Fetched values replace the activated ones; false when nothing was fetched since the last.
  bool Activate();
  ConfigValue Get(std::string_view key, std::string_view ns) const;

 private:
  using Table = std::map<std::string, RemoteValue, std::less<>>;
  static Table ToTable(const RemoteValues& values);

  std::map<std::string, Table, std::less<>> defaults_;
  std::optional<Table> fetched_;
  Table active_;
};

}  // namespace sdk
