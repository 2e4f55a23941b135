#include "core/config/ConfigAssetLoader.hpp"

#include "core/config/CommonConfigAsset.hpp"
#include "core/config/ConfigAssetErrors.hpp"
#include "core/config/SwitchBetweenConfigAsset.hpp"
#include "core/config/UnionConfigAsset.hpp"
#include "platform/engine/JsonText.hpp"
#include "platform/log/Log.hpp"
#include "platform/storage/AtomicFile.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Configuration::Assets {
namespace {

using nlohmann::json;
using ValueUnion = CommonConfigAsset::ValueUnion;
using ValueTypeEnum = CommonConfigAsset::ValueTypeEnum;

// ---- what the file says, before any asset is made -------------------------------------------

enum class AssetKind { Common, Switch, Union };

struct AuthoredEntry {
  std::string key;
  std::shared_ptr<ValueUnion> value;
  std::optional<std::string> objectName;  // the asset named by "objectValue"
  std::string at;
};

struct AuthoredAsset {
  std::string name;
  AssetKind kind = AssetKind::Common;
  std::string at;
  std::optional<std::vector<AuthoredEntry>> entries;         // leaf
  std::string currentbundleId;                               // switch
  std::vector<std::pair<std::string, std::string>> bundles;  // switch: bundle id, asset name
  std::vector<std::string> children;                         // switch and union: asset names
  std::vector<std::string> childrenAt;                       // where each child is named
};

struct AuthoredFile {
  std::string config;
  std::vector<AuthoredAsset> assets;
};

// ---- error texts ----------------------------------------------------------------------------

class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  const std::string& File() const { return file_; }

  [[noreturn]] void Fail(const std::string& at, const std::string& message) const {
    throw ConfigAssetError((at.empty() ? file_ : file_ + " at " + at) + ": " + message);
  }

  // Values are never printed: only their JSON type.
  void RequireObject(const json& value, const std::string& at) const {
    if (!value.is_object()) Fail(at, fmt::format("an object is expected, got {}", value.type_name()));
  }
  std::string ReadString(const json& value, const std::string& at) const {
    if (!value.is_string()) Fail(at, fmt::format("a string is expected, got {}", value.type_name()));
    return value.get<std::string>();
  }
  const json& ReadArray(const json& value, const std::string& at) const {
    if (!value.is_array()) Fail(at, fmt::format("an array is expected, got {}", value.type_name()));
    return value;
  }
  int32_t ReadInt(const json& value, const std::string& at) const {
    const bool fits = (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)) ||
                      (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT32_MIN &&
                       value.get<int64_t>() <= INT32_MAX);
    if (!fits) Fail(at, fmt::format("a whole number in the 32-bit range is expected, got {}", Kind(value)));
    return static_cast<int32_t>(value.get<int64_t>());
  }
  float ReadFloat(const json& value, const std::string& at) const {
    if (!value.is_number()) Fail(at, fmt::format("a number is expected, got {}", value.type_name()));
    const double number = value.get<double>();
    if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
      Fail(at, "the number does not fit a 32-bit float");
    return static_cast<float>(number);
  }
  bool ReadBool(const json& value, const std::string& at) const {
    if (!value.is_boolean()) Fail(at, fmt::format("true or false is expected, got {}", value.type_name()));
    return value.get<bool>();
  }
  void CheckMembers(const json& object, std::initializer_list<std::string_view> known, const std::string& at) const {
    for (const auto& [member, ignored] : object.items())
      if (std::find(known.begin(), known.end(), member) == known.end())
        Fail(Pointer(at, member), fmt::format("unknown member (known: {})", fmt::join(known, ", ")));
  }

  // A JSON pointer to `member` of the object at `at`.
  static std::string Pointer(const std::string& at, std::string_view member) {
    std::string escaped;
    for (char c : member) {
      if (c == '~')
        escaped += "~0";
      else if (c == '/')
        escaped += "~1";
      else
        escaped += c;
    }
    return at + "/" + escaped;
  }
  static std::string Pointer(const std::string& at, std::size_t index) { return at + "/" + std::to_string(index); }

 private:
  static std::string Kind(const json& value) {
    return value.is_number_integer() ? "a whole number out of range" : std::string(value.type_name());
  }

  std::string file_;
};

