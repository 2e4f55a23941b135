// The game's composition as the program builds it: the installers it registers for scene files,
// and what the shipped main scene's installers bind, in binding order. The binding order decides
// which producer of a contract comes first in a list, and in which order controllers initialise
// and so subscribe, so a change to it shows here first.
//
// MainSceneBindings.txt is the checked-in list. When a change to the composition is meant, the
// failing test writes the new list to MainSceneBindings.actual.txt in its working folder; review
// the difference and copy it over.

#include "platform/di/Di.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/PlayerDevice.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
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

TEST(MainSceneComposition, TheMainScenesInstallersBindTheCheckedInListInItsOrder) {
  PlayerDevice device;
  GameHarness game({.projectContainer = &device.project});
  device.Attach(game);

  // Run after the scene's own installers and before its objects are bound.
  std::string described;
  std::vector<std::unique_ptr<di::Installer>> last;
  last.push_back(std::make_unique<testing_support::LambdaInstaller>(
      [&](di::DiContainer& c) { described = di::DescriptionText(c.DescribeBindings()); }));
  const auto main = GameHarness::DefaultAssetsFolder() / "scenes" / "main.json";
  game.scenes().LoadSceneNow(ReadJson(main), "main.json", std::move(last));
  ASSERT_TRUE(game.scenes().HasScene()) << "the main scene did not load";

  const std::filesystem::path expectedFile =
      std::filesystem::path(VELMORA_TESTS_SOURCE_DIR) / "app" / "MainSceneBindings.txt";
  std::ifstream in(expectedFile);
  ASSERT_TRUE(in) << "cannot read " << expectedFile;
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (described != expected) {
    const std::filesystem::path actualFile = std::filesystem::absolute("MainSceneBindings.actual.txt");
    std::ofstream(actualFile) << described;
    ADD_FAILURE() << "the main scene's bindings differ from " << expectedFile << "; the new list is in " << actualFile;
  }
  // Line by line, so the report shows where the lists part.
  EXPECT_EQ(Lines(described), Lines(expected));
}
