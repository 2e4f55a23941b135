/*
 * Turns a JSON file of configuration assets, and optionally a flat file of overrides, into linked
 * asset objects. Reading first produces a plain AuthoredFile in which assets refer to each other
 * by name; names and cycles are checked there, then overrides are merged in, and only then does
 * Build create the objects and turn names into pointers. Build relies on those checks and does not
 * repeat them. ReadConfigAssetFile lets failures out as exceptions, while LoadConfigAsset logs
 * them and falls back to the asset's own values or to an empty configuration.
 */
#include "core/config/ConfigAssetLoader.hpp"

#include "core/config/CommonConfigAsset.hpp"
#include "core/config/ConfigAssetErrors.hpp"
#include "core/config/SwitchBetweenConfigAsset.hpp"
#include "core/config/UnionConfigAsset.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/log/Log.hpp"
#include "platform/storage/AtomicFile.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Common::Configuration::Assets {
namespace {

using nlohmann::json;
using ValueUnion = CommonConfigAsset::ValueUnion;
using ValueTypeEnum = CommonConfigAsset::ValueTypeEnum;

// ---- what the file says, before any asset is made -------------------------------------------

enum class AssetKind { Common, Switch, Union };

// The object slot is kept as a name because the asset it refers to may come later in the file and
// does not exist yet. `at` keeps the entry's location, so that a bad name found after reading can
// still be reported at its place.
struct AuthoredEntry {
  std::string key;
  std::shared_ptr<ValueUnion> value;
  std::optional<std::string> objectName;  // the asset named by "objectValue"
  std::string at;
};

// For a leaf, an empty `entries` optional means no list was authored, which differs from an empty
// list. `children` and `childrenAt` run in parallel and must grow together. A switch records its
// sub-assets in both `bundles` and `children`, so the name and cycle checks can treat switches and
// unions alike.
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

// ---- reading ---------------------------------------------------------------------------------
//
// engine::JsonReader names locations, JSON types and limits, never a value; the texts made here
// name keys and asset names, never a value either. A syntax error is reported by line and
// column only: the reader's problem text may quote the token it stopped on, which may be a secret.

using engine::JsonReader;

// A fault found after reading, at a location kept from it.
[[noreturn]] void Fail(const JsonReader& document, const std::string& at, const std::string& problem) {
  throw engine::JsonReadError(document.File(), at, problem);
}

// An unreadable file, a missing file and bad JSON should reach the callers as one error type, so a
// storage exception is rethrown as JsonReadError and a missing result is turned into one.
json ParseFile(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::optional<std::string> text;
  try {
    text = storage::ReadWholeFile(path);
  } catch (const std::exception& error) {
    throw engine::JsonReadError(file, "", fmt::format("cannot be read ({})", error.what()));
  }
  if (!text) throw engine::JsonReadError(file, "", "no such file");
  return JsonReader::ParseText(*text, file, engine::JsonTextInErrors::Hidden);
}

AuthoredEntry ReadEntry(const JsonReader& item) {
  item.KnownMembers({"key", "value"});
  AuthoredEntry entry;
  entry.at = item.Location();
  entry.key = item.Required("key").Text();

  const JsonReader value = item.Required("value");
  value.KnownMembers({"valueType", "stringValue", "intValue", "floatValue", "boolValue", "objectValue"});
  entry.value = std::make_shared<ValueUnion>();
  ValueUnion& slots = *entry.value;
  // The accepted names come from EnumTraits, so a kind added there is accepted here too. The
  // switch in ApplyOverrides would still need a case for it.
  std::vector<engine::JsonName<ValueTypeEnum>> valueTypes;
  for (const auto& [kind, name] : EnumTraits<ValueTypeEnum>::names) valueTypes.push_back({name, kind});
  slots.valueType =
      value.Required("valueType").Enumeration(std::span<const engine::JsonName<ValueTypeEnum>>(valueTypes));
  // The text and object slots may be authored as null: left empty.
  if (const auto text = value.Optional("stringValue", engine::JsonNull::IsAbsent)) slots.stringValue = text->Text();
  // A slot left out keeps the ValueUnion default, so an entry of type intValue without an intValue
  // reads as 0. Slots of other kinds than valueType are read as well and stay readable through
  // their getters.
  if (const auto number = value.Optional("intValue")) slots.intValue = number->Whole<int32_t>();
  if (const auto number = value.Optional("floatValue")) slots.floatValue = number->Float();
  if (const auto flag = value.Optional("boolValue")) slots.boolValue = flag->Bool();
  if (const auto object = value.Optional("objectValue", engine::JsonNull::IsAbsent)) entry.objectName = object->Text();
  return entry;
}

AuthoredAsset ReadAsset(const JsonReader& item) {
  item.Object();
  AuthoredAsset asset;
  asset.at = item.Location();
  asset.name = item.Required("name").Text();
  const JsonReader type = item.Required("type");
  const AssetKind kind = type.Enumeration<AssetKind>({{"CommonConfigAsset", AssetKind::Common},
                                                      {"SwitchBetweenConfigAsset", AssetKind::Switch},
                                                      {"UnionConfigAsset", AssetKind::Union}});
  asset.kind = kind;

  // The permitted members depend on the type, so they are checked in each branch once the type is
  // known.
  if (kind == AssetKind::Common) {
    item.KnownMembers({"name", "type", "unionParameters"});
    const auto parameters = item.Optional("unionParameters", engine::JsonNull::IsAbsent);
    if (!parameters) return asset;
    // The list is created even when it has no elements. Without it the leaf would have no lookup
    // at all, and its Set* methods would throw.
    asset.entries.emplace();
    std::set<std::string> keys;
    for (const JsonReader& element : parameters->Elements()) {
      AuthoredEntry entry = ReadEntry(element);
      // CommonConfigAsset would refuse a duplicate key too, but only while being built, when the
      // location in the file is no longer at hand.
      if (!keys.insert(entry.key).second)
        element.FailAt("key", fmt::format("the key '{}' is authored twice in the asset '{}'", entry.key, asset.name));
      asset.entries->push_back(std::move(entry));
    }
  } else if (kind == AssetKind::Switch) {
    item.KnownMembers({"name", "type", "currentbundleId", "subconfigs"});
    asset.currentbundleId = item.Required("currentbundleId").Text();
    std::set<std::string> bundles;
    for (const JsonReader& element : item.Required("subconfigs").Elements()) {
      element.KnownMembers({"bundleID", "config"});
      std::string bundleId = element.Required("bundleID").Text();
      if (!bundles.insert(bundleId).second)
        element.FailAt("bundleID",
                       fmt::format("the bundle id '{}' is given twice in the switch '{}'", bundleId, asset.name));
      std::string child = element.Required("config").Text();
      // The name is copied here and moved on the next line, so the order of the two matters.
      asset.bundles.emplace_back(std::move(bundleId), child);
      asset.children.push_back(std::move(child));
      asset.childrenAt.push_back(element.LocationOf("config"));
    }
  } else {
    item.KnownMembers({"name", "type", "subconfigs"});
    // The order of the elements is kept, because a union searches its assets in order. Unlike
    // bundle ids in a switch, a repeated name is not refused.
    for (const JsonReader& element : item.Required("subconfigs").Elements()) {
      asset.children.push_back(element.Text());
      asset.childrenAt.push_back(element.Location());
    }
  }
  return asset;
}

// Fails when a switch or union reaches itself through its sub-assets.
void CheckNoCycle(const AuthoredFile& file, const std::map<std::string, std::size_t>& byName,
                  const JsonReader& document) {
  // A depth-first walk with three marks. Visiting means the asset is on the current path, so
  // meeting it again is a cycle; Done means everything below it has been checked, so an asset
  // shared by two unions is walked once and is not mistaken for a cycle.
  enum class Mark { None, Visiting, Done };
  std::vector<Mark> marks(file.assets.size(), Mark::None);
  std::vector<std::size_t> path;
  std::function<void(std::size_t)> visit = [&](std::size_t index) {
    if (marks[index] == Mark::Done) return;
    if (marks[index] == Mark::Visiting) {
      std::vector<std::string> names;
      // The path may start before the cycle. When C holds A, A holds B and B holds A, the path is
      // C, A, B, and cutting it at A gives the text A -> B -> A.
      auto from = std::find(path.begin(), path.end(), index);
      for (auto it = from; it != path.end(); ++it) names.push_back(file.assets[*it].name);
      names.push_back(file.assets[index].name);
      Fail(
          document, file.assets[index].at,
          fmt::format("the config asset '{}' contains itself ({})", file.assets[index].name, fmt::join(names, " -> ")));
    }
    marks[index] = Mark::Visiting;
    path.push_back(index);
    // Only sub-assets are followed. Object values may point back freely, since Build sets them
    // after all assets exist and needs no order for them.
    for (const std::string& child : file.assets[index].children) visit(byName.at(child));
    path.pop_back();
    marks[index] = Mark::Done;
  };
  for (std::size_t i = 0; i < file.assets.size(); ++i) visit(i);
}

AuthoredFile ReadAssetDocument(const JsonReader& document) {
  document.KnownMembers({"config", "assets"});
  AuthoredFile file;
  const JsonReader config = document.Required("config");
  file.config = config.Text();

  std::map<std::string, std::size_t> byName;
  for (const JsonReader& element : document.Required("assets").Elements()) {
    AuthoredAsset asset = ReadAsset(element);
    // The index stored is the one the asset gets from the push_back below, so nothing may be added
    // to file.assets in between.
    if (!byName.emplace(asset.name, file.assets.size()).second)
      element.FailAt("name", fmt::format("the asset name '{}' is used twice", asset.name));
    file.assets.push_back(std::move(asset));
  }
  if (!byName.count(file.config)) config.Fail(fmt::format("no asset is named '{}'", file.config));
  // References are checked in a second pass, when byName is complete, so an asset may name one
  // that appears later in the file.
  for (const AuthoredAsset& asset : file.assets) {
    for (std::size_t i = 0; i < asset.children.size(); ++i)
      if (!byName.count(asset.children[i]))
        Fail(document, asset.childrenAt[i], fmt::format("no asset is named '{}'", asset.children[i]));
    if (asset.entries)
      for (const AuthoredEntry& entry : *asset.entries)
        if (entry.objectName && !byName.count(*entry.objectName))
          Fail(document, entry.at + "/value/objectValue", fmt::format("no asset is named '{}'", *entry.objectName));
  }
  // Must come after the name checks: the walk looks children up with at(), which would throw
  // std::out_of_range for an unknown name.
  CheckNoCycle(file, byName, document);
  return file;
}

// Applies the flat override object to every leaf entry of its keys. All or nothing: `file`
// changes only when the whole override file is good.
void ApplyOverrides(AuthoredFile& file, const JsonReader& overrides) {
  // One key can be authored in several leaves, and an override applies to all of them. The
  // pointers lead into the vectors of `file`, so no entry may be added or removed until the
  // changes are applied.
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
  overrides.ForEachMember([&](const std::string& key, const JsonReader& value) {
    auto found = targets.find(key);
    if (found == targets.end()) {
      logging::Warning("{}: the override of key '{}' matches no authored key; it is ignored", overrides.File(), key);
      return;
    }
    // Counts keys, not entries: an override that reaches three leaves adds one to the logged
    // number.
    ++applied;
    for (AuthoredEntry* entry : found->second) {
      // The copy keeps the other slots and leaves the old object alone. Writing into the old
      // object would break the all-or-nothing rule, and would also show in other copies of the
      // AuthoredFile, which share these objects.
      auto replaced = std::make_shared<ValueUnion>(*entry->value);
      // The authored type of each entry decides how the override is read. If a key is text in one
      // leaf and a number in another, the same override is read once as each, and a failure in
      // either rejects the whole file.
      switch (replaced->valueType) {
        case ValueTypeEnum::stringValue:
          replaced->stringValue = value.Text();
          break;
        case ValueTypeEnum::intValue:
          replaced->intValue = value.Whole<int32_t>();
          break;
        case ValueTypeEnum::floatValue:
          replaced->floatValue = value.Float();
          break;
        case ValueTypeEnum::boolValue:
          replaced->boolValue = value.Bool();
          break;
        // Object entries end up here: an override cannot replace an asset reference, and trying to
        // do so discards the other overrides as well.
        default:
          value.Fail(fmt::format("the key '{}' is not authored as a text, number or flag", key));
      }
      changes.push_back({entry, std::move(replaced)});
    }
  });
  // Reached only when every member was read without an error. The loop merely moves pointers,
  // which cannot throw, so it cannot stop halfway.
  for (Change& change : changes) change.entry->value = std::move(change.value);
  logging::Info("Configuration: {} override(s) applied from {}", applied, overrides.File());
}

std::shared_ptr<ConfigAssetFile> Build(const AuthoredFile& file) {
  // Sized up front so that position i here matches file.assets[i] throughout. A null slot means
  // that asset has not been made yet.
  std::vector<std::unique_ptr<AbstractConfigAsset>> assets(file.assets.size());
  std::map<std::string, AbstractConfigAsset*> byName;

  // Leaves first; switches and unions once what they contain exists (there is no cycle).
  for (std::size_t i = 0; i < file.assets.size(); ++i) {
    const AuthoredAsset& authored = file.assets[i];
    if (authored.kind != AssetKind::Common) continue;
    std::optional<std::vector<CommonConfigAsset::KeyValueValueUnion>> parameters;
    if (authored.entries) {
      parameters.emplace();
      // Each leaf gets its own copy of the values, so later changes to the live asset do not reach
      // the AuthoredFile.
      for (const AuthoredEntry& entry : *authored.entries)
        parameters->push_back({entry.key, std::make_shared<ValueUnion>(*entry.value)});
    }
    assets[i] = std::make_unique<CommonConfigAsset>(std::move(parameters));
    assets[i]->SetName(authored.name);
    byName[authored.name] = assets[i].get();
  }
  // Makes the asset at a position, or returns it if it is already there, so an asset named by
  // several parents is built once and they all share one pointer. Children are made before their
  // parent's constructor runs. The recursion ends because CheckNoCycle has ruled out loops.
  std::function<AbstractConfigAsset*(std::size_t)> make = [&](std::size_t i) -> AbstractConfigAsset* {
    if (assets[i]) return assets[i].get();
    const AuthoredAsset& authored = file.assets[i];
    // Searches the authored names rather than byName, which holds only the assets made so far.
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
    // Only leaves have `entries`, which is what makes the cast valid. The list is const, but the
    // shared pointers in it still give write access to the values.
    const auto& parameters = *static_cast<CommonConfigAsset&>(*assets[i]).UnionParameters();
    // Position e fits both lists because the leaf's parameters were pushed in the order of the
    // authored entries.
    for (std::size_t e = 0; e < authored.entries->size(); ++e)
      if (const auto& name = (*authored.entries)[e].objectName) parameters[e].value->objectValue = byName.at(*name);
  }
  AbstractConfigAsset* config = byName.at(file.config);
  // Moving the vector moves only the owning pointers. The assets stay where they are, so `config`
  // and the links between assets remain valid.
  return std::make_shared<ConfigAssetFile>(std::move(assets), config);
}

// The function-level try also covers the parsing and turns the reader's error into
// ConfigAssetError with the same text. The result holds its own strings and values, so it does not
// depend on `document`, which ends here.
AuthoredFile ReadAuthored(const std::filesystem::path& assetPath) try {
  const json document = ParseFile(assetPath);
  return ReadAssetDocument(JsonReader(document, assetPath.string()));
} catch (const engine::JsonReadError& error) {
  throw ConfigAssetError(error.what());
}

// When this throws, `file` still has its earlier values, because ApplyOverrides commits only at
// its end.
void MergeOverrides(AuthoredFile& file, const std::filesystem::path& overridePath) try {
  const json overrides = ParseFile(overridePath);
  ApplyOverrides(file, JsonReader(overrides, overridePath.string()));
} catch (const engine::JsonReadError& error) {
  throw ConfigAssetError(error.what());
}

}  // namespace