const json* Member(const json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// Reads and parses a JSON file; a syntax error is reported by line and column, never with the
// text around it (which may be a secret).
json ParseFile(const std::filesystem::path& path, const Reader& reader) {
  std::optional<std::string> text;
  try {
    text = storage::ReadWholeFile(path);
  } catch (const std::exception& error) {
    reader.Fail("", fmt::format("cannot be read ({})", error.what()));
  }
  if (!text) reader.Fail("", "no such file");
  try {
    return engine::ParseJsonText(*text);
  } catch (const engine::JsonTextError& error) {
    // The reader's own text may quote the token it stopped on, which may be a secret.
    reader.Fail("", fmt::format("not valid JSON ({})", error.Location()));
  }
}

ValueTypeEnum ReadValueType(const json& value, const Reader& reader, const std::string& at) {
  const std::string name = reader.ReadString(value, at);
  if (auto kind = EnumParse<ValueTypeEnum>(name)) return *kind;
  reader.Fail(at, "valueType is one of stringValue, intValue, floatValue, boolValue, objectValue");
}

AuthoredEntry ReadEntry(const json& item, const Reader& reader, const std::string& at) {
  reader.RequireObject(item, at);
  reader.CheckMembers(item, {"key", "value"}, at);
  AuthoredEntry entry;
  entry.at = at;
  const json* key = Member(item, "key");
  if (!key) reader.Fail(at, "an entry needs a \"key\"");
  entry.key = reader.ReadString(*key, Reader::Pointer(at, "key"));

  const json* value = Member(item, "value");
  const std::string valueAt = Reader::Pointer(at, "value");
  if (!value) reader.Fail(at, fmt::format("the entry of key '{}' needs a \"value\"", entry.key));
  reader.RequireObject(*value, valueAt);
  reader.CheckMembers(*value, {"valueType", "stringValue", "intValue", "floatValue", "boolValue", "objectValue"},
                      valueAt);
  entry.value = std::make_shared<ValueUnion>();
  ValueUnion& slots = *entry.value;
  const json* valueType = Member(*value, "valueType");
  if (!valueType) reader.Fail(valueAt, fmt::format("the value of key '{}' needs a \"valueType\"", entry.key));
  slots.valueType = ReadValueType(*valueType, reader, Reader::Pointer(valueAt, "valueType"));
  if (const json* text = Member(*value, "stringValue"); text && !text->is_null())
    slots.stringValue = reader.ReadString(*text, Reader::Pointer(valueAt, "stringValue"));
  if (const json* number = Member(*value, "intValue"))
    slots.intValue = reader.ReadInt(*number, Reader::Pointer(valueAt, "intValue"));
  if (const json* number = Member(*value, "floatValue"))
    slots.floatValue = reader.ReadFloat(*number, Reader::Pointer(valueAt, "floatValue"));
  if (const json* flag = Member(*value, "boolValue"))
    slots.boolValue = reader.ReadBool(*flag, Reader::Pointer(valueAt, "boolValue"));
  if (const json* object = Member(*value, "objectValue"); object && !object->is_null())
    entry.objectName = reader.ReadString(*object, Reader::Pointer(valueAt, "objectValue"));
  return entry;
}

AuthoredAsset ReadAsset(const json& item, const Reader& reader, const std::string& at) {
  reader.RequireObject(item, at);
  AuthoredAsset asset;
  asset.at = at;
  const json* name = Member(item, "name");
  if (!name) reader.Fail(at, "an asset needs a \"name\"");
  asset.name = reader.ReadString(*name, Reader::Pointer(at, "name"));
  const json* type = Member(item, "type");
  if (!type) reader.Fail(at, fmt::format("the asset '{}' needs a \"type\"", asset.name));
  const std::string typeName = reader.ReadString(*type, Reader::Pointer(at, "type"));

  if (typeName == "CommonConfigAsset") {
    asset.kind = AssetKind::Common;
    reader.CheckMembers(item, {"name", "type", "unionParameters"}, at);
    const json* parameters = Member(item, "unionParameters");
    if (!parameters || parameters->is_null()) return asset;
    const std::string listAt = Reader::Pointer(at, "unionParameters");
    const json& list = reader.ReadArray(*parameters, listAt);
    asset.entries.emplace();
    std::set<std::string> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
      AuthoredEntry entry = ReadEntry(list[i], reader, Reader::Pointer(listAt, i));
      if (!keys.insert(entry.key).second)
        reader.Fail(Reader::Pointer(entry.at, "key"),
                    fmt::format("the key '{}' is authored twice in the asset '{}'", entry.key, asset.name));
      asset.entries->push_back(std::move(entry));
    }
  } else if (typeName == "SwitchBetweenConfigAsset") {
    asset.kind = AssetKind::Switch;
    reader.CheckMembers(item, {"name", "type", "currentbundleId", "subconfigs"}, at);
    const json* current = Member(item, "currentbundleId");
    if (!current) reader.Fail(at, fmt::format("the switch '{}' needs a \"currentbundleId\"", asset.name));
    asset.currentbundleId = reader.ReadString(*current, Reader::Pointer(at, "currentbundleId"));
    const json* subconfigs = Member(item, "subconfigs");
    if (!subconfigs) reader.Fail(at, fmt::format("the switch '{}' needs \"subconfigs\"", asset.name));
    const std::string listAt = Reader::Pointer(at, "subconfigs");
    const json& list = reader.ReadArray(*subconfigs, listAt);
    std::set<std::string> bundles;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string entryAt = Reader::Pointer(listAt, i);
      reader.RequireObject(list[i], entryAt);
      reader.CheckMembers(list[i], {"bundleID", "config"}, entryAt);
      const json* bundle = Member(list[i], "bundleID");
      const json* config = Member(list[i], "config");
      if (!bundle || !config) reader.Fail(entryAt, "a switch entry needs a \"bundleID\" and a \"config\"");
      std::string bundleId = reader.ReadString(*bundle, Reader::Pointer(entryAt, "bundleID"));
      if (!bundles.insert(bundleId).second)
        reader.Fail(Reader::Pointer(entryAt, "bundleID"),
                    fmt::format("the bundle id '{}' is given twice in the switch '{}'", bundleId, asset.name));
      std::string child = reader.ReadString(*config, Reader::Pointer(entryAt, "config"));
      asset.bundles.emplace_back(std::move(bundleId), child);
      asset.children.push_back(std::move(child));
      asset.childrenAt.push_back(Reader::Pointer(entryAt, "config"));
    }
  } else if (typeName == "UnionConfigAsset") {
    asset.kind = AssetKind::Union;
    reader.CheckMembers(item, {"name", "type", "subconfigs"}, at);
    const json* subconfigs = Member(item, "subconfigs");
    if (!subconfigs) reader.Fail(at, fmt::format("the union '{}' needs \"subconfigs\"", asset.name));
    const std::string listAt = Reader::Pointer(at, "subconfigs");
    const json& list = reader.ReadArray(*subconfigs, listAt);
    for (std::size_t i = 0; i < list.size(); ++i) {
      asset.children.push_back(reader.ReadString(list[i], Reader::Pointer(listAt, i)));
      asset.childrenAt.push_back(Reader::Pointer(listAt, i));
    }
  } else {
    reader.Fail(Reader::Pointer(at, "type"),
                "unknown asset type (known: CommonConfigAsset, SwitchBetweenConfigAsset, UnionConfigAsset)");
  }
  return asset;
}

