// Every loader of the game's JSON assets, given a damaged copy of a shipped file, stops with an
// error that names the file and the place in it: a number no double can hold, a file cut short
// and a value of the wrong type alike.

#include "core/config/ConfigAssetLoader.hpp"
#include "core/config/Installers/GlobalConfigInstallerAsset.hpp"
#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "core/localization/LocalizationComponents.hpp"
#include "core/localization/LocalizationRegistration.hpp"
#include "core/safearea/SafeAreaComponents.hpp"
#include "core/utils/UtilsComponents.hpp"
#include "gameplay/GameplayComponents.hpp"
#include "gameplay/GameplayRegistration.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/anim/AnimatorController.hpp"
#include "platform/engine/scene/SceneLoadError.hpp"
#include "platform/engine/scene/SceneParser.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "support/GameHarness.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::GameHarness;

// Binary mode keeps every byte, so the line and column worked out from this text match the file
// the loader reads. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// Every component type and installer the game's scenes can name.
struct SceneNames {
  SceneNames() {
    engine::RegisterEngineComponents(components);
    engine::RegisterUiComponents(components);
    Localization::RegisterComponents(components);
    Common::Engine::RegisterSafeAreaComponents(components);
    Core::RegisterUtilsComponents(components);
    ScreenFlow::RegisterComponents(components);
    Velmora::Scripts::Game::RegisterComponents(components);
    Localization::RegisterInstallers(installers);
    // The game's assets come from the shipped folder, never from the damaged copy, so a failure in
    // a scene test comes from reading the scene and not from building this registry.
    Velmora::Scripts::Game::RegisterInstallers(
        installers, Velmora::Scripts::Game::GameAssets::Load(GameHarness::DefaultAssetsFolder()));
    // An empty asset lets scenes name this installer without a configuration file being read here.
    Common::Configuration::Assets::GlobalConfigInstallerAsset::Register(
        installers, Common::Configuration::Assets::ConfigAssetFile::Empty());
  }
  engine::ComponentRegistry components;
  di::InstallerRegistry installers;
};

// One way of reading one asset. The wrong-type fields hold a snippet that must occur literally in
// the shipped file, its replacement, and the place the error has to mention.
struct Loader {
  const char* name;
  fs::path file;  // under the assets folder
  std::function<void(const fs::path& assets)> load;
  std::string wrongTypeFrom, wrongTypeTo, wrongTypeAt;
};

// One way of spoiling a text. The function returns the damaged text and fills in the expected part
// of the message, which may depend on the text itself or on the loader.
struct Damage {
  const char* name;
  // The damaged text, and what the error must say besides the file's name.
  std::function<std::string(const std::string& text, const Loader& loader, std::string& expected)> apply;
};

std::vector<Loader> Loaders() {
  using Stream = Configuration::GameConfigurationFromJsonStream<int32_t>;
  // A scene is read and checked as the scene manager does before it builds anything, with
  // every component type and installer of the game known and the prefabs it names read from the
  // same assets folder.
  const auto scene = [](const char* file) {
    // Captures a bare pointer, which holds because the callers pass string literals.
    return [file](const fs::path& assets) {
      // Built on the first scene load and shared by all later ones, as the registries do not
      // depend on the folder under test.
      static const SceneNames names;
      const std::string shown = std::string("scenes/") + file;
      std::vector<std::string> parsing;  // the prefabs being read, to stop one that contains itself
      // The parser needs a prefab reader and the reader needs the parser. The empty function is
      // declared first, the parser's callback refers to it, and it is filled in before ParseScene
      // can call it.
      std::function<std::shared_ptr<const engine::AuthoredObject>(const std::string&)> prefabs;
      const engine::SceneParser parser(names.components, names.installers,
                                       [&prefabs](const std::string& prefab) { return prefabs(prefab); });
      prefabs = [&](const std::string& prefab) {
        const std::string prefabShown = "prefabs/" + prefab + ".json";
        // If prefab A names B and B names A, the list holds A and B when A is asked for again, and
        // the load stops in place of recursing without end.
        if (std::find(parsing.begin(), parsing.end(), prefab) != parsing.end())
          throw engine::SceneLoadError(prefabShown + ": the prefab contains itself");
        parsing.push_back(prefab);
        auto parsed = parser.ParsePrefab(
            engine::SceneParser::ReadJsonFile(assets / "prefabs" / (prefab + ".json"), prefabShown), prefabShown);
        // Removed once read, so a prefab may be used several times side by side and only nesting
        // counts. After a throw the entry stays, but the list ends with this load.
        parsing.pop_back();
        return parsed;
      };
      parser.ParseScene(engine::SceneParser::ReadJsonFile(assets / "scenes" / file, shown), shown);
    };
  };
  // Builds a whole harness on the given folder and asks for its scene files, so an error from
  // either step counts as the loader's.
  const auto sceneList = [](const fs::path& assets) { GameHarness({.assetsFolder = assets}).scenes().SceneFiles(); };
  const auto animator = [](const char* file) {
    // As with the scenes, the inner lambda keeps only the literal's pointer and receives the
    // folder on each call.
    return [file](const fs::path& assets) { engine::AnimatorController::LoadFile(assets / "Animators" / file); };
  };
  // Most places are paths into the JSON: replacing "boot.json" by 7 spoils the first entry of the
  // list, hence /scenes/0. The game configuration's error is matched by the bare key "version".
  // Its parser takes text, so the file's name is passed along for the message.
  return {
      {"SceneList", "scenes/scenes.json", sceneList, R"("boot.json")", "7", "/scenes/0"},
      {"BootScene", "scenes/boot.json", scene("boot.json"), R"("name": "Boot")", R"("name": 7)", "/name"},
      {"MainScene", "scenes/main.json", scene("main.json"), R"("name": "Main")", R"("name": 7)", "/name"},
      {"GameSettings", "Settings/GameSpecificSettings.json",
       [](const fs::path& assets) {
         Velmora::Scripts::Game::GameSpecificSettings::Load(assets / "Settings" / "GameSpecificSettings.json");
       },
       R"("InitialMaxSeconds": 60)", R"("InitialMaxSeconds": "60")", "/SpecialModes/TimedMode/InitialMaxSeconds"},
      {"GameConfiguration", "Configuration/gameConfiguration.json",
       [](const fs::path& assets) {
         const fs::path file = assets / "Configuration" / "gameConfiguration.json";
         Stream::ParseJson(ReadText(file), file.string());
       },
       R"("version": "1.0.0")", R"("version": 1)", "version"},
      {"ConfigurationAsset", "Config/GlobalConfig.json",
       [](const fs::path& assets) {
         Common::Configuration::Assets::ReadConfigAssetFile(assets / "Config" / "GlobalConfig.json", std::nullopt);
       },
       R"("config": "GlobalConfig")", R"("config": 7)", "/config"},
      {"ShowHideAnimator", "Animators/ShowHideAC.json", animator("ShowHideAC.json"), R"("name": "ShowHideAC")",
       R"("name": 7)", "/name"},
      {"XpTextAnimator", "Animators/XpTextAC.json", animator("XpTextAC.json"), R"("name": "XpTextAC")", R"("name": 7)",
       "/name"},
  };
}

