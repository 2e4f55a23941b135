#pragma once
// UnionConfigAsset: searches an ordered list of assets.
//
// - HasKey: whether any sub-asset has the key.
// - Each get and set goes to the first sub-asset, in array order, that has the key; when none
//   has it, KeyNotFoundException "Key : <key> not found". Substitution in GetString happens in
//   the leaf that serves the key, against that leaf's own keys only.
// - A reset of one key goes to every sub-asset that has it (none is no error); ResetAll and
//   ClearUnused go to every sub-asset in order.
// - A missing sub-asset raises NullReferenceException; a call that comes back to this asset
//   through its own sub-assets raises ConfigCycleException.

#include "core/config/AbstractConfigAsset.hpp"

#include <string>
#include <vector>

namespace Common::Configuration::Assets {

class UnionConfigAsset final : public AbstractConfigAsset {
 public:
  explicit UnionConfigAsset(std::vector<AbstractConfigAsset*> subconfigs) : subconfigs_(std::move(subconfigs)) {}

  const std::vector<AbstractConfigAsset*>& Subconfigs() const { return subconfigs_; }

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
  // Runs `call` on the first sub-asset that has `key`.
  template <typename Call>
  decltype(auto) ForwardToFirst(const std::string& key, Call&& call) const;
  // Runs `call` on every sub-asset (that has `key`, when given).
  template <typename Call>
  void ForwardToEach(const std::string* key, Call&& call) const;

  std::vector<AbstractConfigAsset*> subconfigs_;
  mutable bool forwarding_ = false;
};

}  // namespace Common::Configuration::Assets
