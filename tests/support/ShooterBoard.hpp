#pragma once
// A small board for the shooter and the game logic, loaded as a scene in a GameHarness: the
// turret, the shooter with its ball template (Rigidbody, CircleCollider, AudioSource,
// ExposeLastVelocityScript), the real score, usage hint and countdown on "Board/Score" with the
// header and end-game canvases they name (BoardTestKit.hpp), a top-down camera, the "Tap"
// button on a canvas, the audio sources and effects, the popup layer's animated root, and
// optionally a wide trigger zone across the turret's forward line. Its container holds the game
// logic manager (GameLogicSceneInstaller), the real popup machine of the game's popups with
// requests the test drives (or the second-chance decliner), an English localisation, and
// stand-ins for the menu state, the level loads, the rewarded results and the stores.
//
// ShooterObjects() and ShooterTapCanvas() give the turret, the shooter and its button to other
// boards (the hexagons' board).
//
//   ShooterBoard board;            // or ShooterBoard board(options);
//   board.StartGame();             // in-game menu opening, a level load, the menu done
//   board.Tap(3);                  // three presses in the next frame
//   board.game.StepFrames(1);
//
// Screen 1080x1920, the camera shows x in [-5.625, 5.625] and z in [-10, 10]; the turret shoots
// along +z at the start of a game.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "gameplay/GameplayComponents.hpp"
#include "gameplay/game/Services/GameLogicManager.hpp"
#include "gameplay/installers/GameLogicSceneInstaller.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "gameplay/shooting/ShootRotationScript.hpp"
#include "gameplay/timed_mode/TimerManagerScript.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/media/NullAudioBackend.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"
#include "support/BoardTestKit.hpp"
#include "support/ButtonCanvas.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/LevelFlowStandIns.hpp"
#include "support/MenuStateStandIn.hpp"
#include "support/PopupLayerStandIn.hpp"
#include "support/PreferenceStoresStandIn.hpp"
#include "support/SecondChanceDeclinerStandIn.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace board_test {

using Configuration::GameLevelConfigData;
using Configuration::GameLevelSaveData;
using Loaded = Transitions::LoadedLevelData<GameLevelConfigData, GameLevelSaveData>;
using PopupType = Velmora::Scripts::Popups::PopupType;
using RewardedSource = Velmora::Scripts::Ad::RewardedAdSourceType;
using RewardedResult = AdinCube::AdinCubeRewardedResult<RewardedSource>;

struct LevelLoadStandIn final : Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData> {
  rx::Subject<Loaded> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Loaded> o) override { return subject.Subscribe(std::move(o)); }
};

struct RewardedResultsStandIn final : AdinCube::IAdinCubeRewardedResultStream<RewardedSource> {
  rx::Subject<RewardedResult> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<RewardedResult> o) override { return subject.Subscribe(std::move(o)); }
  void Send(AdinCube::AdinCubeRewardedResultType type) {
    subject.OnNext(RewardedResult{RewardedSource::InGameRewardedSecondChance, type});
  }
};

// The turret, the shooter and what it names, as children of a root object.
struct ShooterObjectsOptions {
  // The shooter's authored fields, over the defaults of ShooterFields().
  nlohmann::json shooterFields = nlohmann::json::object();
  float turretSpeed = 1.0f;
  float ballMass = 1.0f;
};

// The shooter's authored fields for the objects of ShooterObjects() under the root `root`, with
// `fields` over them.
inline nlohmann::json ShooterFields(const std::string& root, const nlohmann::json& fields = nlohmann::json::object()) {
  const std::string at = "/" + root + "/";
  nlohmann::json shooter = {{"ballTemplate", at + "BallTemplate"},
                            {"shootRotationTransform", at + "Turret"},
                            {"forceImpulse", 10.0},
                            {"ballMaxLifeTime", 6.0},
                            {"ballExplosionParticleSystem", at + "Explosion"},
                            {"ballHitSomethingParticleSystem", at + "Hit"},
                            {"muzzleShootParticleSystem", at + "Muzzle"},
                            {"gameCamera", at + "MainCamera"},
                            {"initialMaxBalls", 3},
                            {"cameraAudioSource", at + "CameraAudio"},
                            {"centerVortexParticleSystem", at + "Vortex"},
                            {"rewardedIncreaseBallParticleSystem", at + "RewardedIncrease"},
                            {"ballsLeftTextMesh", at + "BallsLeft"}};
  shooter.update(fields);
  return shooter;
}

