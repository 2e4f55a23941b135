/*
 * Groups the localisation's bindings by kind: the stream and the controller go through the
 * ContainerExtensions helpers, while the manager is bound directly on the container.
 */
#include "core/localization/Installers/LocalizationInstaller.hpp"

#include "core/injection/ContainerExtensions.hpp"
#include "core/localization/Controllers/LocalizationManagerInitializeController.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "core/localization/Streams/LocalizationManagerReadyStream.hpp"

namespace Localization {

using Common::Injection::ContainerExtensions;

void LocalizationInstaller::InstallBindings(di::DiContainer& container) {
  InstallStreams(container);
  InstallControllers(container);
  // bindSelf adds the concrete class to the interfaces listed by ContractsOf, so users of either
  // share one table and one current language.
  container.BindSingle<LocalizationManager>(di::ContractsOf<LocalizationManager>{}, {.bindSelf = true});
}

void LocalizationInstaller::InstallStreams(di::DiContainer& container) {
  ContainerExtensions::BindStream<LocalizationManagerReadyStream>(container);
}

void LocalizationInstaller::InstallControllers(di::DiContainer& container) {
  ContainerExtensions::BindController<LocalizationManagerInitializeController>(container);
}

}  // namespace Localization
