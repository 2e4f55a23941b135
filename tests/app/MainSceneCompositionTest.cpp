// The game's composition as the program builds it: the installers it registers for scene files.

#include "PlayerDevice.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::GameHarness;
using testing_support::PlayerDevice;

nlohmann::json ReadJson(const std::filesystem::path& path) {
  nlohmann::json document;
  std::ifstream(path) >> document;
  return document;
}

}  // namespace

TEST(MainSceneComposition, TheProgramRegistersExactlyTheInstallersTheShippedScenesName) {
  PlayerDevice device;
  GameHarness game({.projectContainer = &device.project});
  device.Attach(game);

  const auto scenes = GameHarness::DefaultAssetsFolder() / "scenes";
  std::set<std::string> named;
  const nlohmann::json list = ReadJson(scenes / "scenes.json");
  for (const auto& file : list.at("scenes")) {
    const nlohmann::json scene = ReadJson(scenes / file.get<std::string>());
    for (const auto& installer : scene.at("installers")) named.insert(installer.get<std::string>());
  }

  const std::vector<std::string> registered = game.installers().Names();
  EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), named);
  // Each under "<Feature>.<Installer class>".
  for (const std::string& name : registered) {
    const std::size_t dot = name.rfind('.');
    ASSERT_NE(dot, std::string::npos) << name;
    EXPECT_NE(name.find("Installer", dot), std::string::npos) << name;
  }
}
