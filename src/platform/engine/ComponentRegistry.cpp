/*
 * Keeps two maps in step: one from a scene name to the way that type is built, filled and bound,
 * the other from a C++ type back to its name. Create goes by name through the first map. Calls
 * that start from a live component go from its dynamic type to the name, then to the entry.
 * Registration has to come first, and nothing here removes an entry later.
 */
#include "platform/engine/ComponentRegistry.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace engine {
namespace {

// Null and {} both count as "no fields", so a type without a reader accepts either. An empty array
// is neither, and Create refuses it as not being an object.
bool IsEmptyFieldSet(const nlohmann::json& fields) {
  return fields.is_null() || (fields.is_object() && fields.empty());
}

}  // namespace

// The default ContainerOps has both function pointers null, so CanBind answers false for these
// types and InjectLate passes over them.
void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory, FieldReader reader) {
  Register(std::move(name), type, std::move(factory), std::move(reader), ContainerOps{});
}

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory, FieldReader reader,
                                 ContainerOps ops) {
  // The checks run before either map is touched, so a refused registration leaves both maps as
  // they were.
  if (name.empty()) throw ComponentRegistryError("A component type needs a name to be registered");
  if (!factory) throw ComponentRegistryError(fmt::format("Component type '{}' needs a factory", name));
  if (entries_.count(name)) throw ComponentRegistryError(fmt::format("Component type '{}' is registered twice", name));
  // A type may have one name only, because names_ holds a single name per type. Registering one
  // class as "A" and then as "B" throws, and the message names "A".
  if (auto it = names_.find(type); it != names_.end())
    throw ComponentRegistryError(
        fmt::format("Component type '{}' is already registered under the name '{}'", name, it->second));
  // The name is copied here because the next statement moves it into the key of entries_.
  names_.emplace(type, name);
  entries_.emplace(std::move(name), Entry{type, std::move(factory), std::move(reader), ops});
}

bool ComponentRegistry::Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

// typeid gives the dynamic type, so a class derived from a registered one is not found unless it
// is registered itself. The returned view points into names_ and does not own its text.
std::string_view ComponentRegistry::NameOf(const Component& component) const {
  auto it = names_.find(std::type_index(typeid(component)));
  return it == names_.end() ? std::string_view() : std::string_view(it->second);
}

Component& ComponentRegistry::Create(std::string_view name, GameObject& object, const nlohmann::json& fields) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    throw ComponentRegistryError(fmt::format("Unknown component type '{}' on '{}' (registered: {})", name,
                                             object.Path(), fmt::join(Names(), ", ")));
  }
  const Entry& entry = it->second;
  // The component is owned locally until the last line, so a throw on the way destroys it and
  // leaves the object without it.
  std::unique_ptr<Component> component = entry.factory();
  if (!component) throw ComponentRegistryError(fmt::format("The factory of component type '{}' made nothing", name));
  if (!IsEmptyFieldSet(fields)) {
    if (!fields.is_object())
      throw ComponentRegistryError(
          fmt::format("Fields of component '{}' on '{}' must be a JSON object", name, object.Path()));
    if (!entry.reader)
      throw ComponentRegistryError(
          fmt::format("Component '{}' on '{}' has no authored fields, but the scene gives some: {}", name,
                      object.Path(), fields.dump()));
    // Both handlers add the component name and the object path. The first also passes location and
    // problem on as separate values, so a caller need not parse the message.
    try {
      entry.reader(*component, fields);
    } catch (const JsonReadError& e) {
      std::string problem = fmt::format("component '{}' on '{}': {}", name, object.Path(), e.Problem());
      throw ComponentFieldError(fmt::format("Cannot read the fields of component '{}' on '{}': {}: {}", name,
                                            object.Path(), e.Location(), e.Problem()),
                                e.Location(), std::move(problem));
    } catch (const std::exception& e) {
      throw ComponentRegistryError(
          fmt::format("Cannot read the fields of component '{}' on '{}': {}", name, object.Path(), e.what()));
    }
  }
  return object.AddComponent(std::move(component));
}

bool ComponentRegistry::CanBind(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.ops.add != nullptr;
}

// Null means the type is not registered. The pointer stays valid across later registrations, since
// std::map does not move its nodes.
const ComponentRegistry::Entry* ComponentRegistry::EntryOf(const Component& component) const {
  auto named = names_.find(std::type_index(typeid(component)));
  if (named == names_.end()) return nullptr;
  auto it = entries_.find(named->second);
  return it == entries_.end() ? nullptr : &it->second;
}

void ComponentRegistry::AddToContainer(Component& component, di::DiContainer& container,
                                       const ComponentBinding& binding) const {
  const Entry* entry = EntryOf(component);
  if (entry && entry->ops.add) {
    entry->ops.add(component, container, binding);
    return;
  }
  // An unbindable component is passed over silently when nothing was asked for. An id alone does
  // not count as a request.
  if (binding.bind || binding.contracts)
    throw ComponentRegistryError(
        fmt::format("{} cannot be bound in a container: its type is not registered by its "
                    "static type",
                    component.Describe()));
}

void ComponentRegistry::InjectLate(Component& component, di::DiContainer& container) const {
  const Entry* entry = EntryOf(component);
  if (entry && entry->ops.injectLate) entry->ops.injectLate(component, container);
}

}  // namespace engine
