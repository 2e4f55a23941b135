#pragma once
// IRemoteConfig: the remote-configuration service — defaults per namespace, a fetch of the
// remote values given a cache age, activation of what was fetched, and typed reads by key and
// namespace.
//
// - The default namespace (an empty name) holds the defaults overlaid by the activated remote
//   values; a named namespace holds only the defaults set for it (nothing is fetched into it).
// - Fetch answers exactly once, on the main thread, on a later frame than the call, within a
//   bounded real time: Completed, Cancelled or Faulted. Fetched values stay apart until
//   Activate moves them into the default namespace.
// - A key without a value reads as empty (see ConfigValue).

#include "platform/sdk/remote_config/RemoteValue.hpp"

#include <cstdint>
#include <functional>
#include <string_view>

namespace sdk {

enum class RemoteFetchStatus : int32_t { Completed = 0, Cancelled = 1, Faulted = 2 };

class IRemoteConfig {
 public:
  using FetchDone = std::function<void(RemoteFetchStatus)>;

  virtual ~IRemoteConfig() = default;

  // Replaces the defaults of `ns` (the default namespace when empty).
  virtual void SetDefaults(const RemoteValues& defaults, std::string_view ns = {}) = 0;
  // Fetches the remote values unless the last successful fetch is at most `cacheAgeSeconds`
  // old (0: always a fresh fetch). `onDone` may be empty.
  virtual void Fetch(double cacheAgeSeconds, FetchDone onDone) = 0;
  // Moves the last fetched values into the default namespace; false when there was nothing
  // new to activate.
  virtual bool Activate() = 0;
  virtual ConfigValue GetValue(std::string_view key, std::string_view ns = {}) const = 0;
};

std::string_view RemoteFetchStatusName(RemoteFetchStatus status);

}  // namespace sdk
