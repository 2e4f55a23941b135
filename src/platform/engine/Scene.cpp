/*
 * Holds the root objects by owning pointer and resolves a path by matching its head against the
 * roots and handing the rest to GameObject::Find.
 */
#include "platform/engine/Scene.hpp"

#include "platform/engine/GameObject.hpp"

#include <stdexcept>

namespace engine {

Scene::Scene() = default;
Scene::~Scene() = default;

GameObject& Scene::Root(std::size_t index) const {
  if (index >= roots_.size()) throw std::out_of_range("Scene::Root: index " + std::to_string(index) + " out of range");
  return *roots_[index];
}

GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != head) continue;
    if (slash == std::string_view::npos) return root.get();
    // A failed descent moves on to the next root: with two roots named "A", "A/B" is found even if
    // only the second has a "B".
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

std::unique_ptr<GameObject> Scene::TakeRoot(const GameObject& object) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() != &object) continue;
    // Moved out first, since erase destroys the element.
    auto taken = std::move(*it);
    roots_.erase(it);
    return taken;
  }
  return nullptr;
}

}  // namespace engine
