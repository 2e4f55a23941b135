#include "platform/engine/scene/SceneParser.hpp"

#include "platform/di/InstallerRegistry.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/JsonText.hpp"
#include "platform/engine/scene/SceneLoadError.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

std::string Where(const std::string& file, const std::string& at) { return at.empty() ? file : file + " at " + at; }

[[noreturn]] void Fail(const std::string& file, const std::string& at, const std::string& message) {
  throw SceneLoadError(Where(file, at) + ": " + message);
}

// The readers check a value's type before they take it, so the JSON library has no reason to
// throw; should it all the same, its error names the file and the place like any other.
[[noreturn]] void FailJson(const std::string& file, const std::string& at, const json::exception& error) {
  Fail(file, at, JsonExceptionProblem(error));
}

std::string Index(const std::string& at, const char* member, std::size_t index) {
  return fmt::format("{}/{}/{}", at, member, index);
}

void RequireObject(const json& value, const std::string& file, const std::string& at) {
  if (!value.is_object()) Fail(file, at, fmt::format("an object is expected, got {}", value.type_name()));
}

void CheckMembers(const json& object, std::initializer_list<std::string_view> known, const std::string& file,
                  const std::string& at) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end())
      Fail(file, at + "/" + key, fmt::format("unknown member '{}' (known: {})", key, fmt::join(known, ", ")));
  }
}

const json* Member(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string ReadString(const json& value, const std::string& file, const std::string& at) {
  if (!value.is_string()) Fail(file, at, fmt::format("a string is expected, got {}", value.type_name()));
  return value.get<std::string>();
}

bool ReadBool(const json& value, const std::string& file, const std::string& at) {
  if (!value.is_boolean()) Fail(file, at, fmt::format("true or false is expected, got {}", value.type_name()));
  return value.get<bool>();
}

const json& ReadArray(const json& value, const std::string& file, const std::string& at) {
  if (!value.is_array()) Fail(file, at, fmt::format("an array is expected, got {}", value.type_name()));
  return value;
}

int32_t ReadLayer(const json& value, const std::string& file, const std::string& at) {
  const bool inRange = (value.is_number_unsigned() && value.get<uint64_t>() <= 31) ||
                       (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 31);
  if (!inRange) Fail(file, at, fmt::format("a layer is a whole number 0..31, got {}", value.dump()));
  return static_cast<int32_t>(value.get<int64_t>());
}

glm::vec3 ReadVector(const json& value, const std::string& file, const std::string& at) {
  if (!value.is_array() || value.size() != 3)
    Fail(file, at, fmt::format("an array of 3 numbers is expected, got {}", value.dump()));
  glm::vec3 result{0.0f};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const json& item = value[axis];
    const std::string itemAt = fmt::format("{}/{}", at, axis);
    if (!item.is_number()) Fail(file, itemAt, fmt::format("a number is expected, got {}", item.type_name()));
    // Checked before the conversion: a double beyond the float range does not convert.
    const double number = item.get<double>();
    if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
      Fail(file, itemAt, fmt::format("{} does not fit a float", item.dump()));
    result[static_cast<glm::length_t>(axis)] = static_cast<float>(number);
  }
  return result;
}

}  // namespace

SceneParser::SceneParser(const ComponentRegistry& components, const di::InstallerRegistry& installers,
                         PrefabSource prefabs)
    : components_(components), installers_(installers), prefabs_(std::move(prefabs)) {}

AuthoredScene SceneParser::ParseScene(const json& document, const std::string& file) const try {
  RequireObject(document, file, "");
  CheckMembers(document, {"name", "installers", "objects"}, file, "");
  AuthoredScene scene;
  scene.file = file;
  const json* name = Member(document, "name");
  if (!name) Fail(file, "", "a scene needs a \"name\"");
  scene.name = ReadString(*name, file, "/name");
  if (const json* installers = Member(document, "installers")) {
    ReadArray(*installers, file, "/installers");
    for (std::size_t i = 0; i < installers->size(); ++i) {
      const std::string at = Index("", "installers", i);
      std::string installer = ReadString((*installers)[i], file, at);
      if (!installers_.Has(installer)) Fail(file, at, fmt::format("unknown installer '{}'", installer));
      scene.installers.push_back(std::move(installer));
    }
  }
  if (const json* objects = Member(document, "objects")) {
    ReadArray(*objects, file, "/objects");
    for (std::size_t i = 0; i < objects->size(); ++i)
      scene.objects.push_back(ParseObject((*objects)[i], file, Index("", "objects", i)));
  }
  return scene;
} catch (const json::exception& error) {
  FailJson(file, "", error);
}

std::shared_ptr<const AuthoredObject> SceneParser::ParsePrefab(const json& document, const std::string& file) const {
  return ParseObject(document, file, "");
}

