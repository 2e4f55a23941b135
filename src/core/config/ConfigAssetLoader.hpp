#pragma once
// Reading the configuration asset file, and the real values merged over its placeholders.
//
// The asset file (assets/Config/GlobalConfig.json) is one JSON object:
//   {
//     "config": "GlobalConfig",                      the asset the installer binds
//     "assets": [
//       {"name": "GlobalConfig", "type": "SwitchBetweenConfigAsset", "currentbundleId": "com.velmora.game",
//        "subconfigs": [{"bundleID": "com.velmora.game", "config": "VelmoraConfig"}]},
//       {"name": "VelmoraConfig", "type": "UnionConfigAsset", "subconfigs": ["ServiceKeys", "Tokens"]},
//       {"name": "ServiceKeys", "type": "CommonConfigAsset", "unionParameters": [
//          {"key": "Adjust_App_Token", "value": {"valueType": "stringValue", "stringValue": "PLACEHOLDER"}}]}
//     ]
//   }
// A value object holds "valueType" (stringValue, intValue, floatValue, boolValue or
// objectValue) and any of the slots "stringValue" (text or null), "intValue" (32-bit whole
// number), "floatValue" (finite number), "boolValue", "objectValue" (the name of another asset
// of the file, or null); an absent slot keeps its default. A leaf without "unionParameters"
// (or with null) has no lookup. Asset names are unique, sub-assets are named, and no switch or
// union may contain itself. Unknown members are errors.
//
// The override file holds the real values, outside the repository: one flat JSON object
// {"Adjust_App_Token": "...", "AdinCubeAndroidKey": "..."}. Each member replaces the authored
// slot of that key in every leaf of the file that authors the key, before the lookups are built,
// so a reset brings back the override, not the placeholder. The JSON type must fit the entry's
// valueType (a string for stringValue, a whole number for intValue, a number for floatValue,
// true/false for boolValue); objectValue entries cannot be overridden. A key that no leaf
// authors is logged as a warning and ignored.
//
// Errors are read with engine::JsonReader and name the file and the JSON location
// ("<file>: /assets/2/unionParameters/0/key: ..." or "<file>: line 3, column 14: not valid
// JSON") and keys or asset names, never a value.

#include "core/config/ConfigAssetFile.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace Common::Configuration::Assets {

// The environment variable that names the override file when the command line does not.
inline constexpr const char* kConfigOverridesVariable = "VELMORA_CONFIG_OVERRIDES";

// Reads an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The override file: the one named on the command line, else $VELMORA_CONFIG_OVERRIDES when
// set and not empty, else none.
std::optional<std::filesystem::path> ConfigOverridePath(const std::optional<std::filesystem::path>& commandLine,
                                                        const EnvironmentLookup& lookup);

// Reads the asset file and merges the override file (if any) over it. Throws ConfigAssetError.
std::shared_ptr<ConfigAssetFile> ReadConfigAssetFile(const std::filesystem::path& assetPath,
                                                     const std::optional<std::filesystem::path>& overridePath);

// The program's configuration; never throws. `overridePath` is the command line's file (else
// $VELMORA_CONFIG_OVERRIDES). Each failure is logged at error level: an unusable override file
// leaves the asset's own values, an unusable asset file gives ConfigAssetFile::Empty().
std::shared_ptr<ConfigAssetFile> LoadConfigAsset(const std::filesystem::path& assetPath,
                                                 std::optional<std::filesystem::path> overridePath);

}  // namespace Common::Configuration::Assets
