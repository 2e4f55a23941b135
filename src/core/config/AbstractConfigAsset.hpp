#pragma once
// The key/value configuration asset: values that differ between builds or services (service
// app keys and tokens, attribution event tokens, the notification icon's name), read by key.
// One asset is bound app-wide (GlobalConfigInstallerAsset); consumers read it with GetString.
//
// Three kinds share this interface: a leaf that holds the entries (CommonConfigAsset), a
// switch that forwards to one of several assets chosen by an authored identifier
// (SwitchBetweenConfigAsset) and a union that searches an ordered list of assets
// (UnionConfigAsset).
//
// The values may be secrets. Every error and log line of these classes names keys and assets
// only, never a value.

#include "core/exceptions/Exceptions.hpp"
#include "core/text/TypeName.hpp"
#include "platform/engine/Object.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Common::Configuration::Assets {

class AbstractConfigAsset : public engine::Object {
 public:
  // The asset's name in its file, for the texts that name it.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
  virtual int32_t GetInt(const std::string& key) const = 0;
  virtual float GetFloat(const std::string& key) const = 0;
  virtual bool GetBoolean(const std::string& key) const = 0;
  // An authored asset, or nullptr when none is stored.
  virtual engine::Object* GetObject(const std::string& key) const = 0;
  // GetObject(key) as a T: nullptr when nothing is stored; an object of another type raises
  // InvalidCastException.
  template <typename T>
  T* GetObject(const std::string& key) const {
    engine::Object* object = GetObject(key);
    if (object == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr)
      throw InvalidCastException("Unable to cast the object stored under key '" + key + "' to type '" + TypeName<T>() +
                                 "'.");
    return typed;
  }

  virtual void SetString(const std::string& key, std::string val) = 0;
  virtual void SetInt(const std::string& key, int32_t val) = 0;
  virtual void SetFloat(const std::string& key, float val) = 0;
  virtual void SetBool(const std::string& key, bool val) = 0;
  virtual void SetObject(const std::string& key, engine::Object* val) = 0;

  virtual void ResetString(const std::string& key) = 0;
  virtual void ResetInt(const std::string& key) = 0;
  virtual void ResetFloat(const std::string& key) = 0;
  virtual void ResetBool(const std::string& key) = 0;
  virtual void ResetObject(const std::string& key) = 0;

  virtual void ResetAll() = 0;
  virtual void ClearUnused() = 0;

 protected:
  AbstractConfigAsset() = default;

 private:
  std::string name_;
};

}  // namespace Common::Configuration::Assets