// Fails when a switch or union reaches itself through its sub-assets.
void CheckNoCycle(const AuthoredFile& file, const std::map<std::string, std::size_t>& byName, const Reader& reader) {
  enum class Mark { None, Visiting, Done };
  std::vector<Mark> marks(file.assets.size(), Mark::None);
  std::vector<std::size_t> path;
  std::function<void(std::size_t)> visit = [&](std::size_t index) {
    if (marks[index] == Mark::Done) return;
    if (marks[index] == Mark::Visiting) {
      std::vector<std::string> names;
      auto from = std::find(path.begin(), path.end(), index);
      for (auto it = from; it != path.end(); ++it) names.push_back(file.assets[*it].name);
      names.push_back(file.assets[index].name);
      reader.Fail(file.assets[index].at, fmt::format("the config asset '{}' contains itself ({})",
                                                     file.assets[index].name, fmt::join(names, " -> ")));
    }
    marks[index] = Mark::Visiting;
    path.push_back(index);
    for (const std::string& child : file.assets[index].children) visit(byName.at(child));
    path.pop_back();
    marks[index] = Mark::Done;
  };
  for (std::size_t i = 0; i < file.assets.size(); ++i) visit(i);
}

AuthoredFile ReadAssetDocument(const json& document, const Reader& reader) {
  reader.RequireObject(document, "");
  reader.CheckMembers(document, {"config", "assets"}, "");
  AuthoredFile file;
  const json* config = Member(document, "config");
  if (!config) reader.Fail("", "the file needs a \"config\", the name of the asset to bind");
  file.config = reader.ReadString(*config, "/config");
  const json* assets = Member(document, "assets");
  if (!assets) reader.Fail("", "the file needs \"assets\"");
  const json& list = reader.ReadArray(*assets, "/assets");

  std::map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < list.size(); ++i) {
    AuthoredAsset asset = ReadAsset(list[i], reader, Reader::Pointer("/assets", i));
    if (!byName.emplace(asset.name, i).second)
      reader.Fail(Reader::Pointer(asset.at, "name"), fmt::format("the asset name '{}' is used twice", asset.name));
    file.assets.push_back(std::move(asset));
  }
  if (!byName.count(file.config)) reader.Fail("/config", fmt::format("no asset is named '{}'", file.config));
  for (const AuthoredAsset& asset : file.assets) {
    for (std::size_t i = 0; i < asset.children.size(); ++i)
      if (!byName.count(asset.children[i]))
        reader.Fail(asset.childrenAt[i], fmt::format("no asset is named '{}'", asset.children[i]));
    if (asset.entries)
      for (const AuthoredEntry& entry : *asset.entries)
        if (entry.objectName && !byName.count(*entry.objectName))
          reader.Fail(Reader::Pointer(Reader::Pointer(entry.at, "value"), "objectValue"),
                      fmt::format("no asset is named '{}'", *entry.objectName));
  }
  CheckNoCycle(file, byName, reader);
  return file;
}

