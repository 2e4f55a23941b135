#pragma once
// A scene as authored, checked and ready to build: what the scene parser makes of a scene or
// prefab file. These are immutable once parsed and shared: a prefab's tree is shared by every
// scene that places it, and every object built from one keeps it so that it can be cloned.

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AuthoredComponent {
  std::string type;        // a registered component name
  nlohmann::json fields;   // null when none are authored
  bool bind = false;       // bound in the scene's container under its class, with `id`
  bool contracts = false;  // also under its class's Contracts
  std::string id;
  // Further identifiers it is bound under (a "bind" list: the first is `id`), so one button can
  // be both itself and a member of a list such as every button that makes a click sound.
  std::vector<std::string> moreIds;
  // Where it is authored, for errors at build time: the file ("scenes/main.json", or the
  // prefab's) and the JSON pointer ("/objects/0/components/1").
  std::string file;
  std::string location;
};

struct AuthoredObject {
  std::string name;
  bool active = true;
  int32_t layer = 0;
  // A layer given by name: resolved against the names of the scene it is built in (the same
  // prefab may be placed in several scenes), with where it is authored for the error.
  std::string layerName;
  std::string layerFile;
  std::string layerLocation;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler angles in degrees
  glm::vec3 scale{1.0f};
  bool bind = false;  // the object itself bound in the scene's container, with `id`
  std::string id;
  std::vector<AuthoredComponent> components;
  std::vector<std::shared_ptr<const AuthoredObject>> children;
};

// A pair of layers whose objects do (or do not) touch and trigger each other.
struct AuthoredLayerCollision {
  int32_t a = 0;
  int32_t b = 0;
  bool collide = true;
};

struct AuthoredScene {
  std::string name;
  std::string file;  // relative to the assets folder
  std::vector<std::string> installers;
  // Layer names by layer number; an empty name leaves that layer unnamed.
  std::vector<std::string> layers;
  std::vector<AuthoredLayerCollision> layerCollisions;
  std::vector<std::shared_ptr<const AuthoredObject>> objects;
};

}  // namespace engine
