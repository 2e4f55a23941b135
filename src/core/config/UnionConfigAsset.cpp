/*
 * Treats an ordered list of assets as one by asking sub-assets for the key with HasKey before
 * acting on them. Gets and sets stop at the first holder, while resets go on through the whole
 * list, so resetting a key may touch more assets than setting it did. Every walk over the list
 * holds the forwarding mark.
 */
#include "core/config/UnionConfigAsset.hpp"

#include "core/config/ForwardingGuard.hpp"

namespace Common::Configuration::Assets {
namespace {

// The check happens as a walk reaches the entry, so a null behind the first holder of a key goes
// unnoticed by gets and sets.
AbstractConfigAsset& Checked(AbstractConfigAsset* config) {
  if (config == nullptr) throw NullReferenceException();
  return *config;
}

}  // namespace

// With the list {A, null}, a key that A has gives true, and a key that A lacks throws on the null
// entry. An empty list gives false.
bool UnionConfigAsset::HasKey(const std::string& key) const {
  ForwardingGuard guard(forwarding_, Name());
  for (AbstractConfigAsset* config : subconfigs_)
    if (Checked(config).HasKey(key)) return true;
  return false;
}

// Asks the sub-assets directly, since this asset's own HasKey would find the mark set and throw
// ConfigCycleException. With {A, B} and a key only B holds, A answers false and `call` runs on B
// alone.
template <typename Call>
decltype(auto) UnionConfigAsset::ForwardToFirst(const std::string& key, Call&& call) const {
  ForwardingGuard guard(forwarding_, Name());
  for (AbstractConfigAsset* config : subconfigs_)
    if (Checked(config).HasKey(key)) return call(*config);
  throw KeyNotFoundException("Key : " + key + " not found");
}

// A null `key` means no filter. Nothing is undone on failure: when the third sub-asset throws, the
// first two have already been handled.
template <typename Call>
void UnionConfigAsset::ForwardToEach(const std::string* key, Call&& call) const {
  ForwardingGuard guard(forwarding_, Name());
  // The second Checked covers a null `key`, where the first one is skipped.
  for (AbstractConfigAsset* config : subconfigs_)
    if (key == nullptr || Checked(config).HasKey(*key)) call(Checked(config));
}

std::string UnionConfigAsset::GetString(const std::string& key) const {
  return ForwardToFirst(key, [&](AbstractConfigAsset& config) { return config.GetString(key); });
}
int32_t UnionConfigAsset::GetInt(const std::string& key) const {
  return ForwardToFirst(key, [&](AbstractConfigAsset& config) { return config.GetInt(key); });
}
float UnionConfigAsset::GetFloat(const std::string& key) const {
  return ForwardToFirst(key, [&](AbstractConfigAsset& config) { return config.GetFloat(key); });
}
bool UnionConfigAsset::GetBoolean(const std::string& key) const {
  return ForwardToFirst(key, [&](AbstractConfigAsset& config) { return config.GetBoolean(key); });
}
engine::Object* UnionConfigAsset::GetObject(const std::string& key) const {
  return ForwardToFirst(key, [&](AbstractConfigAsset& config) { return config.GetObject(key); });
}

// ForwardToFirst returns after one call, so `val` is moved out once at most; ForwardToEach would
// hand later assets a moved-from string.
void UnionConfigAsset::SetString(const std::string& key, std::string val) {
  ForwardToFirst(key, [&](AbstractConfigAsset& config) { config.SetString(key, std::move(val)); });
}
void UnionConfigAsset::SetInt(const std::string& key, int32_t val) {
  ForwardToFirst(key, [&](AbstractConfigAsset& config) { config.SetInt(key, val); });
}
void UnionConfigAsset::SetFloat(const std::string& key, float val) {
  ForwardToFirst(key, [&](AbstractConfigAsset& config) { config.SetFloat(key, val); });
}
void UnionConfigAsset::SetBool(const std::string& key, bool val) {
  ForwardToFirst(key, [&](AbstractConfigAsset& config) { config.SetBool(key, val); });
}
void UnionConfigAsset::SetObject(const std::string& key, engine::Object* val) {
  ForwardToFirst(key, [&](AbstractConfigAsset& config) { config.SetObject(key, val); });
}

void UnionConfigAsset::ResetString(const std::string& key) {
  ForwardToEach(&key, [&](AbstractConfigAsset& config) { config.ResetString(key); });
}
void UnionConfigAsset::ResetInt(const std::string& key) {
  ForwardToEach(&key, [&](AbstractConfigAsset& config) { config.ResetInt(key); });
}
void UnionConfigAsset::ResetFloat(const std::string& key) {
  ForwardToEach(&key, [&](AbstractConfigAsset& config) { config.ResetFloat(key); });
}
void UnionConfigAsset::ResetBool(const std::string& key) {
  ForwardToEach(&key, [&](AbstractConfigAsset& config) { config.ResetBool(key); });
}
void UnionConfigAsset::ResetObject(const std::string& key) {
  ForwardToEach(&key, [&](AbstractConfigAsset& config) { config.ResetObject(key); });
}
void UnionConfigAsset::ResetAll() {
  ForwardToEach(nullptr, [](AbstractConfigAsset& config) { config.ResetAll(); });
}
void UnionConfigAsset::ClearUnused() {
  ForwardToEach(nullptr, [](AbstractConfigAsset& config) { config.ClearUnused(); });
}

}  // namespace Common::Configuration::Assets
