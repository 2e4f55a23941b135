/*
 * Checks scene, prefab and scene list documents and turns them into authored data, without
 * creating any object. ParseScene and ParsePrefab go down the tree through ParseObject, which
 * calls itself for children and ParseComponent for components. A placed prefab is fetched through
 * the prefabs_ callback, copied and overlaid with what the placement authors. The registries are
 * asked only whether a name is known and can be bound; field values stay as JSON until the
 * component is built. Layer names likewise stay text until LayerOf looks them up in a scene's
 * list.
 */
#include "platform/engine/scene/SceneParser.hpp"

#include "platform/di/InstallerRegistry.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/scene/SceneLoadError.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

using nlohmann::json;

// The parser's functions throw JsonReadError; the public ones turn it into a SceneLoadError.
SceneLoadError LoadError(const JsonReadError& error) { return SceneLoadError(error.what()); }

// The check happens while the reader is at hand, so the error carries the JSON location of the
// name.
std::string CheckedName(const JsonReader& value, const char* what) {
  std::string name = value.Text();
  if (std::string problem = SceneParser::CheckRelativeName(name); !problem.empty())
    value.Fail(fmt::format("{} '{}' {}", what, name, problem));
  return name;
}

// Bounds both the list of names and a layer given by number, so the highest layer is 31.
constexpr std::size_t kLayerCount = 32;

// The problem with the layer name `name` among `layers`, empty when it names one.
std::string UnknownLayer(const std::string& name, const std::vector<std::string>& layers) {
  // An empty name is refused even if the list has empty entries, since those stand for unnamed
  // layers.
  if (!name.empty() && std::find(layers.begin(), layers.end(), name) != layers.end()) return {};
  std::vector<std::string_view> named;
  for (const std::string& layer : layers)
    if (!layer.empty()) named.push_back(layer);
  if (named.empty()) return fmt::format("unknown layer '{}' (the scene names no layers)", name);
  return fmt::format("unknown layer '{}' (the scene's layers: {})", name, fmt::join(named, ", "));
}

// A layer given by number or by one of the scene's names.
int32_t ReadLayer(const JsonReader& value, const std::vector<std::string>& layers) {
  // A number is only checked against 0 to 31; the layer need not have a name. Anything that is
  // neither a string nor a fitting whole number fails in Whole.
  if (!value.Json().is_string()) return value.Whole<int32_t>(0, static_cast<int32_t>(kLayerCount) - 1);
  const std::string name = value.Text();
  if (std::string problem = UnknownLayer(name, layers); !problem.empty()) value.Fail(problem);
  // Layer number is list position: with "Default", "", "Water", "Water" gives 2. The search cannot
  // miss, because UnknownLayer has just found the name.
  return static_cast<int32_t>(std::find(layers.begin(), layers.end(), name) - layers.begin());
}

// Fails at the first object of the tree that names a layer the scene does not.
void CheckLayerNames(const AuthoredObject& object, const std::vector<std::string>& layers) {
  // Called for its exception; the number is worked out again when the object is built. It throws
  // SceneLoadError, which passes ParseScene's handler unchanged and names the prefab's file when
  // the layer was authored there.
  SceneParser::LayerOf(object, layers);
  for (const auto& child : object.children) CheckLayerNames(*child, layers);
}

}  // namespace

// Both registries are kept by reference and must outlive the parser.
SceneParser::SceneParser(const ComponentRegistry& components, const di::InstallerRegistry& installers,
                         PrefabSource prefabs)
    : components_(components), installers_(installers), prefabs_(std::move(prefabs)) {}