// The children of the root `root` for the shooter: the turret "Turret" (ShootRotationScript),
// the ball template "BallTemplate" (Rigidbody, CircleCollider, AudioSource,
// ExposeLastVelocityScript), the shooter "Shooter" (ShootBallScript), its balls-left text
// "BallsLeft", a top-down main camera and the interface camera (bound as "Game/MainCamera" and
// "Game/UICamera"), the camera's audio source, the game events' audio source (bound as
// "Game/GameEventAudioSource") and the shooter's effects. The scene also needs the "Tap" button
// (ShooterTapCanvas()) and, for the popup machine, the popup layer's animated root.
inline nlohmann::json::array_t ShooterObjects(const std::string& root, const ShooterObjectsOptions& options = {}) {
  // A one-shot effect template ends itself; the board's own effects stay.
  auto particles = [](const std::string& name, bool oneShot = false) {
    nlohmann::json fields = {{"playOnAwake", false}};
    if (oneShot) fields.update({{"loop", false}, {"duration", 0.1}, {"stopAction", "Destroy"}});
    return nlohmann::json{
        {"name", name}, {"active", !oneShot}, {"components", {{{"type", "ParticleSystem"}, {"fields", fields}}}}};
  };
  auto audio = [](const std::string& name, const char* bind = nullptr) {
    nlohmann::json component = {{"type", "AudioSource"}};
    if (bind) component["bind"] = bind;
    return nlohmann::json{{"name", name}, {"components", {component}}};
  };
  auto camera = [](const std::string& name, const char* bind) {
    return nlohmann::json{
        {"name", name},
        {"transform", {{"position", {0.0, 20.0, 0.0}}}},
        {"components", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 10.0}}}, {"bind", bind}}}}};
  };
  return {
      {{"name", "Turret"},
       {"components",
        {{{"type", "Velmora.ShootRotationScript"},
          {"fields", {{"cheeseRotationSpeed", options.turretSpeed}, {"targetTransform", ""}}},
          {"contracts", true}}}}},
      {{"name", "BallTemplate"},
       {"active", false},
       {"components",
        {{{"type", "Rigidbody"}, {"fields", {{"mass", options.ballMass}}}},
         {{"type", "CircleCollider"}, {"fields", {{"radius", 0.25}}}},
         {{"type", "AudioSource"}},
         {{"type", "Velmora.ExposeLastVelocityScript"}}}}},
      {{"name", "Shooter"},
       {"components",
        {{{"type", "Velmora.ShootBallScript"},
          {"fields", ShooterFields(root, options.shooterFields)},
          {"contracts", true}}}}},
      {{"name", "BallsLeft"}, {"components", {{{"type", "ShapeRenderer"}, {"fields", {{"kind", "Text"}}}}}}},
      camera("MainCamera", "Game/MainCamera"),
      camera("UICamera", "Game/UICamera"),
      audio("CameraAudio"),
      audio("GameEvents", "Game/GameEventAudioSource"),
      particles("Vortex"),
      particles("RewardedIncrease"),
      particles("Muzzle"),
      particles("Explosion", true),
      particles("Hit", true),
  };
}

// The canvas "TapCanvas" with the shooter's "Tap" button.
inline nlohmann::json ShooterTapCanvas() {
  return testing_support::ButtonCanvasObjects("TapCanvas", {"Tap"}, 0.0f, 150.0f)[0];
}

struct ShooterBoardOptions {
  // The shooter's authored fields, over the defaults of ShooterFields().
  nlohmann::json shooterFields = nlohmann::json::object();
  float turretSpeed = 1.0f;
  float ballMass = 1.0f;
  // The texts the board shows: the English table of BoardServices when null.
  Localization::ILocalizationManager* texts = nullptr;
  // A trigger across the forward line at this z (none when 0).
  float zoneAtZ = 0.0f;
  // The second chance is declined by the stand-in of SecondChanceDeclinerStandIn.hpp
  // (with its silent rewarded results) instead of the test's requests and results.
  bool decliner = false;
  // More bindings, after the board's own.
  std::function<void(di::DiContainer&)> extraBindings;
  // More scene objects, and the component types they need.
  nlohmann::json extraObjects = nlohmann::json::array();
  std::function<void(engine::ComponentRegistry&)> registerComponents;
};

class ShooterBoard {
 public:
  explicit ShooterBoard(ShooterBoardOptions options = {}) : options_(std::move(options)) {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
    Velmora::Scripts::Game::RegisterComponents(game.components());
    if (options_.registerComponents) options_.registerComponents(game.components());
    settings = Velmora::Scripts::Game::GameSpecificSettings::Load(testing_support::GameHarness::DefaultAssetsFolder() /
                                                                  "Settings" / "GameSpecificSettings.json");
    Load();
  }
  ~ShooterBoard() {
    for (auto& s : subscriptions) s.Dispose();
  }
  ShooterBoard(const ShooterBoard&) = delete;
  ShooterBoard& operator=(const ShooterBoard&) = delete;

  nlohmann::json ShooterFields() const { return board_test::ShooterFields("Board", options_.shooterFields); }

