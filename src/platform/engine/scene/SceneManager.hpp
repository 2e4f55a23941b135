#pragma once
// SceneManager: loads the scenes of assets/scenes, unloads them, and instantiates prefabs and
// clones at run time. The runtime owns it (Runtime::SetSceneManager) and calls it at its safe
// point, after the end of frame and the deferred destroys.
//
// Scene list: assets/scenes/scenes.json, {"scenes": ["boot.json", "main.json"]}; the position is
// the build index. A scene is named by its declared "name" or its file name without ".json".
//
// Loading one scene (single mode), in this order:
//   a. the whole file is parsed and checked (SceneParser.hpp). A bad file creates nothing and
//      the current scene stays as it was.
//   b. the current scene is unloaded (below);
//   c. the scene's layer names take effect (NameToLayer) and, when it names layers or layer
//      pairs, the physics world's layer matrix becomes the scene's (every pair it does not
//      set collides), kept until it unloads; a scene that authors neither leaves the world's
//      matrix as code set it;
//      a container is made for the scene, its parent the project container when one is given,
//      and the listed installers run in order;
//   d. the object tree is built with the components' authored fields; no lifecycle callback runs
//      yet (each root is held inactive). Objects and components with "bind" or "contracts" are
//      bound in the container by reference under their own class (and Contracts), with the
//      identifier; every component whose class declares Inject is injected, bound or not;
//   e. the container starts: it constructs, injects, and reports every missing binding,
//      ambiguous resolution and missing identifier in one error;
//   f. the roots are activated: Awake and OnEnable of the active objects, as for any object;
//      an Awake that throws (a field naming a missing object) fails the load;
//   g. the container's Initialize hooks run; OnSceneLoaded publishes. The components' Start
//      runs in the runtime's next start pass.
// A load that fails after (a) leaves no scene at all: what was built is destroyed and the
// container with it. Every failure is logged at error level and thrown as SceneLoadError.
//
// Unloading: the container's Dispose hooks (every one), then every object of the scene is
// destroyed (OnDisable, OnDestroy), then the container destroys what it made, newest first;
// then the scene's layer names go and a layer matrix it set is reset (every pair collides).
// A scene request made while a scene is unloading is dropped with a warning.
//
// LoadScene (by index or name) only records the request, after checking it names a scene of
// the list (an unknown one is logged and thrown, the current scene stays); the load runs at the
// runtime's safe point of the frame, or of the next frame when asked between frames, so the new
// scene is live for the frame after. A later request in the same frame replaces an earlier one.
// LoadSceneNow loads at once, between frames only (the first scene of a run, tests); a load
// that fails at the safe point has nobody to throw to: it is logged and kept as FailedLoad().
//
// Run-time objects: Instantiate(prefab, parent) builds assets/prefabs/<prefab>.json (parsed once
// and kept); Instantiate(original, parent) rebuilds `original`'s tree from the authored data it
// was made from. A clone therefore gets the authored field values and authored children, never
// the original's run-time state, and what was added to the original at run time is not copied.
// The new tree's components are injected from the scene's container (bindings are closed by
// then, so "bind" and "contracts" have no effect here); then its root is activated (Awake and
// OnEnable at once when active), and Start comes in the next start pass. Both need a loaded
// scene.

#include "platform/di/Installer.hpp"
#include "platform/engine/GuardedSubject.hpp"
#include "platform/engine/scene/AuthoredScene.hpp"
#include "platform/engine/scene/SceneLoadError.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace di {
class DiContainer;
class InstallerRegistry;
}  // namespace di

namespace engine {

class Component;
class ComponentRegistry;
class GameObject;
class PhysicsWorld;
class Runtime;
class SceneParser;

struct SceneManagerOptions {
  // Holds scenes/ and prefabs/.
  std::filesystem::path assetsFolder;
  // Both required; they must outlive the manager.
  const ComponentRegistry* components = nullptr;
  const di::InstallerRegistry* installers = nullptr;
  // The parent of every scene's container (optional; it must outlive the manager).
  di::DiContainer* projectContainer = nullptr;
};

struct LoadedScene {
  std::string name;
  int32_t buildIndex = -1;  // -1 for a scene not loaded from the scene list
};

class SceneManager {
 public:
  // std::invalid_argument when a registry is missing.
  SceneManager(Runtime& runtime, SceneManagerOptions options);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  // Unloads the current scene.
  ~SceneManager();

  const std::filesystem::path& AssetsFolder() const { return options_.assetsFolder; }
  // The scene files of the scene list, by build index (SceneLoadError when the list is bad).
  std::vector<std::string> SceneFiles() const;

