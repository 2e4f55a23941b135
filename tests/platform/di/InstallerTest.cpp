// Installers: nesting, ownership, and installers listed by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Di.hpp"

namespace installer_test {

// Has no default constructor, so the container needs a factory to make one.
struct Setting {
  explicit Setting(std::string v) : value(std::move(v)) {}
  std::string value;
};
struct Stage {
  int number = 0;
};

// Binds a Setting made from its own constructor argument; reports its destruction.
class SettingInstaller : public di::Installer {
 public:
  // Keeps a reference to the caller's flag, which therefore has to outlive the installer because
  // the destructor writes to it.
  SettingInstaller(std::string value, bool& destroyed) : value_(std::move(value)), destroyed_(destroyed) {}
  ~SettingInstaller() override { destroyed_ = true; }
  void InstallBindings(di::DiContainer& container) override {
    // The factory captures this and reads value_ when the singleton is made, which is after
    // InstallBindings has returned. The installer must still be alive then, and that is why a
    // container has to keep the installers it creates.
    container.BindSingle<Setting>({}, {.bindSelf = true}, [this] { return std::make_unique<Setting>(value_); });
  }

 private:
  std::string value_;
  bool& destroyed_;
};

class GameInstaller : public di::Installer {
 public:
  explicit GameInstaller(bool& innerDestroyed) : innerDestroyed_(innerDestroyed) {}
  void InstallBindings(di::DiContainer& container) override {
    // Installs from inside an installer. The arguments are passed on to the SettingInstaller
    // constructor, and the flag lets the test see when the nested installer is destroyed.
    container.Install<SettingInstaller>("hard", innerDestroyed_);
    container.BindSingle<Stage>({}, {.bindSelf = true});
  }

 private:
  bool& innerDestroyed_;
};

TEST(Installer, InstallersInstallOthersAndLiveAsLongAsTheContainer) {
  bool innerDestroyed = false;
  bool byReferenceDestroyed = false;
  // Declared outside the block so that it outlives the container that uses it by reference.
  SettingInstaller byReference("unused", byReferenceDestroyed);
  {
    di::DiContainer container;
    container.Install<GameInstaller>(innerDestroyed);
    container.Start();
    EXPECT_EQ(container.Resolve<Setting>().value, "hard");
    EXPECT_EQ(container.ResolveAll<Stage>().size(), 1u);
    container.Dispose();
    // Dispose ends the bound objects but not the installers. The nested one goes only with the
    // container itself, at the end of the block.
    EXPECT_FALSE(innerDestroyed);

    di::DiContainer other;
    other.Install(byReference);
    other.Start();
    EXPECT_EQ(other.Resolve<Setting>().value, "unused");
  }
  EXPECT_TRUE(innerDestroyed);
  EXPECT_FALSE(byReferenceDestroyed);  // installed by reference, so not the container's
  // A null installer is rejected at once with a BindingError.
  EXPECT_THROW(di::DiContainer().Install(std::unique_ptr<di::Installer>()), di::BindingError);
}

// Each one binds a Stage instance, so the list resolution shows the order they ran in.
class StageInstaller : public di::Installer {
 public:
  explicit StageInstaller(Stage& stage) : stage_(stage) {}
  void InstallBindings(di::DiContainer& container) override { container.BindInstance(stage_); }

 private:
  Stage& stage_;
};

TEST(InstallerRegistry, CreatesInstallersByNameForASceneListAndRejectsUnknownOrTakenNames) {
  // The two stages are told apart by address in the list comparison, so neither may be copied on
  // the way into the container.
  Stage boot{0};
  Stage game{1};
  di::InstallerRegistry registry;
  registry.Register("BootInstaller", [&] { return std::make_unique<StageInstaller>(boot); });
  registry.Register("GameInstaller", [&] { return std::make_unique<StageInstaller>(game); });
  EXPECT_TRUE(registry.Has("BootInstaller"));
  EXPECT_FALSE(registry.Has("ShopInstaller"));

  di::DiContainer container;
  // The names are listed in the opposite order of their registration. The result {&game, &boot}
  // shows that the order of installing counts, not the order of registering.
  for (const char* name : {"GameInstaller", "BootInstaller"}) container.Install(registry.Create(name));
  container.Start();
  EXPECT_EQ(container.ResolveAll<Stage>(), (std::vector<Stage*>{&game, &boot}));

  // Caught by hand because the message matters too: it has to quote the unknown name.
  try {
    registry.Create("ShopInstaller");
    ADD_FAILURE() << "no error";
  } catch (const di::BindingError& error) {
    EXPECT_NE(std::string(error.what()).find("\"ShopInstaller\""), std::string::npos) << error.what();
  }
  // Registering a taken name throws instead of replacing the earlier entry.
  EXPECT_THROW(registry.Register("BootInstaller", [&] { return std::make_unique<StageInstaller>(game); }),
               di::BindingError);
  // The registry does not call the function when it is registered, so one that returns null is
  // accepted here and fails only in Create.
  registry.Register("Broken", [] { return std::unique_ptr<di::Installer>(); });
  EXPECT_THROW(registry.Create("Broken"), di::BindingError);
}

TEST(InstallerRegistry, NamesEveryRegisteredInstallerInAlphabeticalOrder) {
  Stage stage{0};
  di::InstallerRegistry registry;
  EXPECT_TRUE(registry.Names().empty());
  // Registered out of alphabetical order on purpose, with two names sharing the prefix "Game.", so
  // the sorted result cannot be the registration order.
  for (const char* name : {"Game.Shop", "Boot.Loading", "Game.Board"})
    registry.Register(name, [&] { return std::make_unique<StageInstaller>(stage); });
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Boot.Loading", "Game.Board", "Game.Shop"}));
}

}  // namespace installer_test
