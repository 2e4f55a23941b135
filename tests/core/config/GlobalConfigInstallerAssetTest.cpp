// The installer that binds the application's configuration in every scene.

#include "ConfigTestSupport.hpp"
#include "core/config/ConfigAssetLoader.hpp"
#include "core/config/Installers/GlobalConfigInstallerAsset.hpp"
#include "platform/di/DiContainer.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

namespace {

using Common::Configuration::Assets::AbstractConfigAsset;
using Common::Configuration::Assets::GlobalConfigInstallerAsset;
using Common::Configuration::Assets::LoadConfigAsset;

// Each RunInstallers call stands for a scene being set up. The installer is registered once with
// the loaded file, then run by its registry name.
TEST(GlobalConfigInstallerAsset, EveryScenesContainerGetsTheOneConfiguration) {
  auto file = LoadConfigAsset(config_test::ShippedAsset(), std::nullopt);
  testing_support::GameHarness game;
  GlobalConfigInstallerAsset::Register(game.installers(), file);

  game.RunInstallers(std::vector<std::string>{GlobalConfigInstallerAsset::kRegistryName});
  AbstractConfigAsset& first = game.Resolve<AbstractConfigAsset>();
  // Compares addresses: the container must hand out the file's own configuration and not a copy,
  // or the value set below would be lost to the next scene.
  EXPECT_EQ(&first, &file->Config());
  EXPECT_EQ(first.GetString("Adjust_App_Token"), "PLACEHOLDER");
  first.SetString("Adjust_App_Token", "set at run time");

  // A later scene sees the same asset, with what the earlier one set.
  game.RunInstallers(std::vector<std::string>{GlobalConfigInstallerAsset::kRegistryName});
  EXPECT_EQ(game.Resolve<AbstractConfigAsset>().GetString("Adjust_App_Token"), "set at run time");
}

// The constructor call stands outside the check, so it has to accept null; the exception must come
// from InstallBindings.
TEST(GlobalConfigInstallerAsset, WithoutAConfigurationItRefusesToInstall) {
  di::DiContainer container;
  GlobalConfigInstallerAsset installer(nullptr);
  EXPECT_THROW(installer.InstallBindings(container), Common::ArgumentNullException);
}

}  // namespace