std::vector<Damage> Damages() {
  return {
      {"NumberBeyondDouble",
       [](const std::string& text, const Loader&, std::string& expected) {
         // In the inserted second line the number starts at column 11 and its last digit stands at
         // column 15. 1e400 is far above the largest double, about 1.8e308.
         expected = "line 2, column 15";
         // Replaces everything up to the first brace with a new opening, so the number is met
         // before any of the file's own content.
         return "{\n  \"huge\": 1e400," + text.substr(text.find('{') + 1);
       }},
      {"Truncated",
       [](const std::string& text, const Loader&, std::string& expected) {
         const std::string half = text.substr(0, text.size() / 2);
         expected = "line " + std::to_string(std::count(half.begin(), half.end(), '\n') + 1) + ", column";
         return half;
       }},
      {"WrongType",
       [](const std::string& text, const Loader& loader, std::string& expected) {
         expected = loader.wrongTypeAt;
         std::string damaged = text;
         // Only the first occurrence is replaced, so the snippet must appear first at the place
         // the loader expects to see reported.
         const auto at = damaged.find(loader.wrongTypeFrom);
         // Without the snippet the loader gets a sentence that is not JSON, since an unchanged
         // file would simply be accepted.
         if (at == std::string::npos) return std::string("the shipped file changed: ") + loader.wrongTypeFrom;
         return damaged.replace(at, loader.wrongTypeFrom.size(), loader.wrongTypeTo);
       }},
  };
}

TEST(DamagedJsonAssets, EveryLoaderNamesTheFileAndThePlace) {
  const fs::path shipped = GameHarness::DefaultAssetsFolder();
  for (const Loader& loader : Loaders()) {
    // The shipped file itself loads.
    ASSERT_NO_THROW(loader.load(shipped)) << loader.name;
    for (const Damage& damage : Damages()) {
      SCOPED_TRACE(std::string(loader.name) + " " + damage.name);
      // A new folder for every damage, so no spoiled file carries over into the next case.
      testing_support::ScratchFolder folder;
      const fs::path assets = folder / "assets";
      // The whole tree is copied because some loaders read more than their own file, as a scene
      // reads the prefabs it names.
      fs::copy(shipped, assets, fs::copy_options::recursive);
      std::string expected;
      // The call also sets the expected text, so it has to come before the checks.
      const std::string damaged = damage.apply(ReadText(assets / loader.file), loader, expected);
      // The temporary stream is closed at the end of this statement, so the loader finds the
      // complete damaged text.
      std::ofstream(assets / loader.file, std::ios::binary) << damaged;
      try {
        loader.load(assets);
        // Records the failure without throwing, so the handler below is not entered and the
        // remaining cases still run.
        ADD_FAILURE() << "accepted";
      } catch (const std::exception& e) {
        const std::string text = e.what();
        // The relative path is searched for, which fits messages that show "scenes/boot.json" as
        // well as those that give the full path.
        EXPECT_NE(text.find(loader.file.string()), std::string::npos) << text;
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        // The JSON library's own messages carry this prefix, so a loader may not pass them on
        // unchanged.
        EXPECT_EQ(text.find("json.exception"), std::string::npos) << text;
      }
    }
  }
}

}  // namespace
