#pragma once
// SceneParser: reads scene, prefab and scene-list files and checks everything that can be
// checked before anything is built, so a bad file creates nothing.
//
// Scene file:  {"name": "Main", "installers": ["GameInstaller"], "layers": ["Default", "Ball", ...],
//               "layerCollisions": [{"a": "Ball", "b": "BallCaptured", "collide": false}, ...],
//               "objects": [object, ...]}
// "layers" names the layers by number (at most 32; "" leaves one unnamed; a name only once);
// "layerCollisions" sets pairs of layers, by name or number, in the physics world's matrix
// (every other pair collides).
// Prefab file: one object.
// Object:      {"name", "active" (true), "layer" (0..31 or a layer name, 0), "transform": {"position": [x,y,z],
//               "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z]}, "bind": "Some/Id",
//               "components": [{"type", "fields": {...}, "bind": "Some/Id" or ["Some/Id", "A/List", ...],
//               "contracts": bool}],
//               "children": [object, ...], "prefab": "ball"}
// An object with "prefab" is that prefab's tree; its own name, active, layer and transform
// members replace the prefab root's, its "bind" binds the placed root, its components and
// children come after the prefab's. Without "prefab", "name" is required. Every member is
// optional otherwise; an unknown member is an error (a misspelt key must not pass silently).
//
// Checked here: JSON syntax and types, component types registered (and bindable where "bind"
// or "contracts" asks for it), installers registered, prefabs present and free of cycles,
// every layer name of the scene's objects (placed prefabs too) named by the scene.
// Field values are read by each component type when it is built. Every error is a
// SceneLoadError naming the file and the JSON location, in the form of engine::JsonReader:
// "scenes/main.json: /objects/2/components/0/type: unknown component type 'Foo' (...)".

#include "platform/engine/scene/AuthoredScene.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace di {
class InstallerRegistry;
}

namespace engine {

class ComponentRegistry;
class JsonReader;

class SceneParser {
 public:
  // Returns the parsed prefab `name` (throws SceneLoadError when it is missing or bad).
  using PrefabSource = std::function<std::shared_ptr<const AuthoredObject>(const std::string& name)>;

  SceneParser(const ComponentRegistry& components, const di::InstallerRegistry& installers, PrefabSource prefabs);

  // `file` is the name shown in errors (relative to the assets folder).
  AuthoredScene ParseScene(const nlohmann::json& document, const std::string& file) const;
  std::shared_ptr<const AuthoredObject> ParsePrefab(const nlohmann::json& document, const std::string& file) const;
  // {"scenes": ["boot.json", ...]}: the scene files by build index.
  static std::vector<std::string> ParseSceneList(const nlohmann::json& document, const std::string& file);

  // Reads a JSON file; SceneLoadError naming `shownName` when it is missing or not valid JSON.
  static nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& shownName);
  // A file name taken from authored data must stay inside its folder: not empty, not absolute,
  // no ".." part. Returns an empty string when it is fine, else what is wrong.
  static std::string CheckRelativeName(std::string_view name);
  // The layer of `object` among the scene's layer names (`layers`, by number); SceneLoadError
  // naming the file and the field when `object` names a layer that is not there.
  static int32_t LayerOf(const AuthoredObject& object, const std::vector<std::string>& layers);

 private:
  // Both throw JsonReadError.
  std::shared_ptr<const AuthoredObject> ParseObject(const JsonReader& value) const;
  AuthoredComponent ParseComponent(const JsonReader& value) const;

  const ComponentRegistry& components_;
  const di::InstallerRegistry& installers_;
  PrefabSource prefabs_;
};

}  // namespace engine