// The handler belongs to the whole function body, so a JsonReadError from any helper below leaves
// as a SceneLoadError.
AuthoredScene SceneParser::ParseScene(const json& document, const std::string& file) const try {
  const JsonReader root(document, file);
  root.KnownMembers({"name", "installers", "layers", "layerCollisions", "objects"});
  AuthoredScene scene;
  scene.file = file;
  scene.name = root.Required("name").Text();
  if (const std::optional<JsonReader> installers = root.Optional("installers")) {
    for (const JsonReader& entry : installers->Elements()) {
      std::string installer = entry.Text();
      // Only looked up here, so a wrong name is found before the current scene is unloaded; the
      // installer is made during the load.
      if (!installers_.Has(installer)) entry.Fail(fmt::format("unknown installer '{}'", installer));
      scene.installers.push_back(std::move(installer));
    }
  }
  // Must be read before layerCollisions, whose entries may use these names.
  if (const std::optional<JsonReader> layers = root.Optional("layers")) {
    const std::vector<JsonReader> entries = layers->Elements();
    if (entries.size() > kLayerCount) layers->Fail(fmt::format("at most {} layers", kLayerCount));
    for (const JsonReader& entry : entries) {
      std::string name = entry.Text();
      // Empty names may repeat. They hold a place in the list so that later names keep their
      // numbers.
      if (!name.empty() && std::find(scene.layers.begin(), scene.layers.end(), name) != scene.layers.end())
        entry.Fail(fmt::format("layer name '{}' is given twice", name));
      scene.layers.push_back(std::move(name));
    }
  }
  if (const std::optional<JsonReader> pairs = root.Optional("layerCollisions")) {
    for (const JsonReader& entry : pairs->Elements()) {
      entry.KnownMembers({"a", "b", "collide"});
      AuthoredLayerCollision pair;
      pair.a = ReadLayer(entry.Required("a"), scene.layers);
      pair.b = ReadLayer(entry.Required("b"), scene.layers);
      pair.collide = entry.Required("collide").Bool();
      scene.layerCollisions.push_back(pair);
    }
  }
  if (const std::optional<JsonReader> objects = root.Optional("objects"))
    for (const JsonReader& entry : objects->Elements()) scene.objects.push_back(ParseObject(entry));
  // A separate pass because ParseObject also serves prefabs, which are parsed without knowing a
  // scene. Placed prefabs are part of the tree by now, so their names are checked as well.
  for (const auto& object : scene.objects) CheckLayerNames(*object, scene.layers);
  return scene;
} catch (const JsonReadError& error) {
  throw LoadError(error);
}

std::shared_ptr<const AuthoredObject> SceneParser::ParsePrefab(const json& document, const std::string& file) const
    try {
  // Layer names are not checked here, since the result may be placed in scenes with different
  // lists.
  return ParseObject(JsonReader(document, file));
} catch (const JsonReadError& error) {
  throw LoadError(error);
}

std::shared_ptr<const AuthoredObject> SceneParser::ParseObject(const JsonReader& value) const {
  value.KnownMembers({"name", "active", "layer", "transform", "bind", "components", "children", "prefab"});

  std::shared_ptr<AuthoredObject> authored;
  if (const std::optional<JsonReader> prefab = value.Optional("prefab")) {
    const std::string prefabName = CheckedName(*prefab, "prefab name");
    std::shared_ptr<const AuthoredObject> base;
    try {
      base = prefabs_(prefabName);
    } catch (const SceneLoadError& error) {
      // The inner error is wrapped at the place that asked for the prefab, so it reads like
      // "scenes/main.json: /objects/3/prefab: prefab 'crate': prefabs/crate.json: ...". Nested
      // prefabs add one such step per level.
      prefab->Fail(fmt::format("prefab '{}': {}", prefabName, error.what()));
    }
    // The prefab's tree is shared, so its root is copied before anything is changed. The copy
    // holds the same child pointers; the children themselves stay shared.
    authored = std::make_shared<AuthoredObject>(*base);
  } else {
    // Only a placed prefab has a name already.
    value.Required("name");
    authored = std::make_shared<AuthoredObject>();
  }

  // From here on the placement is laid over the copy: a member that is not authored keeps the
  // prefab's value, or the default for a new object.
  value.Read("name", authored->name);
  value.Read("active", authored->active);
  // A layer authored here replaces the prefab's in either form. LayerOf prefers a name, so a
  // prefab's "Water" would beat a placement's 3 if the old name were not cleared.
  if (const std::optional<JsonReader> layer = value.Optional("layer")) {
    // A name waits for the scene's layer names (CheckLayerNames, LayerOf).
    authored->layerName.clear();
    if (layer->Json().is_string()) {
      authored->layer = 0;
      authored->layerName = layer->NonEmptyText();
      // Kept with the object because an unknown name is noticed only later, when this reader is
      // gone.
      authored->layerFile = layer->File();
      authored->layerLocation = layer->Location();
    } else {
      authored->layer = layer->Whole<int32_t>(0, static_cast<int32_t>(kLayerCount) - 1);
    }
  }
  // Each part is laid over separately: a placement that gives just a position keeps the prefab's
  // rotation and scale.
  if (const std::optional<JsonReader> transform = value.Optional("transform")) {
    transform->KnownMembers({"position", "rotation", "scale"});
    transform->Read("position", authored->position);
    transform->Read("rotation", authored->rotation);
    transform->Read("scale", authored->scale);
  }
  if (const std::optional<JsonReader> bind = value.Optional("bind")) {
    authored->bind = true;
    authored->id = bind->Text();
  }
  // Appended after the prefab's own components, as children are below; a placement can add to both
  // lists but not change or remove what the prefab has.
  if (const std::optional<JsonReader> components = value.Optional("components"))
    for (const JsonReader& entry : components->Elements()) authored->components.push_back(ParseComponent(entry));
  if (const std::optional<JsonReader> children = value.Optional("children"))
    for (const JsonReader& entry : children->Elements()) authored->children.push_back(ParseObject(entry));
  return authored;
}