// Applies the flat override object to every leaf entry of its keys. All or nothing: `file`
// changes only when the whole override file is good.
void ApplyOverrides(AuthoredFile& file, const json& overrides, const Reader& reader) {
  reader.RequireObject(overrides, "");
  std::map<std::string, std::vector<AuthoredEntry*>> targets;
  for (AuthoredAsset& asset : file.assets)
    if (asset.entries)
      for (AuthoredEntry& entry : *asset.entries) targets[entry.key].push_back(&entry);

  struct Change {
    AuthoredEntry* entry;
    std::shared_ptr<ValueUnion> value;
  };
  std::vector<Change> changes;
  std::size_t applied = 0;
  for (const auto& [key, value] : overrides.items()) {
    const std::string at = Reader::Pointer("", key);
    auto found = targets.find(key);
    if (found == targets.end()) {
      logging::Warning("{}: the override of key '{}' matches no authored key; it is ignored", reader.File(), key);
      continue;
    }
    ++applied;
    for (AuthoredEntry* entry : found->second) {
      auto replaced = std::make_shared<ValueUnion>(*entry->value);
      switch (replaced->valueType) {
        case ValueTypeEnum::stringValue:
          replaced->stringValue = reader.ReadString(value, at);
          break;
        case ValueTypeEnum::intValue:
          replaced->intValue = reader.ReadInt(value, at);
          break;
        case ValueTypeEnum::floatValue:
          replaced->floatValue = reader.ReadFloat(value, at);
          break;
        case ValueTypeEnum::boolValue:
          replaced->boolValue = reader.ReadBool(value, at);
          break;
        default:
          reader.Fail(at, fmt::format("the key '{}' is not authored as a text, number or flag", key));
      }
      changes.push_back({entry, std::move(replaced)});
    }
  }
  for (Change& change : changes) change.entry->value = std::move(change.value);
  logging::Info("Configuration: {} override(s) applied from {}", applied, reader.File());
}

