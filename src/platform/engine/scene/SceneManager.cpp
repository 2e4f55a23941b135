/*
 * Turns authored scenes and prefabs into live objects and tears them down again, one scene at a
 * time. LoadScene only stores an index in pending_, which RunPendingLoad later hands to
 * LoadSceneNow; each LoadSceneNow parses first and ends in Load, which unloads the old scene,
 * makes a container, builds the tree with Fill and starts the container. Spawn uses the same Fill
 * for prefabs and clones, but injects them afterwards. The flags loading_, unloading_ and
 * atSafePoint_ decide which calls are accepted at a given moment, and builtFrom_ links each built
 * object to the authored data a clone is made from.
 */
#include "platform/engine/scene/SceneManager.hpp"

#include "platform/engine/CallbackGuard.hpp"

#include "platform/di/DiContainer.hpp"
#include "platform/di/DiErrors.hpp"
#include "platform/di/InstallerRegistry.hpp"
#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/scene/SceneParser.hpp"
#include "platform/log/Log.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Used in messages only. SceneFiles builds the path it opens from separate parts, so a change of
// name or folder has to be made in both places.
constexpr const char* kSceneList = "scenes/scenes.json";

// Sets a flag for the lifetime of the object.
class FlagScope {
 public:
  // The destructor also runs when a load throws, so the flag cannot stay set. It writes false
  // rather than the earlier value, so two scopes on the same flag must not nest.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Drops the folder and the last extension: "levels/main.json" gives "main".
std::string StemOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

}  // namespace

SceneManager::SceneManager(Runtime& runtime, SceneManagerOptions options)
    : runtime_(runtime), options_(std::move(options)) {
  if (!options_.components) throw std::invalid_argument("SceneManager needs a component registry");
  if (!options_.installers) throw std::invalid_argument("SceneManager needs an installer registry");
}

SceneManager::~SceneManager() {
  try {
    // Skipped while a load or unload is still on the stack, since Unload would then run inside
    // itself or pull the objects from under Load. An exception leaving a destructor would end the
    // program, hence the catch.
    if (!loading_ && !unloading_) Unload();
  } catch (const std::exception& error) {
    logging::Error("Unloading scene '{}' at shutdown failed: {}", current_.name, error.what());
  }
}

// --- scene list --------------------------------------------------------------------------------

std::vector<std::string> SceneManager::SceneFiles() const {
  // The list is read from disk at each call and not kept, so an index is checked against the file
  // as it is at that moment.
  return SceneParser::ParseSceneList(
      SceneParser::ReadJsonFile(options_.assetsFolder / "scenes" / "scenes.json", kSceneList), kSceneList);
}

int32_t SceneManager::ResolveIndex(int32_t buildIndex, const std::vector<std::string>& files) const {
  // With three files, 0 to 2 pass and 3 is refused. The signed cast in the message matters for an
  // empty list: the upper end then prints as -1 instead of wrapping to a huge number.
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= files.size())
    throw SceneLoadError(fmt::format("scene index {} is out of range: {} lists {} scene{} (0..{})", buildIndex,
                                     kSceneList, files.size(), files.size() == 1 ? "" : "s",
                                     static_cast<int64_t>(files.size()) - 1));
  return buildIndex;
}

// File names win over declared names, whatever their order. If a.json declares the name "main" and
// main.json comes second, "main" gives 1, and no scene file is opened to find that out.
int32_t SceneManager::ResolveName(std::string_view name, const std::vector<std::string>& files) const {
  for (std::size_t i = 0; i < files.size(); ++i)
    if (StemOf(files[i]) == name) return static_cast<int32_t>(i);
  // Declared names need the files themselves; one that cannot be read simply does not match.
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      const nlohmann::json document =
          SceneParser::ReadJsonFile(options_.assetsFolder / "scenes" / files[i], "scenes/" + files[i]);
      // value() throws a type error on anything but an object, which the catch below would not
      // take, so that is tested first. A missing name yields null, which equals no string.
      if (document.is_object() && document.value("name", nlohmann::json()) == name) return static_cast<int32_t>(i);
    } catch (const SceneLoadError&) {
    }
  }
  throw SceneLoadError(fmt::format("no scene named '{}' in {} (scenes: {})", name, kSceneList, fmt::join(files, ", ")));
}

