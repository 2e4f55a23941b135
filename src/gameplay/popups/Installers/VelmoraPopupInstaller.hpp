#pragma once
// The game's popups: the show and hide requests and the renderer, then the popup machine of the
// game's popup type that runs on them.

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/popups/Controllers/VelmoraPopupController.hpp"
#include "gameplay/popups/Streams/WantToHidePopupStream.hpp"
#include "gameplay/popups/Streams/WantToShowPopupStream.hpp"
#include "platform/di/Installer.hpp"
#include "screen_flow/popups/Installers/PopupInstaller.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Velmora::Scripts::Popups {

class VelmoraPopupInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindStream<WantToShowPopupStream>(container);
    ContainerExtensions::BindStream<WantToHidePopupStream>(container);
    ContainerExtensions::BindController<VelmoraPopupController>(container);
    ::Popups::PopupInstaller<PopupType>().InstallBindings(container);
  }
};

}  // namespace Velmora::Scripts::Popups
