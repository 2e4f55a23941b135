#pragma once
// Scene: the loaded scene's root objects, in creation order. The runtime owns one scene; it
// owns its roots, which own their children.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  std::size_t RootCount() const { return roots_.size(); }
  GameObject& Root(std::size_t index) const;
  // "Root/Child/Grandchild"; the first match by name at each level, inactive objects included.
  GameObject* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Runtime;

  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(const GameObject& object);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
