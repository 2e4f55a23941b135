#pragma once
// The game's composition root: binds the game's authored settings and progression table, then installs every feature
// of the main scene in its fixed order (the order of the bindings is the order in which lists of
// one contract reach their consumers), then binds the safe area and the save policy.
//
// Registered for scene files as kRegistryName (GameplayRegistration.hpp).

#include "core/text/TextAsset.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/Installer.hpp"

#include <memory>

namespace Velmora::Scripts::Game::Installers {

class MainSceneInstaller final : public di::Installer {
 public:
  static constexpr const char* kRegistryName = "Velmora.Game.MainSceneInstaller";

  // The two authored assets: the settings object and the progression table.
  MainSceneInstaller(std::shared_ptr<GameSpecificSettings> settings,
                     std::shared_ptr<Common::TextAsset> progressionConfiguration);

  // What stands in for the features still to come (PendingFeaturesInstaller), then the built ones.
  void InstallBindings(di::DiContainer& container) override;
  // The two assets and the built features alone, in their order.
  void InstallBuiltFeatures(di::DiContainer& container);

 private:
  std::shared_ptr<GameSpecificSettings> settings_;
  std::shared_ptr<Common::TextAsset> progressionConfiguration_;
};

}  // namespace Velmora::Scripts::Game::Installers