// The callback leads back to PrefabTree, so a prefab placed inside another is parsed by a second
// parser while the first one waits. Cache and cycle check therefore live in the manager, not in
// the parser.
SceneParser SceneManager::MakeParser() const {
  return SceneParser(*options_.components, *options_.installers,
                     [this](const std::string& name) { return PrefabTree(name); });
}

AuthoredScene SceneManager::ParseSceneFile(const std::string& file) const {
  const std::string shown = "scenes/" + file;
  return MakeParser().ParseScene(SceneParser::ReadJsonFile(options_.assetsFolder / "scenes" / file, shown), shown);
}

std::shared_ptr<const AuthoredObject> SceneManager::PrefabTree(const std::string& name) const {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
  const std::string shown = "prefabs/" + name + ".json";
  // The prefabs being parsed form a stack. If a places b and b places a, the stack holds a, b when
  // a is asked for again, and the error says "through a > b". Without this the recursion would not
  // end.
  if (std::find(prefabsParsing_.begin(), prefabsParsing_.end(), name) != prefabsParsing_.end())
    throw SceneLoadError(
        fmt::format("{}: the prefab contains itself (through {})", shown, fmt::join(prefabsParsing_, " > ")));
  prefabsParsing_.push_back(name);
  std::shared_ptr<const AuthoredObject> authored;
  try {
    authored = MakeParser().ParsePrefab(
        SceneParser::ReadJsonFile(options_.assetsFolder / "prefabs" / (name + ".json"), shown), shown);
  } catch (...) {
    // The name must leave the stack on failure too, or the next attempt would be taken for a
    // cycle. A failed prefab is not cached, so that attempt reads the file again.
    prefabsParsing_.pop_back();
    throw;
  }
  prefabsParsing_.pop_back();
  prefabs_.emplace(name, authored);
  return authored;
}

// --- requests ----------------------------------------------------------------------------------

void SceneManager::Report(const std::string& text) const {
  // Callers count on this not returning: after a failed lookup or parse they would otherwise go on
  // with an index of -1 or an empty scene.
  logging::Error("Scene load failed: {}", text);
  throw SceneLoadError(text);
}

// One slot, last request wins. It may be filled while a scene is loading, for example from an
// Awake; the request then waits for the next safe point.
void SceneManager::Request(int32_t buildIndex) {
  if (pending_ && *pending_ != buildIndex)
    logging::Debug("Scene request {} replaces the request {} made earlier", buildIndex, *pending_);
  pending_ = buildIndex;
}

void SceneManager::LoadScene(int32_t buildIndex) {
  if (unloading_) {
    logging::Warning("LoadScene({}) asked while scene '{}' unloads; dropped", buildIndex, current_.name);
    return;
  }
  int32_t index = -1;
  try {
    // Resolved now so that a bad index throws to the caller who gave it. Only the number is
    // stored; the list and the scene file are read again when the load runs.
    index = ResolveIndex(buildIndex, SceneFiles());
  } catch (const SceneLoadError& error) {
    Report(error.what());
  }
  Request(index);
}

void SceneManager::LoadScene(std::string_view name) {
  if (unloading_) {
    logging::Warning("LoadScene(\"{}\") asked while scene '{}' unloads; dropped", name, current_.name);
    return;
  }
  int32_t index = -1;
  try {
    index = ResolveName(name, SceneFiles());
  } catch (const SceneLoadError& error) {
    Report(error.what());
  }
  Request(index);
}

void SceneManager::RunPendingLoad() {
  if (!pending_) return;
  const int32_t index = *pending_;
  // Cleared before the load, so a request made by the new scene's own callbacks is kept rather
  // than wiped afterwards.
  pending_.reset();
  // Lets LoadSceneNow through CheckCanLoadNow even if the runtime still counts as inside a frame
  // here.
  FlagScope safePoint(atSafePoint_);
  failedLoad_.reset();
  try {
    LoadSceneNow(index);
  } catch (const SceneLoadError& error) {
    // Logged already; nobody waits for this load to answer, so it is kept for the program.
    failedLoad_ = error.what();
  }
}

// Breaking these rules is a programming error, so it throws std::logic_error and is not logged
// through Report. RunPendingLoad does not catch it either.
void SceneManager::CheckCanLoadNow(const char* what) const {
  if (loading_ || unloading_)
    throw std::logic_error(fmt::format("{}: a scene is loading or unloading right now; use LoadScene", what));
  if (runtime_.InFrame() && !atSafePoint_)
    throw std::logic_error(fmt::format("{} cannot run inside a frame; use LoadScene", what));
}

