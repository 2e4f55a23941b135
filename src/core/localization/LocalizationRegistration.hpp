#pragma once
// The localisation's installer under the name scene files use:
// "Localization.LocalizationInstallerFromFile", the shipped table, then the localisation.

#include <filesystem>

namespace di {
class InstallerRegistry;
}

namespace Localization {

// The shipped table is read when a scene installs it.
void RegisterInstallers(di::InstallerRegistry& registry);
// The shipped table under `assetsFolder` is read and checked now, so a table that does not load
// stops the program's start with the file and the line (std::runtime_error); every scene then
// installs that table.
void RegisterInstallers(di::InstallerRegistry& registry, const std::filesystem::path& assetsFolder);

}  // namespace Localization
