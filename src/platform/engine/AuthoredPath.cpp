/*
 * Resolves a path from a component's field to a game object, searching below the object itself or,
 * after a leading slash, across the runtime.
 */
#include "platform/engine/AuthoredPath.hpp"

#include "platform/engine/Runtime.hpp"

namespace engine {

GameObject* FindAuthoredPath(const GameObject& self, std::string_view path) {
  if (path.empty()) return const_cast<GameObject*>(&self);
  if (path.front() != '/') return self.Find(path);
  // "/A/B" is looked up as "A/B"; a lone "/" names no object.
  path.remove_prefix(1);
  if (path.empty()) return nullptr;
  return self.runtime().Find(path);
}

GameObject& RequireAuthoredPath(const Component& who, std::string_view path, std::string_view field) {
  if (GameObject* found = FindAuthoredPath(who.gameObject(), path)) return *found;
  throw std::invalid_argument(who.Describe() + ": no object at " + std::string(field) + " '" + std::string(path) + "'");
}

}  // namespace engine
