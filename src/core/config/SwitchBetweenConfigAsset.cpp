/*
 * Passes each get, set and reset through Forward, which marks this asset as busy, finds the
 * current bundle identifier in the lookup and runs the caller's lambda on the asset found.
 * OnEnable fills that lookup from the entry array, so it must run again after the array is
 * replaced. ClearUnused works on the array instead and does not consult the lookup.
 */
#include "core/config/SwitchBetweenConfigAsset.hpp"

#include "core/config/ConfigAssetErrors.hpp"
#include "core/config/ForwardingGuard.hpp"
#include "platform/log/Log.hpp"

namespace Common::Configuration::Assets {

SwitchBetweenConfigAsset::SwitchBetweenConfigAsset(std::string currentbundleId,
                                                   std::vector<BundleIdToAbstractConfig> subconfigs)
    : currentbundleId_(std::move(currentbundleId)), subconfigs_(std::move(subconfigs)) {
  OnEnable();
}

// Builds the map aside and moves it in at the end, so a duplicate identifier throws with the
// previous lookup still in place. Null assets are accepted here and fail only when a call selects
// them.
void SwitchBetweenConfigAsset::OnEnable() {
  std::unordered_map<std::string, AbstractConfigAsset*> lookup;
  for (const BundleIdToAbstractConfig& entry : subconfigs_)
    if (!lookup.emplace(entry.bundleID, entry.config).second)
      throw DuplicateKeyException(DuplicateKeyText(entry.bundleID));
  subconfigDico_ = std::move(lookup);
}

// The return type is deduced from the body, so this definition has to stay above the methods that
// use it; it becomes void for the setters and resets.
template <typename Call>
decltype(auto) SwitchBetweenConfigAsset::Forward(Call&& call) const {
  // The guard's destructor lowers the mark on return and on an exception alike, so a failed lookup
  // does not block the next call.
  ForwardingGuard guard(forwarding_, Name());
  auto it = subconfigDico_.find(currentbundleId_);
  if (it == subconfigDico_.end()) throw KeyNotFoundException(KeyNotFoundText(currentbundleId_));
  if (it->second == nullptr) throw NullReferenceException();
  return call(*it->second);
}

// An identifier without an entry throws here too; it does not count as a missing key.
bool SwitchBetweenConfigAsset::HasKey(const std::string& key) const {
  return Forward([&](AbstractConfigAsset& config) { return config.HasKey(key); });
}
std::string SwitchBetweenConfigAsset::GetString(const std::string& key) const {
  return Forward([&](AbstractConfigAsset& config) { return config.GetString(key); });
}
int32_t SwitchBetweenConfigAsset::GetInt(const std::string& key) const {
  return Forward([&](AbstractConfigAsset& config) { return config.GetInt(key); });
}
float SwitchBetweenConfigAsset::GetFloat(const std::string& key) const {
  return Forward([&](AbstractConfigAsset& config) { return config.GetFloat(key); });
}
bool SwitchBetweenConfigAsset::GetBoolean(const std::string& key) const {
  return Forward([&](AbstractConfigAsset& config) { return config.GetBoolean(key); });
}
engine::Object* SwitchBetweenConfigAsset::GetObject(const std::string& key) const {
  return Forward([&](AbstractConfigAsset& config) { return config.GetObject(key); });
}

// Forward runs the lambda at most once, so `val` can be moved out of the capture.
void SwitchBetweenConfigAsset::SetString(const std::string& key, std::string val) {
  Forward([&](AbstractConfigAsset& config) { config.SetString(key, std::move(val)); });
}
void SwitchBetweenConfigAsset::SetInt(const std::string& key, int32_t val) {
  Forward([&](AbstractConfigAsset& config) { config.SetInt(key, val); });
}
void SwitchBetweenConfigAsset::SetFloat(const std::string& key, float val) {
  Forward([&](AbstractConfigAsset& config) { config.SetFloat(key, val); });
}
void SwitchBetweenConfigAsset::SetBool(const std::string& key, bool val) {
  Forward([&](AbstractConfigAsset& config) { config.SetBool(key, val); });
}
void SwitchBetweenConfigAsset::SetObject(const std::string& key, engine::Object* val) {
  Forward([&](AbstractConfigAsset& config) { config.SetObject(key, val); });
}

void SwitchBetweenConfigAsset::ResetString(const std::string& key) {
  Forward([&](AbstractConfigAsset& config) { config.ResetString(key); });
}
void SwitchBetweenConfigAsset::ResetInt(const std::string& key) {
  Forward([&](AbstractConfigAsset& config) { config.ResetInt(key); });
}
void SwitchBetweenConfigAsset::ResetFloat(const std::string& key) {
  Forward([&](AbstractConfigAsset& config) { config.ResetFloat(key); });
}
void SwitchBetweenConfigAsset::ResetBool(const std::string& key) {
  Forward([&](AbstractConfigAsset& config) { config.ResetBool(key); });
}
void SwitchBetweenConfigAsset::ResetObject(const std::string& key) {
  Forward([&](AbstractConfigAsset& config) { config.ResetObject(key); });
}
void SwitchBetweenConfigAsset::ResetAll() {
  Forward([&](AbstractConfigAsset& config) { config.ResetAll(); });
}

void SwitchBetweenConfigAsset::ClearUnused() {
  ForwardingGuard guard(forwarding_, Name());
  for (const BundleIdToAbstractConfig& entry : subconfigs_) {
    if (entry.bundleID != currentbundleId_) continue;
    // Copied because the assignment below destroys the element that `entry` refers to.
    const BundleIdToAbstractConfig kept = entry;
    subconfigs_ = {kept};
    // The array is already cut down to this one entry when a null asset throws.
    if (kept.config == nullptr) throw NullReferenceException();
    kept.config->ClearUnused();
    return;
  }
  logging::Error("No Bundle Id Matches currentbundleId !");
}

}  // namespace Common::Configuration::Assets