  nlohmann::json Scene() const {
    nlohmann::json::array_t board = ShooterObjects(
        "Board",
        {.shooterFields = options_.shooterFields, .turretSpeed = options_.turretSpeed, .ballMass = options_.ballMass});
    board.push_back(ScoreObject("Score"));
    if (options_.zoneAtZ != 0.0f)
      board.push_back(
          {{"name", "Zone"},
           {"transform", {{"position", {0.0, 0.0, options_.zoneAtZ}}}},
           {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {20.0, 0.5}}}}}}}});
    nlohmann::json objects = BoardCanvases();
    objects.push_back({{"name", "Board"}, {"children", board}});
    objects.push_back(testing_support::PopupAnimationRootObject());
    objects.push_back(ShooterTapCanvas());
    for (const auto& extra : options_.extraObjects) objects.push_back(extra);
    return {{"name", "Board"}, {"objects", objects}};
  }

  void Load() {
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      c.BindInstance(menu,
                     di::Interfaces<Transitions::ICurrentMenuStateStream, Transitions::ICurrentMenuStateController>{},
                     {.bindSelf = false});
      c.BindInstance(loads, di::Interfaces<Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>{},
                     {.bindSelf = false});
      c.BindInstance(settings, di::Interfaces<>{}, {.bindSelf = true});
      stores.Bind(c);
      if (options_.texts) {
        c.BindInstance(*options_.texts, di::Interfaces<Localization::ILocalizationManager>{}, {.bindSelf = false});
        c.BindInstance(services.loaded, di::Interfaces<rx::IObservable<LocalizationLoadedStandIn::Info>>{},
                       {.bindSelf = false});
      } else {
        services.BindTexts(c);
      }
      if (options_.decliner) {
        // The popup machine, the decliner and the rewarded results that never come.
        testing_support::BindDecliningPopups(c);
      } else {
        popups.Bind(c);
        c.BindInstance(rewarded, di::Interfaces<AdinCube::IAdinCubeRewardedResultStream<RewardedSource>>{},
                       {.bindSelf = false});
      }
      Velmora::Scripts::Game::Installers::GameLogicSceneInstaller().InstallBindings(c);
      if (options_.extraBindings) options_.extraBindings(c);
    }));
    game.scenes().LoadSceneNow(Scene(), "shooter board", std::move(installers));
  }

  // The in-game menu opens with a level load of `level`, as the level flow does, and finishes
  // opening.
  void StartGame(const std::string& level = "L1") {
    using Transitions::MenuType;
    using Transitions::TransitionState;
    const MenuType previous =
        menu.state.Value().Current == MenuType::InGameMenu ? menu.state.Value().Previous : menu.state.Value().Current;
    menu.Set(previous, MenuType::InGameMenu, TransitionState::Closing);
    menu.Set(previous, MenuType::InGameMenu, TransitionState::Opening);
    loads.subject.OnNext(
        Loaded(Level(level), Common::Optional::Optionals::Empty<User::LevelSaveData<GameLevelSaveData>>()));
    menu.Set(previous, MenuType::InGameMenu, TransitionState::Done);
  }
  // The first of three levels (L1, L2, L3).
  Configuration::LevelConfigurationPtr<GameLevelConfigData> Level(const std::string& id = "L1") const {
    return *levels->LevelConfigurations().TryGet(id);
  }

  // `count` presses on the "Tap" button, delivered by the next frame.
  void Tap(int count = 1) {
    const glm::vec2 at = game.Resolve<engine::Button>("Tap").ScreenCentre();
    for (int i = 0; i < count; ++i) game.Tap(at);
  }

  Velmora::Scripts::Shooting::ShootBallScript& Shooter() {
    return *game.runtime().Find("Board/Shooter")->GetComponent<Velmora::Scripts::Shooting::ShootBallScript>();
  }
  Velmora::Scripts::Game::GameLogicManager& Logic() { return game.Resolve<Velmora::Scripts::Game::GameLogicManager>(); }
  Velmora::Scripts::TimedMode::TimerManagerScript& Timer() {
    return *game.runtime().Find("Board/Score")->GetComponent<Velmora::Scripts::TimedMode::TimerManagerScript>();
  }
  const Popups::PopupState<PopupType>& Popup() {
    return game.Resolve<Popups::IPopupController<PopupType>>().CurrentPopupState().Value();
  }

  // The clips played so far, in order: those named `clip`, or every one for "".
  std::vector<std::string> Played(const std::string& clip = "") {
    std::vector<std::string> out;
    for (const auto& record : Audio().Records())
      if (record.action == engine::NullAudioBackend::Action::Play && (clip.empty() || record.clip == clip))
        out.push_back(record.clip);
    return out;
  }
  int Count(const std::string& clip) { return static_cast<int>(Played(clip).size()); }
  engine::NullAudioBackend& Audio() { return static_cast<engine::NullAudioBackend&>(game.runtime().audio()); }

  // Its texts (English) and their loaded signal; its store and settings are not bound.
  BoardServices services;
  testing_support::GameHarness game;
  Velmora::Scripts::Game::GameSpecificSettings settings;
  menu_test::MenuStateStandIn menu{Transitions::MenuState(Transitions::MenuType::LoadingMenu,
                                                          Transitions::MenuType::SplashMenu,
                                                          Transitions::TransitionState::Done, false)};
  LevelLoadStandIn loads;
  RewardedResultsStandIn rewarded;
  testing_support::PreferenceStoresStandIn stores;
  testing_support::PopupRequestsStandIn<PopupType> popups;
  Configuration::GameConfigurationPtr<GameLevelConfigData> levels = level_test::ThreeLevels();
  std::vector<rx::Subscription> subscriptions;

 private:
  ShooterBoardOptions options_;
};

}  // namespace board_test
