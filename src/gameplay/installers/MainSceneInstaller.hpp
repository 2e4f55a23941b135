#pragma once
// The game's composition root: installs every feature of the main scene in its fixed order (the
// order of the bindings is the order in which lists of one contract reach their consumers),
// then binds the safe area and the save policy.
//
// Registered for scene files as "Velmora.Game.MainSceneInstaller" (GameplayRegistration.hpp).

#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Game::Installers {

class MainSceneInstaller final : public di::Installer {
 public:
  // What stands in for the features still to come (PendingFeaturesInstaller), then the built ones.
  void InstallBindings(di::DiContainer& container) override;
  // The built features alone, in their order.
  static void InstallBuiltFeatures(di::DiContainer& container);
};

}  // namespace Velmora::Scripts::Game::Installers