void SceneManager::LoadSceneNow(int32_t buildIndex) {
  CheckCanLoadNow("LoadSceneNow");
  AuthoredScene scene;
  int32_t index = -1;
  try {
    const std::vector<std::string> files = SceneFiles();
    index = ResolveIndex(buildIndex, files);
    scene = ParseSceneFile(files[static_cast<std::size_t>(index)]);
  } catch (const SceneLoadError& error) {
    Report(error.what());
  }
  // Outside the try block because Load reports its own failures; inside it they would be logged
  // twice.
  Load(scene, index, {});
}

void SceneManager::LoadSceneNow(std::string_view name) {
  // Checked here as well as in the overload called below, so that a misplaced call is refused
  // before any file is read.
  CheckCanLoadNow("LoadSceneNow");
  int32_t index = -1;
  try {
    index = ResolveName(name, SceneFiles());
  } catch (const SceneLoadError& error) {
    Report(error.what());
  }
  LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(const nlohmann::json& document, const std::string& file,
                                std::vector<std::unique_ptr<di::Installer>> extraInstallers) {
  CheckCanLoadNow("LoadSceneNow");
  AuthoredScene scene;
  try {
    scene = MakeParser().ParseScene(document, file);
  } catch (const SceneLoadError& error) {
    Report(error.what());
  }
  // The document comes from memory, but prefabs it places are still read from the assets folder.
  // The index -1 marks a scene that is not in the list.
  Load(scene, -1, std::move(extraInstallers));
}

void SceneManager::UnloadNow() {
  CheckCanLoadNow("UnloadNow");
  Unload();
}

di::DiContainer& SceneManager::Container() {
  if (!container_) throw std::logic_error("No scene is loaded, so there is no scene container");
  return *container_;
}

// --- loading and unloading ---------------------------------------------------------------------

void SceneManager::Load(const AuthoredScene& scene, int32_t buildIndex,
                        std::vector<std::unique_ptr<di::Installer>> extra) {
  // Stays set until this function returns or throws, so callbacks and observers run from here
  // cannot call LoadSceneNow or UnloadNow.
  FlagScope loading(loading_);
  Unload();
  try {
    // Comes before the tree is built because Fill turns layer names into numbers through layers_.
    TakeLayers(scene);
    container_ = std::make_unique<di::DiContainer>(options_.projectContainer);
    // Set before any object wakes, so an Awake that asks for the current scene gets the new one.
    current_ = {scene.name, buildIndex};
    runtime_.scene().SetName(scene.name);

    for (std::size_t i = 0; i < scene.installers.size(); ++i) {
      try {
        // The position goes into the error: if the second installer of scenes/main.json fails, the
        // text starts "scenes/main.json: /installers/1:".
        container_->Install(options_.installers->Create(scene.installers[i]));
      } catch (const std::exception& error) {
        throw SceneLoadError(fmt::format("{}: /installers/{}: installer '{}' failed: {}", scene.file, i,
                                         scene.installers[i], error.what()));
      }
    }
    for (auto& installer : extra) {
      try {
        container_->Install(std::move(installer));
      } catch (const std::exception& error) {
        throw SceneLoadError(fmt::format("{}: an installer given with the scene failed: {}", scene.file, error.what()));
      }
    }

    // Roots are held inactive while the tree is built, so no callback runs before injection.
    std::vector<std::pair<GameObject*, bool>> roots;
    std::vector<Component*> made;
    for (const auto& authored : scene.objects) {
      GameObject& root = runtime_.CreateObject(authored->name);
      root.SetActive(false);
      // The authored state is put aside because the root was just switched off; it is applied in
      // the Start callback below.
      roots.emplace_back(&root, authored->active);
      Fill(root, authored, container_.get(), made);
    }

    try {
      container_->Start([&roots] {
        // A component that cannot wake (a field naming an object that is not there) fails the
        // load, so a misspelt scene never starts half wired.
        CallbackFailureCollector failures("Awake");
        // Failures are looked at only after the last root, so one error can list those of several
        // objects.
        for (auto& [root, active] : roots) root->SetActive(active);
        if (!failures.Failures().empty())
          throw std::runtime_error(fmt::format("{}", fmt::join(failures.Failures(), "; ")));
      });
    } catch (const std::exception& error) {
      throw SceneLoadError(fmt::format("scene '{}' ({}) could not start: {}", scene.name, scene.file, error.what()));
    }
  } catch (const std::exception& error) {
    // A SceneLoadError already names its file; other exceptions get the scene's file put in front.
    // The text is copied before the cleanup begins.
    const bool located = dynamic_cast<const SceneLoadError*>(&error) != nullptr;
    const std::string text = located ? std::string(error.what()) : fmt::format("{}: {}", scene.file, error.what());
    // Nothing was activated: the objects go without callbacks, then the container's own.
    runtime_.DestroyAllObjectsNow();
    // Goes after the objects, whose components may hold references to things the container owns.
    container_.reset();
    builtFrom_.clear();
    current_ = {};
    runtime_.scene().SetName("");
    ReleaseLayers();
    Report(text);
  }
  logging::Info("Scene '{}' loaded ({})", current_.name, scene.file);
  // Published with loading_ still set: an observer that wants another scene has to use LoadScene.
  loaded_.Publish(current_);
}

// Also works with no scene loaded. container_ stays in place while the objects are destroyed, so
// their callbacks can still reach it, and what it owns outlives the components that were injected
// with it.
void SceneManager::Unload() {
  FlagScope unloading(unloading_);
  if (container_) container_->DisposeHooks();
  runtime_.DestroyAllObjectsNow();
  if (container_) container_->DestroyOwned();
  container_.reset();
  // Keyed by address, so entries must not live on into the next scene, where new objects may get
  // the same addresses.
  builtFrom_.clear();
  current_ = {};
  runtime_.scene().SetName("");
  ReleaseLayers();
}

void SceneManager::TakeLayers(const AuthoredScene& scene) {
  layers_ = scene.layers;
  if (scene.layers.empty() && scene.layerCollisions.empty()) return;
  // Holding the world also records that the matrix belongs to this scene. With physics_ null,
  // ReleaseLayers leaves the matrix alone.
  physics_ = PhysicsWorld::For(runtime_);
  // Clears pairs set earlier by code, so the scene's own pairs start from a known state.
  physics_->ResetLayerCollisions();
  for (const AuthoredLayerCollision& pair : scene.layerCollisions)
    physics_->SetLayerCollision(pair.a, pair.b, pair.collide);
}

void SceneManager::ReleaseLayers() {
  layers_.clear();
  if (!physics_) return;
  physics_->ResetLayerCollisions();
  physics_.reset();
}

int32_t SceneManager::NameToLayer(std::string_view name) const {
  // An empty entry in layers_ is an unnamed layer and must not be found by name. With "Default",
  // "", "Water", asking for "Water" gives 2, while "" would give 1 without this test.
  if (name.empty()) return -1;
  const auto it = std::find(layers_.begin(), layers_.end(), name);
  return it == layers_.end() ? -1 : static_cast<int32_t>(it - layers_.begin());
}

// --- building ----------------------------------------------------------------------------------

void SceneManager::Fill(GameObject& object, const std::shared_ptr<const AuthoredObject>& authored,
                        di::DiContainer* bindInto, std::vector<Component*>& made) {
  // Can throw: a prefab instantiated from code may name a layer the current scene lacks, and this
  // is where that shows.
  object.SetLayer(SceneParser::LayerOf(*authored, layers_));
  Transform& transform = object.transform();
  transform.SetLocalPosition(authored->position);
  transform.SetLocalEulerAngles(authored->rotation);
  transform.SetLocalScale(authored->scale);
  // Done for children too, so a part of a tree can be cloned on its own.
  Remember(object, authored);
  // bindInto is null when called from Spawn; nothing is bound then.
  if (bindInto && authored->bind)
    bindInto->BindInstance(object, di::Interfaces<>{}, {.bindSelf = true, .id = authored->id});

  for (const AuthoredComponent& component : authored->components) {
    Component* created = nullptr;
    try {
      created = &options_.components->Create(component.type, object, component.fields);
    } catch (const ComponentFieldError& error) {
      // The component knows only the place inside its fields. The component's file and location
      // are added here so the message points into the authored file, under
      // ".../components/1/fields".
      const JsonReadError placed =
          JsonReadError("", error.Location(), error.Problem()).Within(component.file, component.location + "/fields");
      throw SceneLoadError(placed.what());
    } catch (const ComponentRegistryError& error) {
      throw SceneLoadError(fmt::format("{}: {}/fields: {}", component.file, component.location, error.what()));
    }
    // Order is depth first, an object's components before those of its children; Spawn injects in
    // this order.
    made.push_back(created);
    if (bindInto) {
      // Called for unbound components as well, since this is also how the container learns which
      // ones to inject.
      options_.components->AddToContainer(
          *created, *bindInto, {.bind = component.bind, .contracts = component.contracts, .id = component.id});
      // With ids "play" and "click", the call above binds "play" and this loop binds "click".
      // Contracts are left out here, so they are bound under the first id only.
      for (const std::string& id : component.moreIds)
        options_.components->AddToContainer(*created, *bindInto, {.bind = true, .contracts = false, .id = id});
    }
  }
  for (const auto& childAuthored : authored->children) {
    GameObject& child = runtime_.CreateObject(childAuthored->name, &object);
    // Wakes nothing even when true, because the root above is still inactive.
    child.SetActive(childAuthored->active);
    Fill(child, childAuthored, bindInto, made);
  }
}

GameObject& SceneManager::Spawn(const std::shared_ptr<const AuthoredObject>& authored, GameObject* parent,
                                const std::string& what) {
  // Tested before an object is created, so there is nothing to undo.
  if (!container_) throw std::logic_error(fmt::format("Instantiate {}: no scene is loaded", what));
  GameObject& root = runtime_.CreateObject(authored->name, parent);
  root.SetActive(false);
  try {
    std::vector<Component*> made;
    Fill(root, authored, nullptr, made);
    // Every component is injected before the failures are reported, all in one error.
    std::vector<std::string> failures;
    for (Component* component : made) {
      try {
        // Only resolution errors are gathered. Another exception ends the loop at once and goes to
        // the cleanup below.
        options_.components->InjectLate(*component, *container_);
      } catch (const di::ResolutionError& error) {
        failures.emplace_back(error.what());
      }
    }
    if (!failures.empty())
      throw di::ResolutionError(fmt::format("Instantiate {}: {}", what, fmt::join(failures, "\n")));
  } catch (...) {
    // Never activated, so it goes at the end of the frame without a callback.
    runtime_.Destroy(root);
    throw;
  }
  // Last step, because Awake and OnEnable may run inside this call and need the injected fields.
  root.SetActive(authored->active);
  return root;
}

GameObject& SceneManager::Instantiate(std::string_view prefabName, GameObject* parent) {
  // The name comes from code here. Names inside scene and prefab files get the same check from the
  // parser.
  if (std::string problem = SceneParser::CheckRelativeName(prefabName); !problem.empty())
    throw SceneLoadError(fmt::format("Instantiate: prefab name '{}' {}", prefabName, problem));
  return Spawn(PrefabTree(std::string(prefabName)), parent, fmt::format("prefab '{}'", prefabName));
}

GameObject& SceneManager::Instantiate(const GameObject& original, GameObject* parent) {
  auto it = builtFrom_.find(&original);
  // An expired entry belongs to a dead object whose address a new one now has; without this test
  // the clone would be made from the wrong data.
  if (it == builtFrom_.end() || it->second.life.expired())
    throw std::invalid_argument(
        fmt::format("Instantiate: '{}' was not built from authored data, so it cannot be cloned", original.Path()));
  // Copied: building the clone adds to builtFrom_, which may rehash.
  const std::shared_ptr<const AuthoredObject> authored = it->second.source;
  return Spawn(authored, parent, fmt::format("clone of '{}'", original.Path()));
}

bool SceneManager::IsAuthored(const GameObject& object) const {
  auto it = builtFrom_.find(&object);
  // An entry alone is not enough, for the same reason as in Instantiate: it may be left from a
  // dead object at this address.
  return it != builtFrom_.end() && !it->second.life.expired();
}

void SceneManager::Remember(const GameObject& object, const std::shared_ptr<const AuthoredObject>& authored) {
  // Objects die without telling us; their entries are dropped now and then.
  if (builtFrom_.size() >= builtFromPruneAt_) {
    std::erase_if(builtFrom_, [](const auto& entry) { return entry.second.life.expired(); });
    // Doubling keeps the sweeps rare. If 64 entries are all alive, the next sweep comes at 128; if
    // only 14 are left, it comes at 64 again.
    builtFromPruneAt_ = std::max<std::size_t>(64, builtFrom_.size() * 2);
  }
  // Assignment rather than emplace, so a stale entry at a reused address is replaced.
  builtFrom_[&object] = BuiltFrom{object.LifeWatch(), authored};
}

}  // namespace engine
