#include "core/csv/CsvReader.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "core/localization/Installers/LocalizationInstallerFromFile.hpp"
#include "core/localization/LocalizationRegistration.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "platform/di/InstallerRegistry.hpp"
#include "platform/engine/scene/SceneLoadError.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "support/GameHarness.hpp"

#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Localization::ILocalizationManager;
using Localization::ILocalizationManagerReadyStream;
using Localization::LocalizationInstallerFromFile;
using Localization::LocalizationManager;
using PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo;
using PluginsAdditions::LocalizationAdditions::WantToInitializeLocalizationInfo;
using testing_support::GameHarness;

namespace {

// The order counts, since it is compared with the columns of the shipped table.
std::vector<std::string> Languages() {
  return {"fr_FR", "en_US", "de_DE", "it_IT", "es_ES", "pt_BR", "nl_NL", "tr_TR"};
}

std::filesystem::path ShippedTable() {
  return GameHarness::DefaultAssetsFolder() / "Localization" / "Localization.csv";
}

using TemporaryFolder = testing_support::ScratchFolder;

// The scene of a test: the start-up chain's request stream stood in for by a subject, then the
// localisation installed from `installer`.
class LocalizationScene {
 public:
  explicit LocalizationScene(std::unique_ptr<di::Installer> installer) {
    std::vector<std::unique_ptr<di::Installer>> installers;
    // The request stream is installed ahead of the localisation. The installer holds only a
    // reference to the subject, which belongs to this scene.
    installers.push_back(std::make_unique<RequestInstaller>(requests));
    installers.push_back(std::move(installer));
    game.RunInstallers(std::move(installers));
    // The streams can be resolved only after the installers have run. Subscribing here, before a
    // test sends its request, lets the counters see the first signal.
    readySubscription =
        rx::Observable<rx::Unit>(game.Resolve<ILocalizationManagerReadyStream>()).Subscribe([this](const rx::Unit&) {
          ++readyCount;
        });
    initializedSubscription =
        rx::Observable<LocalizationInitializedInfo>(game.Resolve<rx::IObservable<LocalizationInitializedInfo>>())
            .Subscribe([this](const LocalizationInitializedInfo&) { ++initializedCount; });
  }
  ~LocalizationScene() {
    // The callbacks write to counters of this object, so they are cut off before its members are
    // destroyed.
    readySubscription.Dispose();
    initializedSubscription.Dispose();
  }

  ILocalizationManager& manager() { return game.Resolve<ILocalizationManager>(); }

  GameHarness game;
  rx::Subject<WantToInitializeLocalizationInfo> requests;
  int readyCount = 0;
  int initializedCount = 0;

 private:
  class RequestInstaller : public di::Installer {
   public:
    explicit RequestInstaller(rx::Subject<WantToInitializeLocalizationInfo>& subject) : subject_(subject) {}
    void InstallBindings(di::DiContainer& container) override {
      // Bound as an observable only: the installed code can listen for requests, but cannot
      // resolve the subject by its own class.
      container.BindInstance(subject_, di::Interfaces<rx::IObservable<WantToInitializeLocalizationInfo>>{},
                             {.bindSelf = false});
    }

   private:
    rx::Subject<WantToInitializeLocalizationInfo>& subject_;
  };

  rx::Subscription readySubscription;
  rx::Subscription initializedSubscription;
};

}  // namespace