std::optional<std::filesystem::path> ConfigOverridePath(const std::optional<std::filesystem::path>& commandLine,
                                                        const EnvironmentLookup& lookup) {
  // The command line wins over the environment. A variable that is unset or empty counts as no
  // override file, and so does an empty lookup function.
  if (commandLine) return commandLine;
  if (const char* value = lookup ? lookup(kConfigOverridesVariable) : nullptr; value && *value)
    return std::filesystem::path(value);
  return std::nullopt;
}

// Uses exactly the override path it is given, without consulting the environment. A bad override
// file makes the whole read fail here, unlike in LoadConfigAsset.
std::shared_ptr<ConfigAssetFile> ReadConfigAssetFile(const std::filesystem::path& assetPath,
                                                     const std::optional<std::filesystem::path>& overridePath) {
  AuthoredFile file = ReadAuthored(assetPath);
  if (overridePath) MergeOverrides(file, *overridePath);
  return Build(file);
}

std::shared_ptr<ConfigAssetFile> LoadConfigAsset(const std::filesystem::path& assetPath,
                                                 std::optional<std::filesystem::path> overridePath) {
  // The environment is asked only when the caller passed no path.
  overridePath = ConfigOverridePath(overridePath, [](const char* name) { return std::getenv(name); });
  AuthoredFile file;
  try {
    file = ReadAuthored(assetPath);
  } catch (const std::exception& error) {
    logging::Error("The configuration asset cannot be used, every configuration key will be missing: {}", error.what());
    return ConfigAssetFile::Empty();
  }
  if (overridePath) {
    // Merging works on a copy, which takes over only on success. The copy shares its ValueUnion
    // objects with `file`, which is enough because ApplyOverrides replaces pointers instead of
    // editing values.
    AuthoredFile merged = file;
    try {
      MergeOverrides(merged, *overridePath);
      file = std::move(merged);
    } catch (const std::exception& error) {
      logging::Error("The configuration overrides cannot be used, the asset's own values stay: {}", error.what());
    }
  }
  // Building gets the same fallback as reading, so a caller receives a usable object, though one
  // without keys, when either step throws a std::exception.
  try {
    return Build(file);
  } catch (const std::exception& error) {
    logging::Error("The configuration asset cannot be used, every configuration key will be missing: {}", error.what());
    return ConfigAssetFile::Empty();
  }
}

}  // namespace Common::Configuration::Assets
