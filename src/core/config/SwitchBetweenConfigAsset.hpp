#pragma once
// SwitchBetweenConfigAsset: forwards every operation to one of several assets, the one whose
// bundle identifier is CurrentbundleId.
//
// - OnEnable (run by the constructor) builds the lookup from bundle identifier to asset, in
//   array order; an identifier given twice raises DuplicateKeyException. Setting Subconfigs
//   later does not rebuild it; OnEnable does.
// - Every operation goes to the asset of CurrentbundleId; an identifier the lookup does not
//   hold raises the key-not-found error, a missing asset NullReferenceException, and a call
//   that comes back to this asset through its own sub-assets ConfigCycleException.
// - ClearUnused keeps only the first entry of CurrentbundleId and clears its asset; with no
//   such entry it logs "No Bundle Id Matches currentbundleId !" at error level and changes
//   nothing.

#include "core/config/AbstractConfigAsset.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace Common::Configuration::Assets {

class SwitchBetweenConfigAsset final : public AbstractConfigAsset {
 public:
  struct BundleIdToAbstractConfig {
    std::string bundleID;
    AbstractConfigAsset* config = nullptr;  // not owned
  };

  SwitchBetweenConfigAsset(std::string currentbundleId, std::vector<BundleIdToAbstractConfig> subconfigs);

  void OnEnable();

  const std::string& CurrentbundleId() const { return currentbundleId_; }
  void SetCurrentbundleId(std::string bundleId) { currentbundleId_ = std::move(bundleId); }
  const std::vector<BundleIdToAbstractConfig>& Subconfigs() const { return subconfigs_; }
  void SetSubconfigs(std::vector<BundleIdToAbstractConfig> subconfigs) { subconfigs_ = std::move(subconfigs); }

  void SetBoolToTrue(const std::string& key) { SetBool(key, true); }
  void SetBoolToFalse(const std::string& key) { SetBool(key, false); }

  using AbstractConfigAsset::GetObject;
  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  int32_t GetInt(const std::string& key) const override;
  float GetFloat(const std::string& key) const override;
  bool GetBoolean(const std::string& key) const override;
  engine::Object* GetObject(const std::string& key) const override;

  void SetString(const std::string& key, std::string val) override;
  void SetInt(const std::string& key, int32_t val) override;
  void SetFloat(const std::string& key, float val) override;
  void SetBool(const std::string& key, bool val) override;
  void SetObject(const std::string& key, engine::Object* val) override;

  void ResetString(const std::string& key) override;
  void ResetInt(const std::string& key) override;
  void ResetFloat(const std::string& key) override;
  void ResetBool(const std::string& key) override;
  void ResetObject(const std::string& key) override;

  void ResetAll() override;
  void ClearUnused() override;

 private:
  // Runs `call` on the current asset, guarded against the asset containing itself.
  template <typename Call>
  decltype(auto) Forward(Call&& call) const;

  std::string currentbundleId_;
  std::vector<BundleIdToAbstractConfig> subconfigs_;
  std::unordered_map<std::string, AbstractConfigAsset*> subconfigDico_;
  mutable bool forwarding_ = false;
};

}  // namespace Common::Configuration::Assets