TEST(LocalizationStartUp, TheShippedTableLoadsOnRequestInTheSystemLanguage) {
  LocalizationScene scene(std::make_unique<LocalizationInstallerFromFile>());
  // Set after the scene is built and still honoured, because the language is picked when the
  // request arrives: "de_AT" leads to "de_DE".
  scene.game.runtime().application().SetLanguageOverride("de_AT");

  EXPECT_EQ(scene.readyCount, 0);  // nothing before the request
  EXPECT_EQ(scene.manager().Get("TIMER_HOURS_SYMBOL", "none"), "none");
  // The lookup above logged an error, as no table was loaded yet. Clearing it lets the error count
  // near the end of the test speak for the two loads alone.
  scene.game.log().Clear();

  scene.requests.OnNext({});
  EXPECT_EQ(scene.initializedCount, 1);
  EXPECT_EQ(scene.readyCount, 1);
  auto& manager = scene.game.Resolve<LocalizationManager>();
  EXPECT_EQ(&manager, &scene.manager());  // one manager under its contract and its own class
  EXPECT_EQ(manager.CurrentLang(), "de_DE");
  EXPECT_EQ(manager.Get("TIMER_HOURS_SYMBOL"), " Uhr");

  // A later reader of readiness gets it at once; the answer itself is not replayed.
  int lateReady = 0;
  int lateInitialized = 0;
  auto lateReadySub =
      rx::Observable<rx::Unit>(scene.game.Resolve<ILocalizationManagerReadyStream>()).Subscribe([&](const rx::Unit&) {
        ++lateReady;
      });
  auto lateInitializedSub =
      rx::Observable<LocalizationInitializedInfo>(scene.game.Resolve<rx::IObservable<LocalizationInitializedInfo>>())
          .Subscribe([&](const LocalizationInitializedInfo&) { ++lateInitialized; });
  EXPECT_EQ(lateReady, 1);
  EXPECT_EQ(lateInitialized, 0);

  // Another request loads again and signals again.
  scene.game.runtime().application().SetLanguageOverride("tr_TR");
  scene.requests.OnNext({});
  EXPECT_EQ(scene.readyCount, 2);
  // One replayed signal at subscription plus one for the second request.
  EXPECT_EQ(lateReady, 2);
  EXPECT_EQ(lateInitialized, 1);
  EXPECT_EQ(manager.CurrentLang(), "tr_TR");
  EXPECT_EQ(scene.game.log().Count(logging::Level::Error), 0u);
  lateReadySub.Dispose();
  lateInitializedSub.Dispose();
}

TEST(LocalizationStartUp, TheShippedTableHasEveryLanguageAndEveryTextOfEachKey) {
  const auto text = storage::ReadWholeFile(ShippedTable());
  ASSERT_TRUE(text) << ShippedTable();
  LocalizationManager manager;
  ASSERT_NO_THROW(manager.LoadFromString(*text));

  std::vector<std::string> header = Common::Csv::CsvReader(*text).ReadHeader();
  // The first cell heads the key column and is not a language.
  header.erase(header.begin());
  EXPECT_EQ(header, Languages());
  // English is the yardstick: the other languages must have as many keys as it does.
  const auto& english = manager.Trad().at("en_US");
  EXPECT_TRUE(english.count("TIMER_HOURS_SYMBOL"));  // read by the hour of day
  for (const std::string& language : Languages()) {
    const auto& texts = manager.Trad().at(language);
    EXPECT_EQ(texts.size(), english.size()) << language;
    // Get returns an empty text as it is and logs nothing, so an untranslated cell would pass
    // unnoticed in the running game.
    for (const auto& [key, value] : texts) EXPECT_FALSE(value.empty()) << language << " " << key;
  }
}

struct BadTableCase {
  const char* name;
  std::string text;
  std::string fragment;
};

std::vector<BadTableCase> BadTables() {
  return {
      {"short row", "Key,fr_FR,en_US\n# comment\nHELLO,Bonjour,Hello\nBYE,Salut\n",
       "line 4: the row has too few values"},
      {"quote not closed", "Key,fr_FR,en_US\nHELLO,\"Bonjour,Hello\n", "line 2: a quoted value"},
      {"key twice", "Key,fr_FR,en_US\nHELLO,a,b\nHELLO,c,d\n", "Key: HELLO (line 3)"},
      {"language twice", "Key,en_US,en_US\nHELLO,a,b\n", "Key: en_US (line 1)"},
  };
}

TEST(LocalizationStartUp, ABadTableFileIsRefusedWhenItIsReadNamingTheFileAndTheLine) {
  for (const BadTableCase& c : BadTables()) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const auto file = folder.Write("Localization/Localization.csv", c.text);

    // Registered by the program before any scene: the start stops here.
    di::InstallerRegistry registry;
    try {
      // Given a folder, registration reads and checks the table at once, before any scene asks for
      // it.
      Localization::RegisterInstallers(registry, folder.Path());
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find(file.string()), std::string::npos) << text;
      EXPECT_NE(text.find(c.fragment), std::string::npos) << text;
    }
    // A refused table leaves no installer behind that a scene could still name.
    EXPECT_FALSE(registry.Has("Localization.LocalizationInstallerFromFile"));

    // Named by a scene: the scene does not load.
    GameHarness game;
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<LocalizationInstallerFromFile>(file));
    try {
      game.RunInstallers(std::move(installers));
      ADD_FAILURE() << "the scene loaded";
    } catch (const engine::SceneLoadError& error) {
      // The scene's error must carry the cause's text, so that file and line are still known at
      // this level.
      const std::string text = error.what();
      EXPECT_NE(text.find(file.string()), std::string::npos) << text;
      EXPECT_NE(text.find(c.fragment), std::string::npos) << text;
    }
    EXPECT_FALSE(game.scenes().HasScene());
  }
}

