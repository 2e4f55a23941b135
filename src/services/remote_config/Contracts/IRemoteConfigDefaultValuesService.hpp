#pragma once
// The in-code defaults of the remote-configuration values: key to value, in a fixed order.

#include "platform/sdk/remote_config/RemoteValue.hpp"

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {

class IRemoteConfigDefaultValuesService {
 public:
  virtual ~IRemoteConfigDefaultValuesService() = default;

  // The same dictionary every time, owned by the service.
  virtual const sdk::RemoteValues& DefaultsValues() const = 0;
};

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
