/*
 * Maintains the object tree: who owns which child and component, and the cached flag for being
 * active in the hierarchy. SetActive and SetParent change their own state first and then call
 * RefreshActiveInHierarchy, which updates the flags in one pass and runs component callbacks in a
 * second. AddComponent makes the same wake-up calls for a single new component.
 */
#include "platform/engine/GameObject.hpp"

#include "platform/engine/Runtime.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

// The pop_back loop fixes the order of destruction, which clear() would leave unspecified.
GameObject::~GameObject() {
  // Components go before the children, newest first, so a component never outlives the
  // objects it was added after.
  while (!components_.empty()) components_.pop_back();
  children_.clear();
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

GameObject& GameObject::Child(std::size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("GameObject::Child: index " + std::to_string(index) + " out of range on '" + Path() + "'");
  return *children_[index];
}

Component& GameObject::ComponentAt(std::size_t index) const {
  if (index >= components_.size())
    throw std::out_of_range("GameObject::ComponentAt: index " + std::to_string(index) + " out of range on '" + Path() +
                            "'");
  return *components_[index];
}

void GameObject::SetLayer(int32_t layer) {
  if (layer < 0 || layer > 31)
    throw std::out_of_range("Layer " + std::to_string(layer) + " of '" + Path() + "' is not in 0..31");
  layer_ = layer;
}

// An object does not count as its own child, so SetParent tests that case separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// Siblings may share a name, so a failed branch does not end the search. With two children called
// "Panel" and a "Button" only under the second, "Panel/Button" is still found.
GameObject* GameObject::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("AddComponent: a component is required on '" + Path() + "'");
  if (component->owner_) throw std::logic_error("AddComponent: " + component->Describe() + " is attached already");
  if (destroyed_) throw std::logic_error("AddComponent on '" + Path() + "', which is destroyed");
  Component& added = *component;
  // Owner and storage are set before the callbacks below, so Awake can already reach its object.
  // On an inactive object Awake waits for RefreshActiveInHierarchy.
  added.owner_ = this;
  components_.push_back(std::move(component));
  runtime_.RegisterComponent(added);
  if (activeInHierarchy_) {
    added.CallAwake();
    added.CallEnableIfActive();
  }
  return added;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

// Lists each object before its descendants. When a parent goes off, a child that was already off
// itself computes false again and stops there, so it gets no second disable.
void GameObject::CollectChanged(bool parentActive, std::vector<GameObject*>& changed) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (const auto& child : children_) child->CollectChanged(now, changed);
}

void GameObject::RefreshActiveInHierarchy() {
  std::vector<GameObject*> changed = runtime_.TakeObjectList();
  CollectChanged(parent_ ? parent_->activeInHierarchy_ : true, changed);
  // The flags are all set before any callback runs, so a callback sees the final state. A
  // callback may change the hierarchy again; each call re-checks the component's state.
  for (GameObject* object : changed) {
    // The count is taken before any callback, because a component added by a callback has had its
    // wake-up calls from AddComponent. The second bound in the loops covers a list that shrinks
    // meanwhile.
    const std::size_t count = object->components_.size();
    if (object->activeInHierarchy_) {
      for (std::size_t i = 0; i < count && i < object->components_.size(); ++i) {
        Component& component = *object->components_[i];
        // If a callback switched the object off again, the nested refresh has already handled its
        // components, so the rest are left alone.
        if (!object->activeInHierarchy_) break;
        component.CallAwake();
        component.CallEnableIfActive();
      }
    } else {
      for (std::size_t i = 0; i < count && i < object->components_.size(); ++i) {
        Component& component = *object->components_[i];
        if (object->activeInHierarchy_) break;
        component.CallDisable();
      }
    }
  }
  runtime_.ReturnObjectList(std::move(changed));
}

// Hands ownership to the caller, who must store the pointer or the object is destroyed with it.
// The remaining siblings keep their order.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (!parent_) return runtime_.scene().TakeRoot(*this);
  auto& siblings = parent_->children_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() != this) continue;
    auto taken = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return taken;
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent == this) throw std::invalid_argument("'" + Path() + "' cannot be its own parent");
  // Moving under a descendant would close a cycle in which the objects own each other and no root
  // reaches them.
  if (parent && parent->IsChildOf(*this))
    throw std::invalid_argument("'" + Path() + "' cannot move under its own descendant '" + parent->Path() + "'");
  if (parent && &parent->runtime_ != &runtime_)
    throw std::invalid_argument("'" + Path() + "' cannot move under an object of another runtime");
  if (destroyed_ || (parent && parent->destroyed_)) return;

  // World values are read while the old parent is still in place, because they depend on it.
  const glm::vec3 worldPosition = transform_.Position();
  const glm::quat worldRotation = transform_.Rotation();
  const glm::vec3 worldScale = transform_.LossyScale();

  std::unique_ptr<GameObject> self = DetachFromParent();
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    runtime_.scene().AddRoot(std::move(self));

  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
    glm::vec3 local = transform_.LocalScale();
    // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. On an axis where
    // the parent scale is practically zero the division is skipped and the old local value stays.
    for (int axis = 0; axis < 3; ++axis)
      if (std::abs(parentScale[axis]) > 1e-12f) local[axis] = worldScale[axis] / parentScale[axis];
    transform_.SetLocalScale(local);
  }
  // Comes last so that the callbacks see the new parent and the final transform.
  RefreshActiveInHierarchy();
}

// Appends to whatever `out` already holds, each object before its descendants.
void GameObject::AppendSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (const auto& child : children_) child->AppendSubtree(out);
}

}  // namespace engine
