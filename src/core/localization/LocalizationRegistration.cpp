#include "core/localization/LocalizationRegistration.hpp"

#include "core/localization/Installers/LocalizationInstallerFromFile.hpp"
#include "platform/di/InstallerRegistry.hpp"

#include <memory>

namespace Localization {

void RegisterInstallers(di::InstallerRegistry& registry) {
  registry.Register(LocalizationInstallerFromFile::kRegistryName,
                    [] { return std::make_unique<LocalizationInstallerFromFile>(); });
}

}  // namespace Localization
