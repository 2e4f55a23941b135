#pragma once
// The game's composition root: binds the game's authored settings and progression table, then
// installs every feature of the main scene in a fixed order, then binds the safe area and the
// save policy. The scene file installs the configuration asset and the localisation before it.
// tests/app/MainSceneBindings.txt pins every binding of the scene's installers in its order
// (MainSceneCompositionTest).
//
// Three kinds of list follow the binding order:
// - The producers of one key, which a list resolution returns in binding order. Four keys of
//   the main scene have several:
//   rx::IObservable<LevelConfigurationPtr>: the current level, then the level requests (the
//     splash menu's play, the retry of the current level, the end-game retry of the last
//     result, the end-game next level);
//   rx::IObservable<UserSaveDataPtr>: the game's additional save data, then the last save, the
//     save read from the file and the save to write;
//   rx::IObservable<LoadedLevelData>: the pause menu's resume, then the level load;
//   rx::IObservable<rx::Unit>: start-up's loading completion, the menu state's interstitial
//     request, the back key.
//   No consumer resolves these as lists today; each names its own feature's contract.
// - Initialize and Dispose, which the container runs in binding order.
// - The observers of a shared stream, called in the order they subscribed: controllers
//   subscribe in Initialize and shared streams at their first subscription (at the latest
//   their own Initialize), so an earlier feature hears a value first. A finished game's result
//   reaches the save pipeline (UserInstaller) before the end-game menu's retry and next-level
//   streams (TransitionInstaller).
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
  MainSceneInstaller(std::shared_ptr<const GameSpecificSettings> settings,
                     std::shared_ptr<Common::TextAsset> progressionConfiguration);

  // What stands in for the features still to come (PendingFeaturesInstaller), then the built ones.
  void InstallBindings(di::DiContainer& container) override;
  // The two assets and the built features alone, in their order.
  void InstallBuiltFeatures(di::DiContainer& container);

 private:
  std::shared_ptr<const GameSpecificSettings> settings_;
  std::shared_ptr<Common::TextAsset> progressionConfiguration_;
};

}  // namespace Velmora::Scripts::Game::Installers
