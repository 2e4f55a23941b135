#pragma once
// CommonConfigAsset: the leaf configuration asset, a list of authored key/value entries and the
// run-time lookup built from it.
//
// - OnEnable (run by the constructor) builds the lookup from the authored list: key to the
//   authored ValueUnion objects themselves, not copies, so ClearUnused is seen through every key
//   not replaced since. A key authored twice raises DuplicateKeyException. Without an authored
//   list there is no lookup: HasKey is false, every get raises the key-not-found error and
//   every set raises InvalidOperationException.
// - GetInt/GetFloat/GetBoolean/GetObject read the matching slot. GetString substitutes: every
//   "{name}" (braces around a run without braces) of the stored text, found once, left to
//   right, is replaced — all its occurrences — by GetString(name) of this same leaf. So with
//   a = "x{b}y{b}" and b = "1", a reads "x1y1". A reference to a key this leaf does not hold
//   fails the read with the key-not-found error naming the key whose text holds it; a
//   reference back to a key being substituted fails it with ConfigCycleException. Reads are
//   also bounded in nesting depth, number of lookups and length of the result, so a hostile
//   value cannot exhaust the stack or the memory.
// - Set*(key, val) stores a new ValueUnion holding only val; the other kinds then read as
//   their defaults, and GetString of a key without text raises InvalidOperationException.
// - Reset*(key) puts back the matching slot of the first authored entry of that key (an
//   unknown key is logged at error level by name and changes nothing); ResetAll puts back every
//   authored entry, ClearUnused keeps only the authored kind's slot of each authored entry.

#include "core/config/AbstractConfigAsset.hpp"
#include "core/text/EnumTraits.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Common::Configuration::Assets {

class CommonConfigAsset final : public AbstractConfigAsset {
 public:
  enum class ValueTypeEnum : int32_t { stringValue = 0, intValue = 1, floatValue = 2, boolValue = 3, objectValue = 4 };

  // One slot per kind of value; `valueType` is the kind the entry is authored as.
  class ValueUnion {
   public:
    std::optional<std::string> stringValue;  // std::nullopt: no text at all
    int32_t intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    engine::Object* objectValue = nullptr;  // not owned
    ValueTypeEnum valueType = ValueTypeEnum::stringValue;
  };

  class KeyValueValueUnion {
   public:
    std::string key;
    std::shared_ptr<ValueUnion> value = std::make_shared<ValueUnion>();
  };

  // The most references a read may follow inside one another, the most lookups one read may
  // make, and the longest text it may produce.
  static constexpr int kMaxSubstitutionDepth = 64;
  static constexpr int kMaxSubstitutionLookups = 10000;
  static constexpr std::size_t kMaxSubstitutedLength = 1 << 20;

  // std::nullopt: no authored list.
  explicit CommonConfigAsset(std::optional<std::vector<KeyValueValueUnion>> unionParameters = std::nullopt);

  void OnEnable();
  const std::optional<std::vector<KeyValueValueUnion>>& UnionParameters() const { return unionParameters_; }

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
  struct Substitution;

  const ValueUnion& Lookup(const std::string& key) const;
  std::string Substitute(const std::string& key, Substitution& state) const;
  void Store(const std::string& key, std::shared_ptr<ValueUnion> value);
  void Reset(const std::string& key, ValueTypeEnum kind);

  std::optional<std::vector<KeyValueValueUnion>> unionParameters_;
  std::optional<std::unordered_map<std::string, std::shared_ptr<ValueUnion>>> unionDico_;
};

}  // namespace Common::Configuration::Assets

template <>
struct Common::EnumTraits<Common::Configuration::Assets::CommonConfigAsset::ValueTypeEnum> {
  using E = Common::Configuration::Assets::CommonConfigAsset::ValueTypeEnum;
  static constexpr std::array<std::pair<E, std::string_view>, 5> names{{{E::stringValue, "stringValue"},
                                                                        {E::intValue, "intValue"},
                                                                        {E::floatValue, "floatValue"},
                                                                        {E::boolValue, "boolValue"},
                                                                        {E::objectValue, "objectValue"}}};
};
