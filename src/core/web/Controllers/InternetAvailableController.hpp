#pragma once
// Keeps InternetAvailable up to date: once per frame, from the first frame after start, it is
// set to whether the device reports any reachability.

#include "core/injection/AbstractController.hpp"
#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/ReactiveProperty.hpp"

namespace Common::Web {

class InternetAvailableController final : public Common::Injection::AbstractController,
                                          public IInternetAvailableController {
 public:
  using Contracts = di::Interfaces<IInternetAvailableController>;

  rx::ReadOnlyReactiveProperty<bool> InternetAvailable() override { return internetAvailable.AsReadOnly(); }

 protected:
  void InitializeController() override;

 private:
  rx::ReactiveProperty<bool> internetAvailable{false};
};

}  // namespace Common::Web
