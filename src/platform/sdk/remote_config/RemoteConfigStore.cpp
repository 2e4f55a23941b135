/*
 * Values arrive in two stages: a fetched table waits apart until Activate moves it into the table
 * that reads use, while defaults sit in a table per namespace. A read tries the activated values,
 * then the defaults, and otherwise returns an empty ConfigValue.
 */
#include "platform/sdk/remote_config/RemoteConfigStore.hpp"

#include "platform/sdk/remote_config/IRemoteConfig.hpp"

#include <utility>

namespace sdk {

std::string_view RemoteFetchStatusName(RemoteFetchStatus status) {
  switch (status) {
    case RemoteFetchStatus::Completed:
      return "Completed";
    case RemoteFetchStatus::Cancelled:
      return "Cancelled";
    case RemoteFetchStatus::Faulted:
      return "Faulted";
  }
  return "Unknown";
}

RemoteConfigStore::Table RemoteConfigStore::ToTable(const RemoteValues& values) {
  Table table;
  // A key given twice keeps its last value.
  for (const auto& [key, value] : values) table.insert_or_assign(key, value);
  return table;
}

void RemoteConfigStore::SetDefaults(const RemoteValues& defaults, std::string_view ns) {
  defaults_.insert_or_assign(std::string(ns), ToTable(defaults));
}

void RemoteConfigStore::SetFetched(const RemoteValues& values) { fetched_ = ToTable(values); }

bool RemoteConfigStore::Activate() {
  if (!fetched_) return false;
  active_ = std::move(*fetched_);
  // A moved-from optional still holds a value, so without this HasUnactivated would stay true.
  fetched_.reset();
  return true;
}

ConfigValue RemoteConfigStore::Get(std::string_view key, std::string_view ns) const {
  // Activated values answer only for the empty namespace; a named one sees its defaults alone.
  if (ns.empty()) {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValueSource::Remote};
  }
  if (auto table = defaults_.find(ns); table != defaults_.end()) {
    if (auto it = table->second.find(key); it != table->second.end()) return {it->second, ConfigValueSource::Default};
  }
  return {};
}

}  // namespace sdk
