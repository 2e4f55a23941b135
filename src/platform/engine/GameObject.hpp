#pragma once
// GameObject: a node of the scene tree with a name, an active flag, a layer, a transform and
// components.
//
// - Ownership: the scene owns root objects, an object owns its children and components.
//   Addresses never change while an object lives; re-parenting moves ownership, not the object.
// - Active in the hierarchy = active itself and every ancestor active. Turning an object on
//   or off, or moving it under an inactive parent, runs OnEnable/OnDisable (and a first Awake)
//   of every component below it whose state changes, parents before children, components in
//   the order they were added.
// - Objects are created and destroyed through the Runtime (CreateObject, Destroy); Destroy is
//   deferred to the end of the frame and takes the children along.
// - Find looks up a descendant by path ("Panel/PlayButton"), inactive objects included.

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Root/Parent/Name", for log lines and error texts.
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int32_t Layer() const { return layer_; }
  // Layers are 0..31 (std::out_of_range otherwise).
  void SetLayer(int32_t layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Runtime& runtime() const { return runtime_; }

  GameObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const;
  // nullptr makes the object a root of the scene. Throws std::invalid_argument when `parent`
  // is the object itself or one of its descendants, or belongs to another runtime.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject& ancestor) const;
  GameObject* Find(std::string_view path) const;

  bool IsDestroyRequested() const { return destroyRequested_; }

  // Adds a component constructed from `args`; Awake/OnEnable run at once when the object is
  // active in the hierarchy.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AddComponent(std::move(component));
    return added;
  }
  // Adds a component built elsewhere (the component registry fills its fields first).
  Component& AddComponent(std::unique_ptr<Component> component);

  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const;

  // The first component of type T (or derived from it), nullptr when none.
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
  }
  // This object first, then its descendants depth first. Skips objects inactive in the
  // hierarchy unless `includeInactive`.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

 private:
  friend class Runtime;
  friend class Scene;

  GameObject(Runtime& runtime, std::string name);

  // Recomputes activeInHierarchy_ below this object and runs the callbacks of those whose
  // state changed.
  void RefreshActiveInHierarchy();
  void CollectChanged(bool parentActive, std::vector<GameObject*>& changed);
  std::unique_ptr<GameObject> DetachFromParent();
  void AppendSubtree(std::vector<GameObject*>& out);

  Runtime& runtime_;
  std::string name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int32_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
