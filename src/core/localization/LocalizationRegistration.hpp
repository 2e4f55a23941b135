#pragma once
// The localisation's installer under the name scene files use:
// "Localization.LocalizationInstallerFromFile", the shipped table, then the localisation.

namespace di {
class InstallerRegistry;
}

namespace Localization {

void RegisterInstallers(di::InstallerRegistry& registry);

}  // namespace Localization