std::shared_ptr<const AuthoredObject> SceneParser::ParseObject(const json& value, const std::string& file,
                                                               const std::string& at) const try {
  RequireObject(value, file, at);
  CheckMembers(value, {"name", "active", "layer", "transform", "bind", "components", "children", "prefab"}, file, at);

  std::shared_ptr<AuthoredObject> authored;
  if (const json* prefab = Member(value, "prefab")) {
    const std::string prefabAt = at + "/prefab";
    const std::string prefabName = ReadString(*prefab, file, prefabAt);
    if (std::string problem = CheckRelativeName(prefabName); !problem.empty())
      Fail(file, prefabAt, fmt::format("prefab name '{}' {}", prefabName, problem));
    std::shared_ptr<const AuthoredObject> base;
    try {
      base = prefabs_(prefabName);
    } catch (const SceneLoadError& error) {
      Fail(file, prefabAt, fmt::format("prefab '{}': {}", prefabName, error.what()));
    }
    authored = std::make_shared<AuthoredObject>(*base);
  } else {
    const json* name = Member(value, "name");
    if (!name) Fail(file, at, "an object needs a \"name\" (or a \"prefab\")");
    authored = std::make_shared<AuthoredObject>();
  }
  authored->origin = Where(file, at);

  if (const json* name = Member(value, "name")) authored->name = ReadString(*name, file, at + "/name");
  if (const json* active = Member(value, "active")) authored->active = ReadBool(*active, file, at + "/active");
  if (const json* layer = Member(value, "layer")) authored->layer = ReadLayer(*layer, file, at + "/layer");
  if (const json* transform = Member(value, "transform")) {
    const std::string transformAt = at + "/transform";
    RequireObject(*transform, file, transformAt);
    CheckMembers(*transform, {"position", "rotation", "scale"}, file, transformAt);
    if (const json* v = Member(*transform, "position"))
      authored->position = ReadVector(*v, file, transformAt + "/position");
    if (const json* v = Member(*transform, "rotation"))
      authored->rotation = ReadVector(*v, file, transformAt + "/rotation");
    if (const json* v = Member(*transform, "scale")) authored->scale = ReadVector(*v, file, transformAt + "/scale");
  }
  if (const json* bind = Member(value, "bind")) {
    authored->bind = true;
    authored->id = ReadString(*bind, file, at + "/bind");
  }
  if (const json* components = Member(value, "components")) {
    ReadArray(*components, file, at + "/components");
    for (std::size_t i = 0; i < components->size(); ++i)
      authored->components.push_back(ParseComponent((*components)[i], file, Index(at, "components", i)));
  }
  if (const json* children = Member(value, "children")) {
    ReadArray(*children, file, at + "/children");
    for (std::size_t i = 0; i < children->size(); ++i)
      authored->children.push_back(ParseObject((*children)[i], file, Index(at, "children", i)));
  }
  return authored;
} catch (const json::exception& error) {
  FailJson(file, at, error);
}

AuthoredComponent SceneParser::ParseComponent(const json& value, const std::string& file, const std::string& at) const
    try {
  RequireObject(value, file, at);
  CheckMembers(value, {"type", "fields", "bind", "contracts"}, file, at);
  AuthoredComponent authored;
  authored.origin = Where(file, at);
  const json* type = Member(value, "type");
  if (!type) Fail(file, at, "a component needs a \"type\"");
  authored.type = ReadString(*type, file, at + "/type");
  if (!components_.Contains(authored.type))
    Fail(file, at + "/type",
         fmt::format("unknown component type '{}' (registered: {})", authored.type,
                     fmt::join(components_.Names(), ", ")));
  if (const json* fields = Member(value, "fields")) {
    if (!fields->is_object() && !fields->is_null())
      Fail(file, at + "/fields", fmt::format("an object is expected, got {}", fields->type_name()));
    authored.fields = *fields;
  }
  if (const json* bind = Member(value, "bind")) {
    authored.bind = true;
    authored.id = ReadString(*bind, file, at + "/bind");
  }
  if (const json* contracts = Member(value, "contracts"))
    authored.contracts = ReadBool(*contracts, file, at + "/contracts");
  if ((authored.bind || authored.contracts) && !components_.CanBind(authored.type))
    Fail(file, at + (authored.bind ? "/bind" : "/contracts"),
         fmt::format("component type '{}' cannot be bound: it is not registered by its static type", authored.type));
  return authored;
} catch (const json::exception& error) {
  FailJson(file, at, error);
}

std::vector<std::string> SceneParser::ParseSceneList(const json& document, const std::string& file) try {
  RequireObject(document, file, "");
  CheckMembers(document, {"scenes"}, file, "");
  const json* scenes = Member(document, "scenes");
  if (!scenes) Fail(file, "", "the scene list needs \"scenes\"");
  ReadArray(*scenes, file, "/scenes");
  std::vector<std::string> files;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const std::string at = Index("", "scenes", i);
    std::string name = ReadString((*scenes)[i], file, at);
    if (std::string problem = CheckRelativeName(name); !problem.empty())
      Fail(file, at, fmt::format("scene file '{}' {}", name, problem));
    files.push_back(std::move(name));
  }
  return files;
} catch (const json::exception& error) {
  FailJson(file, "", error);
}

json SceneParser::ReadJsonFile(const std::filesystem::path& path, const std::string& shownName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneLoadError(fmt::format("{}: cannot open the file '{}'", shownName, path.string()));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw SceneLoadError(fmt::format("{}: cannot read the file '{}'", shownName, path.string()));
  try {
    return ParseJsonText(text);
  } catch (const JsonTextError& error) {
    throw SceneLoadError(fmt::format("{} at {}: not valid JSON: {}", shownName, error.Location(), error.Problem()));
  }
}

std::string SceneParser::CheckRelativeName(std::string_view name) {
  if (name.empty()) return "is empty";
  const std::filesystem::path path(name);
  if (path.is_absolute() || name.front() == '/' || name.front() == '\\') return "must be relative to its folder";
  for (const auto& part : path)
    if (part == "..") return "must not leave its folder";
  return {};
}

}  // namespace engine
