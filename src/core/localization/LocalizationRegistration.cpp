#include "core/localization/LocalizationRegistration.hpp"

#include "core/localization/Installers/LocalizationInstaller.hpp"
#include "core/localization/Installers/LocalizationInstallerFromFile.hpp"
#include "platform/di/InstallerRegistry.hpp"

#include <memory>

namespace Localization {

void RegisterInstallers(di::InstallerRegistry& registry) {
  registry.Register("Localization.LocalizationInstallerFromFile",
                    [] { return std::make_unique<LocalizationInstallerFromFile>(); });
  registry.Register("Localization.LocalizationInstaller", [] { return std::make_unique<LocalizationInstaller>(); });
}

}  // namespace Localization
