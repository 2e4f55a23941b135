#pragma once
// The scene's localisation installer: binds the localisation table as the text asset
// "Localization/TextAsset", then installs LocalizationInstaller into the same container.
//
// The table comes from `localizationFile`: a path relative to the assets folder's
// "Localization" folder (the running scene manager's AssetsFolder()), or an absolute path; by
// default "Localization.csv". The file is read when the bindings are installed; a file that is
// missing or unreadable, or a table that does not load (a short row, a key or language given
// twice), fails the installation (and so the scene load) with an error naming the file and the
// line. A text asset given ready-made is bound as it is.
//
// Registered for scene files as kRegistryName (LocalizationRegistration.hpp).

#include "core/text/TextAsset.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/di/Installer.hpp"

#include <filesystem>
#include <optional>

namespace Localization {

class LocalizationInstallerFromFile : public di::Installer {
 public:
  static constexpr const char* kRegistryName = "Localization.LocalizationInstallerFromFile";
  static constexpr const char* kTextAssetId = "Localization/TextAsset";
  static constexpr const char* kDefaultFile = "Localization.csv";

  LocalizationInstallerFromFile() : localizationFile(kDefaultFile) {}
  explicit LocalizationInstallerFromFile(std::filesystem::path file) : localizationFile(std::move(file)) {}
  explicit LocalizationInstallerFromFile(Common::TextAsset asset) : asset_(std::move(asset)) {}

  void InstallBindings(di::DiContainer& container) override;

  // Reads a table file into a text asset named by its path and checks that it loads;
  // std::runtime_error naming the file (and the line) when it is missing, cannot be read or
  // does not load.
  static Common::TextAsset LoadTextAsset(const std::filesystem::path& path);

  std::filesystem::path localizationFile;

 private:
  // Bound by reference, so it lives here, as long as the container keeps this installer.
  std::optional<Common::TextAsset> asset_;
};

}  // namespace Localization
