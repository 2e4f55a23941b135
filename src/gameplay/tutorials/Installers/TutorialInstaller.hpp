#pragma once
// Binds the tutorials: the page logic the game's popups call, then the completion saving, the
// page video and the page stopwatch, in this order. It needs the game's popup machine, the
// game-mode store, the game settings and the popup layer's "TutorialPopup/VideoPlayer" and
// "TutorialPopup/TimerText".

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupTimerController.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupVideoController.hpp"
#include "gameplay/tutorials/Controllers/TutorialSaveDataController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Tutorial {

class TutorialInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindController<TutorialPopupHelper>(container);
    ContainerExtensions::BindController<TutorialSaveDataController>(container);
    ContainerExtensions::BindController<TutorialPopupVideoController>(container);
    ContainerExtensions::BindController<TutorialPopupTimerController>(container);
  }
};

}  // namespace Velmora::Scripts::Tutorial