AuthoredComponent SceneParser::ParseComponent(const JsonReader& value) const {
  value.KnownMembers({"type", "fields", "bind", "contracts"});
  AuthoredComponent authored;
  // Needed when the component is built, long after the document has been parsed.
  authored.file = value.File();
  authored.location = value.Location();
  const JsonReader type = value.Required("type");
  authored.type = type.Text();
  if (!components_.Contains(authored.type))
    type.Fail(fmt::format("unknown component type '{}' (registered: {})", authored.type,
                          fmt::join(components_.Names(), ", ")));
  if (const std::optional<JsonReader> fields = value.Optional("fields")) {
    // Their values are read by the component type when it is built.
    if (!fields->IsNull()) fields->Object();
    // A copy, so the component data does not depend on the document staying alive.
    authored.fields = fields->Json();
  }
  if (const std::optional<JsonReader> bind = value.Optional("bind")) {
    authored.bind = true;
    // With ["play", "click"], id becomes "play" and moreIds holds "click". A plain string fills id
    // alone.
    if (bind->Json().is_array()) {
      const std::vector<JsonReader> ids = bind->Elements();
      if (ids.empty()) bind->Fail("expected a non-empty list of identifiers");
      authored.id = ids.front().Text();
      for (std::size_t i = 1; i < ids.size(); ++i) authored.moreIds.push_back(ids[i].Text());
    } else {
      authored.id = bind->Text();
    }
  }
  value.Read("contracts", authored.contracts);
  // Found here rather than at build time, so the error can point at the member that asked for the
  // binding; "bind" is blamed first when both are set.
  if ((authored.bind || authored.contracts) && !components_.CanBind(authored.type))
    value.FailAt(
        authored.bind ? "bind" : "contracts",
        fmt::format("component type '{}' cannot be bound: it is not registered by its static type", authored.type));
  return authored;
}

std::vector<std::string> SceneParser::ParseSceneList(const json& document, const std::string& file) try {
  const JsonReader root(document, file);
  root.KnownMembers({"scenes"});
  std::vector<std::string> files;
  // The order of the list is kept, because the position is the build index.
  for (const JsonReader& entry : root.Required("scenes").Elements()) files.push_back(CheckedName(entry, "scene file"));
  return files;
} catch (const JsonReadError& error) {
  throw LoadError(error);
}

json SceneParser::ReadJsonFile(const std::filesystem::path& path, const std::string& shownName) {
  // Binary mode hands the bytes to the JSON parser without line-ending changes. The path is what
  // gets opened; shownName is what errors are filed under.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneLoadError(fmt::format("{}: cannot open the file '{}'", shownName, path.string()));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw SceneLoadError(fmt::format("{}: cannot read the file '{}'", shownName, path.string()));
  try {
    return JsonReader::ParseText(text, shownName);
  } catch (const JsonReadError& error) {
    throw LoadError(error);
  }
}

// A name, when present, wins over the number. ParseScene uses this as a check and SceneManager for
// the real value, so both follow the same rule.
int32_t SceneParser::LayerOf(const AuthoredObject& object, const std::vector<std::string>& layers) {
  if (object.layerName.empty()) return object.layer;
  if (std::string problem = UnknownLayer(object.layerName, layers); !problem.empty())
    throw SceneLoadError(JsonReadError::Message(object.layerFile, object.layerLocation, problem));
  return static_cast<int32_t>(std::find(layers.begin(), layers.end(), object.layerName) - layers.begin());
}

// Returns the second half of a sentence, which callers put after the quoted name, or an empty
// string when there is no problem.
std::string SceneParser::CheckRelativeName(std::string_view name) {
  if (name.empty()) return "is empty";
  const std::filesystem::path path(name);
  // The leading slashes are tested by hand because is_absolute depends on the platform: "/x" is
  // not absolute on Windows, and "\x" is not on Linux.
  if (path.is_absolute() || name.front() == '/' || name.front() == '\\') return "must be relative to its folder";
  // Compares whole path parts, so "ui/../x" is refused while "a..b" passes.
  for (const auto& part : path)
    if (part == "..") return "must not leave its folder";
  return {};
}

}  // namespace engine
