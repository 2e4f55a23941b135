#pragma once
// The shipped main scene with the game's real composition, except for what the menu flow takes
// from features still to come — the menu requests, the interstitials and the quit signal — which
// the test drives through the MenuFlowInputs stand-ins. Start-up stops at the consent step, so
// the menus move only when the test asks; the board, the level flow, the save pipeline and the
// stand-in that turns down every second chance are the game's own. For the tests of the app
// library (it needs velmora_app).
//
//   testing_support::MainSceneSession session;
//   session.splash.Request(false);                       // to the splash menu
//   engine::ClickButtonByIdentifier(session.game.runtime(), "SplashMenu/PlayButton");
//   session.inGame.Request(false);                       // the level loads as the menu opens

#include "gameplay/GameplayRegistration.hpp"
#include "gameplay/installers/GameLogicSceneInstaller.hpp"
#include "gameplay/installers/MainSceneInstaller.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "platform/di/Di.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStandIns.hpp"
#include "support/PlayerDevice.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <vector>

namespace testing_support {

struct MainSceneSession : menu_test::MenuFlowInputs {
  explicit MainSceneSession(GameHarnessOptions options = {}) : game(WithProject(options, device)) {
    device.Attach(game);
    nlohmann::json scene;
    std::ifstream(GameHarness::DefaultAssetsFolder() / "scenes" / "main.json") >> scene;
    // The scene's own objects, its configuration and texts; the composition root is run here
    // with the menu flow's inputs replaced by the stand-ins.
    scene["installers"] = {"Common.GlobalConfigInstallerAsset", "Localization.LocalizationInstallerFromFile"};
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<LambdaInstaller>([this](di::DiContainer& c) {
      BindMenuFlowInputs(c);
      c.BindInstance(quit, di::Interfaces<rx::IObservable<Transitions::WantToQuitApplicationSignal>>{});
      using namespace Velmora::Scripts::Game::Installers;
      PendingFeaturesInstaller::BindLevelChoice(c);
      PendingFeaturesInstaller::BindStartUpServices(c);
      PendingFeaturesInstaller::BindGame(c);
      PendingFeaturesInstaller::BindSecondChance(c);
      const auto assets = Velmora::Scripts::Game::GameAssets::Load(GameHarness::DefaultAssetsFolder());
      MainSceneInstaller(assets.settings, assets.progressionConfiguration).InstallBuiltFeatures(c);
      GameLogicSceneInstaller::BindGameLogicManager(c);
    }));
    game.scenes().LoadSceneNow(scene, "main.json", std::move(installers));
  }

  template <class T>
  T& Resolve(std::string_view id = {}) {
    return game.Resolve<T>(id);
  }

  PlayerDevice device;
  GameHarness game;
  menu_test::QuitSignalStandIn quit;

 private:
  static GameHarnessOptions WithProject(GameHarnessOptions options, PlayerDevice& device) {
    options.projectContainer = &device.project;
    return options;
  }
};

}  // namespace testing_support
