#pragma once
// ComponentRegistry: component types by the name scene files use for them.
//
//   registry.Register<CheeseScript>("CheeseScript");
//   Component& c = registry.Create("CheeseScript", object, {{"speed", 3.5}});
//
// Create builds the component, fills its authored fields, and only then attaches it to the
// object, so Awake (which runs on attach when the object is active) sees the authored values.
// A type fills its fields with a member `void ReadFields(const nlohmann::json& fields)`; a
// type without one accepts only an empty or null field set. Field errors thrown by ReadFields
// are reported as ComponentRegistryError naming the type and the object.

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class ComponentRegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
concept ReadsFields = requires(T& component, const nlohmann::json& fields) {
  component.ReadFields(fields);
};

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using FieldReader = std::function<void(Component&, const nlohmann::json&)>;

  // Registers a default-constructible component type. Throws ComponentRegistryError when the
  // name or the type is registered already.
  template <typename T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "Register<T> needs a Component type");
    static_assert(std::is_default_constructible_v<T>, "Register<T> needs a default constructor");
    FieldReader reader;
    if constexpr (ReadsFields<T>)
      reader = [](Component& component, const nlohmann::json& fields) {
        static_cast<T&>(component).ReadFields(fields);
      };
    Register(
        std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, std::move(reader));
  }
  // The general form: any factory, an optional field reader (empty: the type has no fields).
  void Register(std::string name, std::type_index type, Factory factory, FieldReader reader);

  bool Contains(std::string_view name) const;
  // Registered names, sorted.
  std::vector<std::string> Names() const;
  // The name `component`'s type is registered under; empty when it is not registered.
  std::string_view NameOf(const Component& component) const;

  // Builds the component `name`, fills `fields`, attaches it to `object`. Throws
  // ComponentRegistryError for an unknown name or fields the type cannot take.
  Component& Create(std::string_view name, GameObject& object, const nlohmann::json& fields = nullptr) const;

 private:
  struct Entry {
    std::type_index type;
    Factory factory;
    FieldReader reader;
  };

  std::map<std::string, Entry, std::less<>> entries_;
  std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace engine
