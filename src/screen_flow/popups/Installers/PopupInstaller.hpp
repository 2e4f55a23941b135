#pragma once
// Binds the popup machine for a game's popup type: one PopupController<T> made when the
// container starts, reachable as IPopupController<T>, as the observable of PopupState<T> and as
// itself. A game's popup installer binds its show and hide streams and its renderer first, then
// installs this one with its own popup type.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "screen_flow/popups/Controllers/PopupController.hpp"

namespace Popups {

template <typename T>
class PopupInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindController<PopupController<T>>(container);
  }
};

}  // namespace Popups
