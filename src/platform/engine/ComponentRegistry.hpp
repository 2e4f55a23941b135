#pragma once
// ComponentRegistry: component types by the name scene files use for them.
//
//   registry.Register<CheeseScript>("CheeseScript");
//   Component& c = registry.Create("CheeseScript", object, {{"speed", 3.5}});
//
// Create builds the component, fills its authored fields, and only then attaches it to the
// object, so Awake (which runs on attach when the object is active) sees the authored values.
// A type fills its fields with a member `void ReadFields(const nlohmann::json& fields)`; a
// type without one accepts only an empty or null field set. ReadFields reads them with
// engine::JsonReader (made without a file, so its locations are relative to the fields); its
// errors are reported as ComponentFieldError, which names the type, the object and the field's
// location, so that the scene loader can place it in the scene file. Any other error of
// ReadFields is a ComponentRegistryError naming the type and the object.
//
// Scene containers. A type registered with Register<T> can join the container of its scene by
// its static type: AddToContainer binds it by reference under T (and T's Contracts), with an
// identifier, or, when it is not bound, only queues it so that T::Inject runs at Start.
// InjectLate injects one made after the container started. Types registered through the
// general form (a factory only) are neither bound nor injected.

#include "platform/di/DiContainer.hpp"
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

// A field value a component type refuses.
class ComponentFieldError : public ComponentRegistryError {
 public:
  ComponentFieldError(const std::string& message, std::string location, std::string problem)
      : ComponentRegistryError(message), location_(std::move(location)), problem_(std::move(problem)) {}

  // The field's JSON pointer within the component's fields ("/hitLimit"; "/" for the fields).
  const std::string& Location() const { return location_; }
  // What is wrong, with the component type and the object: "component 'Text' on 'Menu/Title':
  // expected a text, found number".
  const std::string& Problem() const { return problem_; }

 private:
  std::string location_;
  std::string problem_;
};

template <typename T>
concept ReadsFields = requires(T& component, const nlohmann::json& fields) {
  component.ReadFields(fields);
};

// How a scene component joins its scene's container.
struct ComponentBinding {
  // Bound by reference under its own class, with `id` (empty: none).
  bool bind = false;
  // Also under its class's Contracts (implies bind); the container then runs its Initialize
  // and Dispose hooks as it does for a bound controller.
  bool contracts = false;
  std::string_view id;
};

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using FieldReader = std::function<void(Component&, const nlohmann::json&)>;
  // What the container can do with a component of one static type.
  struct ContainerOps {
    void (*add)(Component&, di::DiContainer&, const ComponentBinding&) = nullptr;
    void (*injectLate)(Component&, di::DiContainer&) = nullptr;  // null: the type declares no Inject
  };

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
        std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, std::move(reader),
        ContainerOpsFor<T>());
  }
  // The general form: any factory, an optional field reader (empty: the type has no fields),
  // and optionally what the container can do with it.
  void Register(std::string name, std::type_index type, Factory factory, FieldReader reader);
  void Register(std::string name, std::type_index type, Factory factory, FieldReader reader, ContainerOps ops);

  template <typename T>
  static ContainerOps ContainerOpsFor() {
    ContainerOps ops;
    ops.add = [](Component& component, di::DiContainer& container, const ComponentBinding& binding) {
      T& typed = static_cast<T&>(component);
      if (binding.contracts)
        container.BindInstance(typed, di::ContractsOf<T>{}, {.bindSelf = true, .hooks = true, .id = binding.id});
      else if (binding.bind)
        container.BindInstance(typed, di::Interfaces<>{}, {.bindSelf = true, .id = binding.id});
      else if constexpr (di::Injectable<T>)
        container.BindInstance(typed, di::Interfaces<>{}, {.bindSelf = false});
    };
    if constexpr (di::Injectable<T>)
      ops.injectLate = [](Component& component, di::DiContainer& container) {
        container.InjectInstance(static_cast<T&>(component));
      };
    return ops;
  }

  bool Contains(std::string_view name) const;
  // Registered names, sorted.
  std::vector<std::string> Names() const;
  // The name `component`'s type is registered under; empty when it is not registered.
  std::string_view NameOf(const Component& component) const;

  // Builds the component `name`, fills `fields`, attaches it to `object`. Throws
  // ComponentRegistryError for an unknown name or fields the type cannot take.
  Component& Create(std::string_view name, GameObject& object, const nlohmann::json& fields = nullptr) const;

  // Whether components registered as `name` can be bound in a container (false for unknown names).
  bool CanBind(std::string_view name) const;
  // Joins `component` (of a registered type) to `container` before it starts, as described at
  // the top. ComponentRegistryError when its type cannot be bound but `binding` asks for it.
  void AddToContainer(Component& component, di::DiContainer& container, const ComponentBinding& binding) const;
  // Injects `component` from a started container when its type declares Inject (di errors pass).
  void InjectLate(Component& component, di::DiContainer& container) const;

 private:
  struct Entry {
    std::type_index type;
    Factory factory;
    FieldReader reader;
    ContainerOps ops;
  };

  const Entry* EntryOf(const Component& component) const;

  std::map<std::string, Entry, std::less<>> entries_;
  std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace engine
