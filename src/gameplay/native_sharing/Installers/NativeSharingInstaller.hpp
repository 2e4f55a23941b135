#pragma once
// The options menu's share button (the share sheet with the localised invitation).
//
// Needs from elsewhere: the scene's button "OptionsMenu/ShareAppButton", the localisation and
// its readiness, the share sheet (sdk::IShare) and the configuration asset
// ("ApplicationTrackerLink").

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/native_sharing/Controllers/NativeSharingController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::NativeSharing {

class NativeSharingInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindController<NativeSharingController>(container);
  }
};

}  // namespace Velmora::Scripts::NativeSharing
