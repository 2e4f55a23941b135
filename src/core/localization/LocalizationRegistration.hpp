#pragma once
// The localisation's installers under the names scene files use:
// - "Localization.LocalizationInstallerFromFile": the shipped table, then the localisation;
// - "Localization.LocalizationInstaller": the localisation alone, for a container that binds
//   its own "Localization/TextAsset".

namespace di {
class InstallerRegistry;
}

namespace Localization {

void RegisterInstallers(di::InstallerRegistry& registry);

}  // namespace Localization