  // Deferred to the safe point (see the top).
  void LoadScene(int32_t buildIndex);
  void LoadScene(std::string_view name);
  bool LoadPending() const { return pending_.has_value(); }

  // At once; std::logic_error inside a frame (outside the safe point) or during another load.
  void LoadSceneNow(int32_t buildIndex);
  void LoadSceneNow(std::string_view name);
  // A scene given as a document (`file` names it in errors), with installers made by the caller
  // run after the listed ones. Its build index is -1.
  void LoadSceneNow(const nlohmann::json& scene, const std::string& file,
                    std::vector<std::unique_ptr<di::Installer>> extraInstallers = {});
  // Unloads the current scene, if any; afterwards no scene is loaded. Same rules as LoadSceneNow.
  void UnloadNow();

  bool HasScene() const { return container_ != nullptr; }
  const std::string& CurrentSceneName() const { return current_.name; }
  int32_t CurrentBuildIndex() const { return current_.buildIndex; }
  // The current scene's container; std::logic_error when no scene is loaded.
  di::DiContainer& Container();
  di::DiContainer* TryContainer() { return container_.get(); }
  // Publishes once a scene is loaded, after its Initialize hooks.
  rx::Observable<LoadedScene> OnSceneLoaded() { return loaded_.AsObservable(); }

  GameObject& Instantiate(std::string_view prefabName, GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // The number of the current scene's layer called `name`, -1 when it names no such layer.
  int32_t NameToLayer(std::string_view name) const;
  // The current scene's layer names by number ("" for an unnamed one); empty without a scene.
  const std::vector<std::string>& LayerNames() const { return layers_; }

  // Whether `object` was built from authored data (a scene, a prefab or a clone of those).
  bool IsAuthored(const GameObject& object) const;

  // Why the last load carried out at the safe point failed; empty when it succeeded (or none
  // ran there yet). The program ends its run on it.
  const std::optional<std::string>& FailedLoad() const { return failedLoad_; }

  // ---- driven by the runtime ----
  // The safe point: carries out the pending request, if any.
  void RunPendingLoad();

 private:
  struct BuiltFrom {
    std::weak_ptr<const void> life;
    std::shared_ptr<const AuthoredObject> source;
  };

  int32_t ResolveIndex(int32_t buildIndex, const std::vector<std::string>& files) const;
  int32_t ResolveName(std::string_view name, const std::vector<std::string>& files) const;
  AuthoredScene ParseSceneFile(const std::string& file) const;
  std::shared_ptr<const AuthoredObject> PrefabTree(const std::string& name) const;
  SceneParser MakeParser() const;

  void CheckCanLoadNow(const char* what) const;
  [[noreturn]] void Report(const std::string& text) const;
  void Load(const AuthoredScene& scene, int32_t buildIndex, std::vector<std::unique_ptr<di::Installer>> extra);
  void Unload();
  void TakeLayers(const AuthoredScene& scene);
  void ReleaseLayers();
  void Request(int32_t buildIndex);

  // Builds `authored`'s components and children under `object`; `made` collects the components.
  void Fill(GameObject& object, const std::shared_ptr<const AuthoredObject>& authored, di::DiContainer* bindInto,
            std::vector<Component*>& made);
  GameObject& Spawn(const std::shared_ptr<const AuthoredObject>& authored, GameObject* parent, const std::string& what);
  void Remember(const GameObject& object, const std::shared_ptr<const AuthoredObject>& authored);

  Runtime& runtime_;
  SceneManagerOptions options_;
  std::unique_ptr<di::DiContainer> container_;
  LoadedScene current_;
  std::vector<std::string> layers_;
  // Held while the current scene's layer matrix is in it.
  std::shared_ptr<PhysicsWorld> physics_;
  std::optional<int32_t> pending_;
  std::optional<std::string> failedLoad_;
  bool loading_ = false;
  bool unloading_ = false;
  bool atSafePoint_ = false;
  // Parsed prefabs by name, and the ones being parsed (a prefab that contains itself is an error).
  mutable std::map<std::string, std::shared_ptr<const AuthoredObject>, std::less<>> prefabs_;
  mutable std::vector<std::string> prefabsParsing_;
  std::unordered_map<const GameObject*, BuiltFrom> builtFrom_;
  std::size_t builtFromPruneAt_ = 64;
  GuardedSubject<LoadedScene> loaded_{"OnSceneLoaded observer"};
};

}  // namespace engine
