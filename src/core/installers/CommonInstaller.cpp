/*
 * Registers the shared file, web and connectivity classes, one instance of each per container.
 */
#include "core/installers/CommonInstaller.hpp"

#include "core/injection/ContainerExtensions.hpp"
#include "core/io/Services/IoService.hpp"
#include "core/web/Controllers/InternetAvailableController.hpp"
#include "core/web/Services/ObservableWebService.hpp"

namespace Common::Installers {

void CommonInstaller::InstallBindings(di::DiContainer& container) {
  using Common::Injection::ContainerExtensions;
  ContainerExtensions::BindService<Common::IO::IoService>(container);
  ContainerExtensions::BindService<Common::Web::ObservableWebService>(container);
  // Bound as a controller, so it also resolves by its own type; the services above resolve only
  // through their contracts.
  ContainerExtensions::BindController<Common::Web::InternetAvailableController>(container);
}

}  // namespace Common::Installers
