/*
 * Supplies the remote-configuration module with a fixed list of defaults, complete as soon as the
 * constructor returns.
 */
#pragma once
// The game's in-code defaults of its remote-configuration values.

#include "platform/di/Interfaces.hpp"
#include "services/remote_config/Contracts/IRemoteConfigDefaultValuesService.hpp"

namespace Velmora::Scripts::RemoteConfig {

class RemoteConfigDefaultValuesService final
    : public PluginsAdditions::FirebaseAdditions::RemoteConfig::IRemoteConfigDefaultValuesService {
 public:
  using Contracts =
      di::Interfaces<PluginsAdditions::FirebaseAdditions::RemoteConfig::IRemoteConfigDefaultValuesService>;

  RemoteConfigDefaultValuesService();

  // Returns a reference to the member, so it is valid just as long as this service lives; copy the
  // list to keep it longer.
  const sdk::RemoteValues& DefaultsValues() const override { return defaultsValues; }

 private:
  sdk::RemoteValues defaultsValues;
};

}  // namespace Velmora::Scripts::RemoteConfig
