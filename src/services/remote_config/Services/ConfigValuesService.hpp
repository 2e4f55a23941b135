#pragma once
// The remote-configuration reads over the SDK. It keeps no value of its own: every read first
// picks the namespace (the default one, fetched values over defaults, only while the remote
// target version is at least the app's version; else the defaults-only namespace) and then asks
// the SDK for the key there.
//
// Values that cannot be used fall back to the in-code defaults rather than failing the caller:
// - a target version that is not a version (two to four numeric components) counts as absent;
// - an app version that is not a version never lets the fetched values apply;
// - GetIntValue of a value outside the 32-bit range answers the key's in-code default (logged
//   as a warning with the key), cut to the 32-bit range.

#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/sdk/remote_config/IRemoteConfig.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/remote_config/Contracts/IRemoteConfigDefaultValuesService.hpp"
#include "services/remote_config/Models/ApplicationVersion.hpp"

#include <optional>
#include <string>

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {

class ConfigValuesService final : public IConfigValuesService {
 public:
  static constexpr std::string_view TargetApplicationVersionKey = "target_application_version";
  static constexpr std::string_view OfflineDefaultNamespace = "offline_defaults";

  using Contracts = di::Interfaces<IConfigValuesService>;

  // The running app's version by default.
  ConfigValuesService();
  explicit ConfigValuesService(std::string_view applicationVersion);

  void Inject(di::Injector& in);

  std::string GetStringValue(std::string_view key) override;
  int64_t GetLongValue(std::string_view key) override;
  int32_t GetIntValue(std::string_view key) override;
  double GetDoubleValue(std::string_view key) override;
  bool GetBoolValue(std::string_view key) override;
  int32_t GetHashCode(std::string_view key) override;
  void InitializeDefaultValue() override;

 private:
  // The namespace a read uses now: empty for the default one.
  std::string_view CurrentNamespace() const;
  sdk::ConfigValue Read(std::string_view key) const;

  std::optional<ApplicationVersion> applicationVersion;
  IRemoteConfigDefaultValuesService* remoteConfigDefaultValuesService = nullptr;
  sdk::IRemoteConfig* remoteConfig = nullptr;
};

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
