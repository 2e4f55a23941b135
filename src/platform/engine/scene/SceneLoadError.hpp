#pragma once
// SceneLoadError: a scene, the scene list or a prefab could not be read or built. The text names
// the file (relative to the assets folder) and, for a fault in the file, its JSON location:
//   "scenes/main.json: /objects/2/components/0/type: unknown component type 'Foo' (...)"

#include <stdexcept>
#include <string>

namespace engine {

class SceneLoadError : public std::runtime_error {
 public:
  explicit SceneLoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