std::shared_ptr<ConfigAssetFile> Build(const AuthoredFile& file) {
  std::vector<std::unique_ptr<AbstractConfigAsset>> assets(file.assets.size());
  std::map<std::string, AbstractConfigAsset*> byName;

  // Leaves first; switches and unions once what they contain exists (there is no cycle).
  for (std::size_t i = 0; i < file.assets.size(); ++i) {
    const AuthoredAsset& authored = file.assets[i];
    if (authored.kind != AssetKind::Common) continue;
    std::optional<std::vector<CommonConfigAsset::KeyValueValueUnion>> parameters;
    if (authored.entries) {
      parameters.emplace();
      for (const AuthoredEntry& entry : *authored.entries)
        parameters->push_back({entry.key, std::make_shared<ValueUnion>(*entry.value)});
    }
    assets[i] = std::make_unique<CommonConfigAsset>(std::move(parameters));
    assets[i]->SetName(authored.name);
    byName[authored.name] = assets[i].get();
  }
  std::function<AbstractConfigAsset*(std::size_t)> make = [&](std::size_t i) -> AbstractConfigAsset* {
    if (assets[i]) return assets[i].get();
    const AuthoredAsset& authored = file.assets[i];
    auto child = [&](const std::string& name) {
      for (std::size_t j = 0; j < file.assets.size(); ++j)
        if (file.assets[j].name == name) return make(j);
      return static_cast<AbstractConfigAsset*>(nullptr);  // checked when the file was read
    };
    if (authored.kind == AssetKind::Switch) {
      std::vector<SwitchBetweenConfigAsset::BundleIdToAbstractConfig> subconfigs;
      for (const auto& [bundle, name] : authored.bundles) subconfigs.push_back({bundle, child(name)});
      assets[i] = std::make_unique<SwitchBetweenConfigAsset>(authored.currentbundleId, std::move(subconfigs));
    } else {
      std::vector<AbstractConfigAsset*> subconfigs;
      for (const std::string& name : authored.children) subconfigs.push_back(child(name));
      assets[i] = std::make_unique<UnionConfigAsset>(std::move(subconfigs));
    }
    assets[i]->SetName(authored.name);
    byName[authored.name] = assets[i].get();
    return assets[i].get();
  };
  for (std::size_t i = 0; i < file.assets.size(); ++i) make(i);

  // Object values may name any asset, so they are filled in once every asset exists. The
  // leaves' lookups hold the same ValueUnion objects as their authored lists.
  for (std::size_t i = 0; i < file.assets.size(); ++i) {
    const AuthoredAsset& authored = file.assets[i];
    if (!authored.entries) continue;
    const auto& parameters = *static_cast<CommonConfigAsset&>(*assets[i]).UnionParameters();
    for (std::size_t e = 0; e < authored.entries->size(); ++e)
      if (const auto& name = (*authored.entries)[e].objectName) parameters[e].value->objectValue = byName.at(*name);
  }
  AbstractConfigAsset* config = byName.at(file.config);
  return std::make_shared<ConfigAssetFile>(std::move(assets), config);
}

// Every value's type is checked before it is taken, so the JSON library has no reason to throw
// while a document is read; should it all the same, the error names the file like any other
// (the library's texts name types and keys, never a value).
[[noreturn]] void FailJson(const Reader& reader, const json::exception& error) {
  reader.Fail("", engine::JsonExceptionProblem(error));
}

AuthoredFile ReadAuthored(const std::filesystem::path& assetPath) {
  const Reader reader(assetPath.string());
  const json document = ParseFile(assetPath, reader);
  try {
    return ReadAssetDocument(document, reader);
  } catch (const json::exception& error) {
    FailJson(reader, error);
  }
}

void MergeOverrides(AuthoredFile& file, const std::filesystem::path& overridePath) {
  const Reader reader(overridePath.string());
  const json overrides = ParseFile(overridePath, reader);
  try {
    ApplyOverrides(file, overrides, reader);
  } catch (const json::exception& error) {
    FailJson(reader, error);
  }
}

}  // namespace

std::optional<std::filesystem::path> ConfigOverridePath(const std::optional<std::filesystem::path>& commandLine,
                                                        const EnvironmentLookup& lookup) {
  if (commandLine) return commandLine;
  if (const char* value = lookup ? lookup(kConfigOverridesVariable) : nullptr; value && *value)
    return std::filesystem::path(value);
  return std::nullopt;
}

std::shared_ptr<ConfigAssetFile> ReadConfigAssetFile(const std::filesystem::path& assetPath,
                                                     const std::optional<std::filesystem::path>& overridePath) {
  AuthoredFile file = ReadAuthored(assetPath);
  if (overridePath) MergeOverrides(file, *overridePath);
  return Build(file);
}

std::shared_ptr<ConfigAssetFile> LoadConfigAsset(const std::filesystem::path& assetPath,
                                                 std::optional<std::filesystem::path> overridePath) {
  overridePath = ConfigOverridePath(overridePath, [](const char* name) { return std::getenv(name); });
  AuthoredFile file;
  try {
    file = ReadAuthored(assetPath);
  } catch (const std::exception& error) {
    logging::Error("The configuration asset cannot be used, every configuration key will be missing: {}", error.what());
    return ConfigAssetFile::Empty();
  }
  if (overridePath) {
    AuthoredFile merged = file;
    try {
      MergeOverrides(merged, *overridePath);
      file = std::move(merged);
    } catch (const std::exception& error) {
      logging::Error("The configuration overrides cannot be used, the asset's own values stay: {}", error.what());
    }
  }
  try {
    return Build(file);
  } catch (const std::exception& error) {
    logging::Error("The configuration asset cannot be used, every configuration key will be missing: {}", error.what());
    return ConfigAssetFile::Empty();
  }
}

}  // namespace Common::Configuration::Assets
