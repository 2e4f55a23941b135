/*
 * Answers typed reads by choosing a namespace and then asking the SDK for the key in it. The typed
 * getters go through Read, which calls CurrentNamespace each time, so a change of the target
 * version takes effect at the next read. InitializeDefaultValue has to run before reads can find
 * the in-code defaults.
 */
#include "services/remote_config/Services/ConfigValuesService.hpp"

#include "core/utils/SaturatingMath.hpp"
#include "platform/engine/Application.hpp"
#include "platform/log/Log.hpp"

#include <utility>
#include <variant>

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {
namespace {

// FNV-1a over the bytes given, continuing from `hash`.
uint32_t Fnv1a(std::string_view bytes, uint32_t hash = 2166136261u) {
  // Reading the bytes as unsigned keeps values above 127 from being sign-extended in the XOR.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

ConfigValuesService::ConfigValuesService() : ConfigValuesService(engine::Application::Version()) {}

// The app version is parsed once here, while the target version is parsed again on each read.
ConfigValuesService::ConfigValuesService(std::string_view version)
    : applicationVersion(ApplicationVersion::Parse(version)) {}

void ConfigValuesService::Inject(di::Injector& in) {
  in(remoteConfigDefaultValuesService);
  in(remoteConfig);
}

std::string_view ConfigValuesService::CurrentNamespace() const {
  const std::string target = remoteConfig->GetValue(TargetApplicationVersionKey).AsString();
  if (target.empty()) return OfflineDefaultNamespace;
  const std::optional<ApplicationVersion> targetVersion = ApplicationVersion::Parse(target);
  if (!targetVersion || !applicationVersion) return OfflineDefaultNamespace;
  return *targetVersion >= *applicationVersion ? std::string_view() : OfflineDefaultNamespace;
}

sdk::ConfigValue ConfigValuesService::Read(std::string_view key) const {
  return remoteConfig->GetValue(key, CurrentNamespace());
}

std::string ConfigValuesService::GetStringValue(std::string_view key) { return Read(key).AsString(); }

int64_t ConfigValuesService::GetLongValue(std::string_view key) { return Read(key).AsLong(); }

// A fetched 3000000000 is replaced by the key's default, not clamped; only a default that is
// itself too large is clamped, so 5000000000 becomes 2147483647.
int32_t ConfigValuesService::GetIntValue(std::string_view key) {
  const int64_t value = GetLongValue(key);
  if (std::in_range<int32_t>(value)) return static_cast<int32_t>(value);
  logging::Warning("Remote configuration value of {} does not fit 32 bits; the default is used instead", key);
  const int64_t fallback = remoteConfig->GetValue(key, OfflineDefaultNamespace).AsLong();
  return Common::Utils::ClampTo<int32_t>(fallback);
}

double ConfigValuesService::GetDoubleValue(std::string_view key) { return Read(key).AsDouble(); }

bool ConfigValuesService::GetBoolValue(std::string_view key) { return Read(key).AsBool(); }

// Hashes the source, then the variant index, then the text, so equal text held as different kinds
// gives different hash input. A record without a value is hashed by its source alone.
int32_t ConfigValuesService::GetHashCode(std::string_view key) {
  const sdk::ConfigValue value = Read(key);
  const char source = static_cast<char>(value.Source());
  uint32_t hash = Fnv1a(std::string_view(&source, 1));
  if (value.HasValue()) {
    const char kind = static_cast<char>(value.Raw()->index());
    hash = Fnv1a(std::string_view(&kind, 1), hash);
    hash = Fnv1a(value.AsString(), hash);
  }
  return static_cast<int32_t>(hash);
}

void ConfigValuesService::InitializeDefaultValue() {
  const sdk::RemoteValues& defaults = remoteConfigDefaultValuesService->DefaultsValues();
  remoteConfig->SetDefaults(defaults);
  // This copy lets reads reach the defaults when fetched values in the default namespace must not
  // apply.
  remoteConfig->SetDefaults(defaults, OfflineDefaultNamespace);
}

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