TEST(LocalizationStartUp, ABadTableGivenReadyMadeIsLoggedWithItsNameAndLineAndStopsTheStartUp) {
  for (const BadTableCase& c : BadTables()) {
    TemporaryFolder folder;
    const auto file = folder / "Broken.csv";
    // No file is written: the path serves only as the asset's name. Building the scene succeeds
    // although the text is broken, because it is not parsed until a request comes.
    LocalizationScene scene(std::make_unique<LocalizationInstallerFromFile>(Common::TextAsset{file.string(), c.text}));

    // The error goes back to the code that sent the request...
    EXPECT_ANY_THROW(scene.requests.OnNext({})) << c.name;
    // ...after being logged with the file and the line.
    bool logged = false;
    // File and fragment must stand in the same log line; two lines with one each would not do.
    for (const std::string& line : scene.game.log().Texts(logging::Level::Error))
      logged = logged || (line.find(file.string()) != std::string::npos && line.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(logged) << c.name;
    EXPECT_EQ(scene.initializedCount, 0) << c.name;
    EXPECT_EQ(scene.readyCount, 0) << c.name;

    // Sent from inside a frame, as the start-up chain does: the frame's callback boundary takes
    // the error and the game goes on running, still without texts.
    scene.game.runtime().Post([&scene] { scene.requests.OnNext({}); });
    // The posted request throws inside one of these frames; an error that escaped the frame would
    // end the test here.
    scene.game.StepFrames(3);
    EXPECT_EQ(scene.readyCount, 0) << c.name;
    EXPECT_EQ(scene.manager().Get("HELLO", "fallback"), "fallback") << c.name;
    // All three frames were counted, so the failed request did not cut the run short.
    EXPECT_EQ(scene.game.runtime().time().FrameCount(), 3) << c.name;
  }
}

TEST(LocalizationStartUp, AMissingTableFileFailsTheSceneLoadNamingTheFile) {
  GameHarness game;
  std::vector<std::unique_ptr<di::Installer>> installers;
  // A bare file name is looked up in the Localization folder, as the path in the expected message
  // shows.
  installers.push_back(std::make_unique<LocalizationInstallerFromFile>("NoSuchTable.csv"));
  try {
    game.RunInstallers(std::move(installers));
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::SceneLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("Localization/NoSuchTable.csv does not exist"), std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(game.scenes().HasScene());
}

TEST(LocalizationStartUp, TheRegisteredInstallersBuildTheLocalization) {
  di::InstallerRegistry registry;
  Localization::RegisterInstallers(registry);
  // Created by its registered name, with the default table, and not constructed directly as in the
  // tests above.
  LocalizationScene scene(registry.Create(LocalizationInstallerFromFile::kRegistryName));
  scene.requests.OnNext({});
  EXPECT_EQ(scene.readyCount, 1);
  EXPECT_EQ(scene.game.log().Count(logging::Level::Error), 0u);
}

TEST(LocalizationStartUp, RegisteredWithTheAssetsFolderEverySceneInstallsTheTableReadThen) {
  TemporaryFolder folder;
  folder.Write("Localization/Localization.csv", "Key,en_US\nHELLO,Hello from the folder\n");
  di::InstallerRegistry checked;
  Localization::RegisterInstallers(checked, folder.Path());
  // With the file gone, the text can come only from what registration read and kept; an installer
  // that opened the file again would fail the scene.
  std::filesystem::remove(folder / "Localization/Localization.csv");
  LocalizationScene fromFolder(checked.Create("Localization.LocalizationInstallerFromFile"));
  fromFolder.game.runtime().application().SetLanguageOverride("en_US");
  fromFolder.requests.OnNext({});
  EXPECT_EQ(fromFolder.manager().Get("HELLO"), "Hello from the folder");
}
