// The auto-aim on a small board with the real shooter, game logic, score and hexagons: it fires
// at an open slot on the shot line, never at a hexagon behind the turret or at a closed slot,
// at most once per shoot delay, and leads a turning slot by the ball's travel time; three
// presses on its button (or of the key A with the developer aids on) switch it, and every game
// starts without it.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "gameplay/GameplayComponents.hpp"
#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "gameplay/helpers/AutoShooterScript.hpp"
#include "gameplay/helpers/EnableAutoShooterScript.hpp"
#include "gameplay/hexagons/AreaExposer.hpp"
#include "gameplay/hexagons/CheeseScript.hpp"
#include "gameplay/installers/GameLogicSceneInstaller.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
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

#include "support/SceneJson.hpp"
#include "support/ShooterBoard.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace Scripts = Velmora::Scripts;
using Configuration::GameLevelConfigData;
using Configuration::GameLevelSaveData;
using Scripts::Helpers::AutoShooterScript;
using Scripts::Helpers::EnableAutoShooterScript;
using Scripts::Hexagons::CheeseScript;
using json = nlohmann::json;
using Loaded = Transitions::LoadedLevelData<GameLevelConfigData, GameLevelSaveData>;
using RewardedSource = Scripts::Ad::RewardedAdSourceType;

// A shot covers 3 units in 0.3 seconds at this speed. The travel-time check divides by this
// constant, so it must keep matching the shooter's impulse and the ball template's mass.
constexpr float kImpulse = 10.0f;  // the ball's speed: its mass is 1
// The index gives a slot's direction, not the number in its name: slot k is turned by 60k degrees,
// so the last one, index 5, stands at 300.
const std::array<const char*, 6> kAreaNames = {"Area0", "Area60", "Area120", "Area180", "Area240", "Area360"};

json Component(const std::string& type, json fields = json::object(), bool contracts = false) {
  return testing_support::SceneComponent(type, std::move(fields), contracts);
}

json Object(const std::string& name, json components = json::array(), json children = json::array(),
            glm::vec3 position = glm::vec3(0.0f)) {
  return testing_support::SceneObject(name, std::move(components), std::move(children), position);
}

// With oneShot the effect does not loop, runs for 0.1 seconds and then destroys its object, which
// suits effects that are copied for a single event. Otherwise it only waits to be played.
json Particles(bool oneShot = false) {
  json fields = {{"playOnAwake", false}};
  if (oneShot) fields.update({{"loop", false}, {"duration", 0.1}, {"stopAction", "Destroy"}});
  return Component("ParticleSystem", fields);
}

// A slot facing 60k degrees (+90 about y turns +z into +x): its capture trigger 1 from the
// hexagon's centre, the wall across its mouth at 1.5, the suction zone at 2.1.
json Area(std::size_t k) {
  // The component's fields name children of this same object, so a renamed child must be renamed
  // in both places.
  json area = Object(
      kAreaNames[k],
      {Component("Velmora.AreaExposer", {{"triggerCollider", "Trigger"},
                                         {"borderWallCollider", "Wall"},
                                         {"borderWallTrigger", "Zone"},
                                         {"borderWallRenderer", "WallVisual"},
                                         {"capturedParticleSystem", "Captured"},
                                         {"scoreMultiplier", 1}})},
      {Object("Trigger", {Component("CircleCollider", {{"isTrigger", true}, {"radius", 0.3}})}, {}, {0, 0, 1.0f}),
       Object("Wall", {Component("BoxCollider", {{"size", {0.9, 0.1}}})}, {}, {0, 0, 1.5f}),
       Object("Zone", {Component("BoxCollider", {{"isTrigger", true}, {"size", {0.9, 0.8}}})}, {}, {0, 0, 2.1f}),
       Object("WallVisual", {}, {}, {0, 0, 1.5f}), Object("Captured", {Particles()}, {}, {0, 0, 1.0f})});
  // Turning the parent carries the trigger, wall and zone round with it. For k = 3 the rotation is
  // 180 degrees, which moves the trigger from +z to -z of the hexagon's centre.
  area["transform"]["rotation"] = {0, 60 * k, 0};
  return area;
}

// Puts `object` and everything under it on `layer`.
void OnLayer(json& object, const std::string& layer) {
  object["layer"] = layer;
  // The slots' colliders sit on children and grandchildren, and the rule that lets balls pass goes
  // by the layer of each object, so setting the root alone would not be enough.
  for (json& child : object["children"]) OnLayer(child, layer);
}

// By default a hexagon stands still at the origin. The speed is in degrees per second, and its
// sign gives the direction of turning.
struct HexagonSpec {
  glm::vec3 position{0.0f};
  float rotationSpeed = 0.0f;
};

// Slot names are relative to the hexagon, while the borders and shared effects are absolute paths
// into the board. Hexagon h expects borders named H0B0 to H0B5 for h = 0, so Scene must create
// borders for at least as many hexagons as it adds.
json Hexagon(int h, const HexagonSpec& spec) {
  json areas = json::array(), children = json::array(), borders = json::array();
  // The order of this loop is the order of the component's slots. Tests rely on it when they use
  // index 3 for the slot that faces the turret from straight ahead.
  for (std::size_t k = 0; k < 6; ++k) {
    areas.push_back(kAreaNames[k]);
    children.push_back(Area(k));
  }
  children.push_back(Object("Flash", {Component("ShapeRenderer", {{"kind", "Circle"}, {"radius", 2.0}})}));
  for (int i = 0; i < 6; ++i) borders.push_back("/Board/Borders/H" + std::to_string(h) + "B" + std::to_string(i));
  json hexagon =
      Object("Hex" + std::to_string(h),
             {Component("Velmora.CheeseScript",
                        {{"areas", areas},
                         {"neighbours", json::array()},
                         {"bordersToRepop", borders},
                         {"completionEffect", "Flash"},
                         {"ballCapturedEffect", "/Board/CaptureEffect"},
                         {"cameraAudioSource", "/Board/CameraAudio"}},
                        true),
              Component("Velmora.CheeseRotationScript", {{"cheeseRotationSpeed", spec.rotationSpeed}}, true)},
             children, spec.position);
  // Done last, because objects added to the hexagon after this call would stay on the default
  // layer.
  OnLayer(hexagon, "Board");
  return hexagon;
}

// Six borders per hexagon, in a row far from the board.
json Borders(int hexagons) { return testing_support::HexagonBorders(hexagons, -30.0f, -30.0f); }

// Forty balls are far more than these tests fire, so the auto-aim does not run dry during the
// shoot-delay test, and Shots can count by subtraction.
json ShooterFields(float shootAt = kImpulse) {
  return {{"ballTemplate", "/Board/BallTemplate"},
          {"shootRotationTransform", "/Board/Turret"},
          {"forceImpulse", shootAt},
          {"ballMaxLifeTime", 6.0},
          {"ballExplosionParticleSystem", "/Board/Explosion"},
          {"ballHitSomethingParticleSystem", "/Board/Hit"},
          {"muzzleShootParticleSystem", "/Board/Muzzle"},
          {"gameCamera", "/Board/MainCamera"},
          {"initialMaxBalls", 40},
          {"cameraAudioSource", "/Board/CameraAudio"},
          {"centerVortexParticleSystem", "/Board/Vortex"},
          {"rewardedIncreaseBallParticleSystem", "/Board/RewardedIncrease"},
          {"ballsLeftTextMesh", "/Board/BallsLeft"}};
}

// The interface objects the score, the usage hint and the countdown name.
json::array_t ScoreCanvases() {
  using board_test::BoundObject;
  using board_test::Canvas;
  using board_test::UiObject;
  using board_test::UiText;
  // Scene puts these two canvases first in the object list, which places the board at index 2.
  // Adding a third one here would shift the index that the test of bad authored fields uses.
  return {Canvas("Header",
                 {UiText("Score", "Game/TimedMode/CurrentScoreText"), UiText("Best", "Game/TimedMode/BestScoreText"),
                  UiText("Combo", "Game/Header/ComboMultiplierAmountText"),
                  BoundObject("TimerRoot", "Game/TimedMode/TimerRoot",
                              {UiText("TimerText", "Game/TimedMode/TimerText"),
                               BoundObject("TimerWarningEffect", "Game/TimedMode/TimerWarningEffect")}),
                  UiObject("Hint")}),
          Canvas("EndGame", {UiText("Score", "EndGame/TimedMode/CurrentScoreText"),
                             UiText("ScoreName", "EndGame/TimedMode/CurrentScoreNameText"),
                             UiText("Best", "EndGame/TimedMode/BestScoreText"),
                             UiText("BestName", "EndGame/TimedMode/BestScoreNameText")})};
}

// Tests change just the options they are about. A still or turning hexagon, the delay between
// shots and whether balls can touch the hexagons are enough to set up the cases below.
struct AimBoardOptions {
  std::vector<HexagonSpec> hexagons;
  // In seconds. Tests that want a single shot set it to 100, far beyond the time they run.
  float shootDelay = 0.25f;
  // Balls pass through the hexagons, so no slot closes behind a shot.
  bool ghostBalls = true;
};

// The board: the turret at the origin (turned by the test; it shoots along +z at the start of a
// game), the shooter and what it names, the score, the hexagons of the options, the auto-aim
// "Board/AutoShooter" with its aim target "AimTarget" and marker "AimTarget/Marker", and the
// canvas with the shooter's "Tap" button and the auto-aim's own button "AutoAim".
class AimBoard {
 public:
  // The component types are registered before Load, because the scene names its components by type
  // and could not build them otherwise. The options are stored first, as Scene reads them.
  explicit AimBoard(AimBoardOptions options) : options_(std::move(options)) {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
    Scripts::Game::RegisterComponents(game.components());
    Load();
  }
  ~AimBoard() {
    for (auto& s : subscriptions) s.Dispose();
  }

  // Builds the whole scene as JSON from the options and changes nothing on the board, so a test
  // can call it again, damage the copy and load that instead.
  json Scene() const {
    json hexagonPaths = json::array();
    json board = json::array({
        Object("Turret", {Component("Velmora.ShootRotationScript",
                                    {{"cheeseRotationSpeed", 0.001}, {"targetTransform", ""}}, true)}),
        Object("BallTemplate", {Component("Rigidbody", {{"mass", 1.0}, {"gravityScale", 0.0}}),
                                Component("CircleCollider", {{"radius", 0.15}}), Component("AudioSource"),
                                Component("Velmora.ExposeLastVelocityScript")}),
        Object("Shooter", {Component("Velmora.ShootBallScript", ShooterFields(), true)}),
        Object("BallsLeft", {Component("ShapeRenderer", {{"kind", "Text"}})}),
        Object("MainCamera",
               {{{"type", "Camera"}, {"fields", {{"orthographicSize", 10.0}}}, {"bind", "Game/MainCamera"}}}, {},
               {0, 20, 0}),
        Object("UICamera", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 10.0}}}, {"bind", "Game/UICamera"}}},
               {}, {0, 20, 0}),
        Object("CameraAudio", {Component("AudioSource")}),
        Object("GameEvents", {{{"type", "AudioSource"}, {"bind", "Game/GameEventAudioSource"}}}),
        Object("Vortex", {Particles()}),
        Object("RewardedIncrease", {Particles()}),
        Object("Muzzle", {Particles()}),
        Object("Explosion", {Particles(true)}),
        Object("Hit", {Particles(true)}),
        Object("CaptureEffect", {Particles(true)}),
        Object("Score",
               {Component("Velmora.CurrentScoreScript", {{"scoreGainTextTemplate", "GainText"}}, true),
                Component("Velmora.UsageDescriptionTextScript", {{"descriptionText", "/Header/Hint"}}, true),
                Component("Velmora.TimerManagerScript", json::object(), true)},
               {Object("GainText", {Component("ShapeRenderer", {{"kind", "Text"}})},
                       {Object("Sprite", {Component("ShapeRenderer", {{"kind", "Circle"}})})})}),
        Object("Borders", {}, Borders(static_cast<int>(options_.hexagons.size()))),
    });
    // These indices count positions in the list above: 1 is the ball template, 13 the capture
    // effect and 14 the score object, whose first child is the gain text. An object inserted
    // before them shifts the numbers. The three are switched off because they serve as templates
    // to copy.
    board[1]["active"] = false;
    board[1]["layer"] = "Ball";
    board[13]["active"] = false;
    board[14]["children"][0]["active"] = false;
    // Hexagons are appended after the fixed objects, so their number does not disturb the indices
    // used above. The same loop collects their paths for the auto-aim's target list.
    for (std::size_t h = 0; h < options_.hexagons.size(); ++h) {
      board.push_back(Hexagon(static_cast<int>(h), options_.hexagons[h]));
      hexagonPaths.push_back("/Board/Hex" + std::to_string(h));
    }
    json aimTarget = Object("AimTarget", {}, {Object("Marker", {Component("ShapeRenderer", {{"kind", "Circle"}})})});
    // The target starts hidden, and the switch tests read its active flag to see whether the
    // auto-aim has been turned on.
    aimTarget["active"] = false;
    board.push_back(Object("AutoShooter",
                           {Component("Velmora.AutoShooterScript", {{"targetCheeseScripts", hexagonPaths},
                                                                    {"shootBallScript", "/Board/Shooter"},
                                                                    {"intersectionPoint", "AimTarget/Marker"},
                                                                    {"shootDelay", options_.shootDelay}})},
                           {aimTarget}));

    json objects = ScoreCanvases();
    objects.push_back(Object("Board", {}, board));
    objects.push_back(testing_support::PopupAnimationRootObject());
    json canvas = testing_support::ButtonCanvasObjects("TapCanvas", {"Tap", "AutoAim"}, 0.0f, 300.0f)[0];
    // Index 1 is the button AutoAim, the second name passed to the canvas. The script is added to
    // the button's own object, because it refuses to load on an object without a Button.
    canvas["children"][1]["components"].push_back(Component(
        "Velmora.EnableAutoShooterScript",
        {{"autoShooterScript", "/Board/AutoShooter"}, {"autoShooterAimTarget", "/Board/AutoShooter/AimTarget"}}, true));
    // The canvas stays last in the list, since the test that removes the button finds it with
    // back().
    objects.push_back(canvas);
    json collisions = json::array();
    // The rule pairs the ball template's layer with the layer OnLayer gives the hexagons. Without
    // it balls collide with the slots and can be captured, which the capture test needs.
    if (options_.ghostBalls) collisions.push_back({{"a", "Ball"}, {"b", "Board"}, {"collide", false}});
    return {{"name", "AimBoard"},
            {"layers", {"Default", "Ball", "BallCaptured", "Board"}},
            {"layerCollisions", collisions},
            {"objects", objects}};
  }

  void Load() {
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      c.BindInstance(menu,
                     di::Interfaces<Transitions::ICurrentMenuStateStream, Transitions::ICurrentMenuStateController>{},
                     {.bindSelf = false});
      c.BindInstance(loads, di::Interfaces<Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>{},
                     {.bindSelf = false});
      c.BindInstance(services.settings, di::Interfaces<>{}, {.bindSelf = true});
      stores.Bind(c);
      c.BindInstance(services.texts, di::Interfaces<Localization::ILocalizationManager>{}, {.bindSelf = false});
      c.BindInstance(services.loaded, di::Interfaces<rx::IObservable<board_test::LocalizationLoadedStandIn::Info>>{},
                     {.bindSelf = false});
      popups.Bind(c);
      c.BindInstance(rewarded, di::Interfaces<AdinCube::IAdinCubeRewardedResultStream<RewardedSource>>{},
                     {.bindSelf = false});
      Scripts::Game::Installers::GameLogicSceneInstaller().InstallBindings(c);
    }));
    game.scenes().LoadSceneNow(Scene(), "aim board", std::move(installers));
  }

  // The in-game menu opens with a level load, as the level flow does, and finishes opening.
  void StartGame() {
    using Transitions::MenuType;
    using Transitions::TransitionState;
    // When a game is already running, the current menu is the in-game one, so the earlier Previous
    // is taken instead. Otherwise a second StartGame would name the in-game menu as its own
    // predecessor.
    const MenuType previous =
        menu.state.Value().Current == MenuType::InGameMenu ? menu.state.Value().Previous : menu.state.Value().Current;
    menu.Set(previous, MenuType::InGameMenu, TransitionState::Closing);
    menu.Set(previous, MenuType::InGameMenu, TransitionState::Opening);
    // The load is pushed between Opening and Done, and with an empty save, so the level starts
    // without a stored score.
    loads.subject.OnNext(Loaded(*levels->LevelConfigurations().TryGet("L1"),
                                Common::Optional::Optionals::Empty<User::LevelSaveData<GameLevelSaveData>>()));
    menu.Set(previous, MenuType::InGameMenu, TransitionState::Done);
  }

  // A wrong path fails with the path in the message. The helpers below dereference the component
  // they ask for without a check, so the scene must contain it.
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* object = game.runtime().Find(path);
    if (!object) throw std::logic_error("no object " + path);
    return *object;
  }
  Scripts::Shooting::ShootBallScript& Shooter() {
    return *Find("Board/Shooter").GetComponent<Scripts::Shooting::ShootBallScript>();
  }
  AutoShooterScript& Aim() { return *Find("Board/AutoShooter").GetComponent<AutoShooterScript>(); }
  EnableAutoShooterScript& Switch() { return *Find("TapCanvas/AutoAim").GetComponent<EnableAutoShooterScript>(); }
  engine::GameObject& AimTarget() { return Find("Board/AutoShooter/AimTarget"); }
  engine::GameObject& Marker() { return Find("Board/AutoShooter/AimTarget/Marker"); }
  CheeseScript& Hex(int h) { return *Find("Board/Hex" + std::to_string(h)).GetComponent<CheeseScript>(); }
  // The centre of the capture trigger in world space, 1 unit from the hexagon's centre. For a
  // still hexagon at z = 4, slot 3 gives (0, 0, 3).
  glm::vec3 SlotCentre(int h, std::size_t k) { return Hex(h).Areas()[k]->TriggerCollider->transform().Position(); }
  // At 0 degrees the turret shoots along +z, and at 180 along -z.
  void TurnTurret(float degrees) {
    Find("Board/Turret").transform().SetRotation(engine::QuaternionFromEuler({0.0f, degrees, 0.0f}));
  }
  // Derived from the ball counter: 40 at the start and 38 left means 2 shots. Anything that gave
  // balls back would lower the result.
  int Shots() { return Shooter().InitialMaxBalls() - Shooter().CurrentBallsLeftCount(); }
  // `count` presses on the auto-aim's button, delivered by the next frame.
  void TapAutoAim(int count) {
    const glm::vec2 at = game.Resolve<engine::Button>("AutoAim").ScreenCentre();
    for (int i = 0; i < count; ++i) game.Tap(at);
  }
  // The single frame both delivers the three presses and lets the auto-aim act, so a shot may
  // already have been fired when this returns. Several tests check for it straight away.
  void AutoAimOn() {
    TapAutoAim(3);
    game.StepFrames(1);
  }

  board_test::BoardServices services;
  testing_support::GameHarness game;
  menu_test::MenuStateStandIn menu{Transitions::MenuState(Transitions::MenuType::LoadingMenu,
                                                          Transitions::MenuType::SplashMenu,
                                                          Transitions::TransitionState::Done, false)};
  board_test::LevelLoadStandIn loads;
  board_test::RewardedResultsStandIn rewarded;
  testing_support::PreferenceStoresStandIn stores;
  testing_support::PopupRequestsStandIn<Scripts::Popups::PopupType> popups;
  Configuration::GameConfigurationPtr<GameLevelConfigData> levels = level_test::ThreeLevels();
  std::vector<rx::Subscription> subscriptions;

 private:
  AimBoardOptions options_;
};

// ---- aiming ------------------------------------------------------------------------------------

TEST(AutoShooterAim, FiresAtAnOpenSlotOnTheShotLineAndMarksTheMeetingPointGreen) {
  // A still hexagon straight ahead: its slot 180 faces the turret at z = 3.
  AimBoard board({.hexagons = {{{0, 0, 4}}}});
  board.StartGame();
  board.game.StepFrames(1);
  EXPECT_FALSE(board.Aim().Enabled()) << "the auto-aim starts switched off";
  // The slot is open and on the line during these frames, so the missing shot is due to the switch
  // being off and nothing else.
  board.game.StepFrames(10);
  EXPECT_EQ(board.Shots(), 0);

  board.AutoAimOn();
  EXPECT_EQ(board.Shots(), 1);
  const glm::vec3 marker = board.Marker().transform().Position();
  // The slots' centres lie on a circle of radius 1 round (0, 4). The line x = 0 crosses it at z =
  // 3 and z = 5, and the marker must take the crossing nearer to the turret.
  EXPECT_NEAR(marker.x, 0.0f, 1e-4f);
  EXPECT_NEAR(marker.z, 3.0f, 1e-4f);
  const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
  EXPECT_EQ(board.Marker().GetComponent<engine::ShapeRenderer>()->color, green);
  EXPECT_TRUE(board.AimTarget().ActiveSelf());
}

TEST(AutoShooterAim, NeverFiresAtAHexagonBehindTheTurret) {
  // The shot line meets the circle of the hexagon's slots at z = -3, where its slot 0 waits.
  AimBoard board({.hexagons = {{{0, 0, -4}}}});
  board.StartGame();
  board.AutoAimOn();
  // Two seconds at 60 frames each, eight times the shoot delay, so the delay cannot be what holds
  // the shot back.
  board.game.StepFrames(120);
  EXPECT_EQ(board.Shots(), 0);
  // Confirms that an open slot really lies on the line, so its position behind the turret is the
  // reason for not firing.
  EXPECT_NEAR(glm::length(board.SlotCentre(0, 0) - glm::vec3(0, 0, -3)), 0.0f, 1e-4f) << "the slot is on the line";

  // Turned round, the turret fires at once.
  board.TurnTurret(180.0f);
  // One frame is enough, because no shot has been fired yet and so no delay is running.
  board.game.StepFrames(1);
  EXPECT_EQ(board.Shots(), 1);
}

TEST(AutoShooterAim, NeverFiresWhereTheLineOnlyGrazesTheSideOfAHexagon) {
  // The line x = 0 meets the slots' circle at (0, 3.56), about 50 degrees round from the side
  // that faces the turret; the turning slots pass there and are never shot.
  AimBoard board({.hexagons = {{{0.9f, 0, 4}, 60.0f}}});
  board.StartGame();
  board.AutoAimOn();
  // Four seconds at 60 degrees per second turn the hexagon by 240 degrees. With a slot every 60
  // degrees, about four of them pass the crossing point in that time.
  board.game.StepFrames(240);
  EXPECT_EQ(board.Shots(), 0);
  // With the centre 0.9 to the side, the crossing lies the square root of 1 - 0.81, about 0.436,
  // before z = 4, so at 3.564. The marker being there shows that the aim was working and chose not
  // to shoot.
  EXPECT_NEAR(board.Marker().transform().Position().z, 4.0f - std::sqrt(1.0f - 0.81f), 1e-3f) << "it aimed there";
}

TEST(AutoShooterAim, IgnoresAClosedSlot) {
  AimBoard board({.hexagons = {{{0, 0, 4}}}});
  board.StartGame();
  board.game.StepFrames(1);
  // Enabling the wall's collider is what closes a slot. Index 3 is the slot that faces the turret.
  board.Hex(0).Areas()[3]->BorderWallCollider->SetEnabled(true);
  board.AutoAimOn();
  // One second leaves room for several shots at the default delay of 0.25, so a closed slot that
  // was still a target would show.
  board.game.StepFrames(60);
  EXPECT_EQ(board.Shots(), 0);

  board.Hex(0).Areas()[3]->BorderWallCollider->SetEnabled(false);
  board.game.StepFrames(1);
  EXPECT_EQ(board.Shots(), 1);
}

TEST(AutoShooterAim, FiresAtMostOncePerShootDelayAndAgainAsSoonAsItHasPassed) {
  AimBoard board({.hexagons = {{{0, 0, 4}}}, .shootDelay = 0.25f});
  board.StartGame();
  board.AutoAimOn();
  std::vector<double> shotTimes;
  int shots = board.Shots();
  // AutoAimOn has already run the frame with the first shot, so that shot's time is noted before
  // the loop starts.
  shotTimes.push_back(board.game.runtime().time().GameTime());
  // Ninety frames are 1.5 seconds. Even if each gap took 16 frames, one more than the 15 in a
  // quarter of a second, five more shots would follow the first, which covers the minimum asked
  // for below.
  for (int frame = 0; frame < 90; ++frame) {
    board.game.StepFrames(1);
    ASSERT_LE(board.Shots() - shots, 1) << "one shot a frame at most";
    if (board.Shots() > shots) shotTimes.push_back(board.game.runtime().time().GameTime());
    shots = board.Shots();
  }
  ASSERT_GE(shotTimes.size(), 5u);
  const double frame = 1.0 / 60.0;
  // A shot can fall only on a frame, so a gap may exceed the delay by up to one frame but must not
  // be shorter. The tiny extra term absorbs rounding in the added times.
  for (std::size_t i = 1; i < shotTimes.size(); ++i) {
    EXPECT_GE(shotTimes[i] - shotTimes[i - 1], 0.25 - 1e-9) << "shot " << i;
    EXPECT_LE(shotTimes[i] - shotTimes[i - 1], 0.25 + frame + 1e-9) << "shot " << i;
  }
  // The script keeps the time of its last shot on the same game clock the test reads, so the two
  // must agree.
  EXPECT_DOUBLE_EQ(board.Aim().LastShootTime(), shotTimes.back());
}

TEST(AutoShooterAim, LeadsATurningSlotSoThatItReachesTheMeetingPointWithTheBall) {
  // The same hexagon still and turning either way: a still one is shot at once, with its slot on
  // the line; a turning one only once its slot is the ball's travel time ahead of the meeting
  // point, and the slot is there when the ball arrives.
  for (const float speed : {0.0f, 120.0f, -120.0f}) {
    SCOPED_TRACE(speed);
    // The long delay allows one shot per round, so the marker and the shot time read below belong
    // to that shot.
    AimBoard board({.hexagons = {{{0, 0, 4}, speed}}, .shootDelay = 100.0f});
    board.StartGame();
    board.AutoAimOn();
    if (speed == 0.0f) {
      EXPECT_EQ(board.Shots(), 1) << "a still slot on the line is shot at once";
      continue;
    }
    // The ball needs 0.3 seconds for the 3 units to the meeting point. At 120 degrees per second a
    // slot turns 36 degrees in that time, so it must be shot at while still 36 degrees short of
    // the line.
    EXPECT_EQ(board.Shots(), 0) << "the slot on the line would have turned away by the time the ball arrives";
    ASSERT_TRUE(board.game.StepUntil([&] { return board.Shots() == 1; }, 240));
    // Read right after the shot, before further frames let the aim move the marker.
    const glm::vec3 meeting = board.Marker().transform().Position();
    const double shotAt = board.game.runtime().time().GameTime();
    // The turret stands at the origin, so the length of the marker's position is the distance the
    // ball travels: 3 / 10 gives 0.3 seconds.
    const double arrival = shotAt + glm::length(glm::vec2(meeting.x, meeting.z)) / kImpulse;
    // Where each slot is when the ball reaches the meeting point.
    ASSERT_TRUE(board.game.StepUntil([&] { return board.game.runtime().time().GameTime() >= arrival; }, 60));
    // The test does not know which slot was aimed at, so it takes the distance of the nearest of
    // the six.
    float nearest = 100.0f;
    for (std::size_t k = 0; k < 6; ++k) {
      const glm::vec3 slot = board.SlotCentre(0, k);
      nearest = std::min(nearest, glm::length(glm::vec2(slot.x - meeting.x, slot.z - meeting.z)));
    }
    // A frame of turn at 120 degrees a second moves a slot 0.035.
    EXPECT_LT(nearest, 0.05f + 0.04f);
  }
}

TEST(AutoShooterAim, ItsShotBallIsCapturedByTheTurningSlotItAimedAt) {
  // Balls collide with the hexagon here, so this checks a real capture, while the test above only
  // compares positions. The long delay keeps it to a single ball.
  AimBoard board({.hexagons = {{{0, 0, 4}, 90.0f}}, .shootDelay = 100.0f, .ghostBalls = false});
  board.StartGame();
  board.AutoAimOn();
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Shots() == 1; }, 240));
  // The flight to the slot takes about 0.3 seconds, or 18 frames, so 60 frames leave ample room.
  ASSERT_TRUE(board.game.StepUntil([&] { return !board.Hex(0).BallsCaptured().empty(); }, 60));
  ASSERT_EQ(board.Shooter().LaunchedBalls().size(), 1u);
  // Compares the ball objects themselves, so the slot must hold the very ball that the shooter
  // launched.
  EXPECT_EQ(board.Hex(0).BallsCaptured().front(), board.Shooter().LaunchedBalls().front());
}

// ---- the switch ----------------------------------------------------------------------------------

TEST(AutoShooterSwitch, ThreeTapsSwitchItOnThreeMoreOffAndANewGameOff) {
  // The hexagon is behind the turret, so switching the auto-aim on causes no shot and the ball
  // count can reveal a tap that fires by mistake.
  AimBoard board({.hexagons = {{{0, 0, -4}}}});
  board.StartGame();
  board.game.StepFrames(1);
  auto& aim = board.Aim();
  auto& toggle = board.Switch();

  board.TapAutoAim(2);
  board.game.StepFrames(1);
  EXPECT_EQ(toggle.TapCount(), 2);
  EXPECT_FALSE(aim.Enabled());
  EXPECT_FALSE(board.AimTarget().ActiveSelf());
  board.game.StepFrames(30);  // no time limit between presses
  board.TapAutoAim(1);
  board.game.StepFrames(1);
  // The third press resets the count to 0 as it switches, so the next three presses work the same
  // way in the other direction.
  EXPECT_EQ(toggle.TapCount(), 0);
  EXPECT_TRUE(aim.Enabled());
  EXPECT_TRUE(board.AimTarget().ActiveSelf());
  EXPECT_EQ(board.Shots(), 0) << "a tap on the auto-aim's button fires no ball";

  board.TapAutoAim(3);
  board.game.StepFrames(1);
  EXPECT_FALSE(aim.Enabled());
  EXPECT_FALSE(board.AimTarget().ActiveSelf());

  board.TapAutoAim(3);
  board.game.StepFrames(1);
  ASSERT_TRUE(aim.Enabled());
  // One press is left pending while the auto-aim is on, so the new game has both a running aim and
  // a half-finished count to clear.
  board.TapAutoAim(1);
  board.game.StepFrames(1);
  board.StartGame();  // a new game: reset and launch
  EXPECT_FALSE(aim.Enabled());
  EXPECT_FALSE(board.AimTarget().ActiveSelf());
  EXPECT_EQ(toggle.TapCount(), 0);

  // Launch alone switches it off too.
  board.TapAutoAim(3);
  board.game.StepFrames(1);
  ASSERT_TRUE(aim.Enabled());
  // Calls the launch step by itself through its interface, without the reset that StartGame also
  // brings, to show that it is enough to switch the aim off.
  static_cast<Scripts::Game::ILaunchable&>(toggle).Launch();
  EXPECT_FALSE(aim.Enabled());
  EXPECT_FALSE(board.AimTarget().ActiveSelf());
}

TEST(AutoShooterSwitch, TheKeyACountsOnlyWithTheDeveloperAids) {
  AimBoard board({.hexagons = {{{0, 0, -4}}}});
  board.StartGame();
  board.game.StepFrames(1);
  auto& toggle = board.Switch();

  // Three presses would be enough to switch the auto-aim on, so a count of 0 shows that the key is
  // ignored and not merely counted.
  board.game.runtime().application().SetDeveloperAids(false);
  for (int i = 0; i < 3; ++i) {
    board.game.KeyPress("A");
    board.game.StepFrames(2);
  }
  EXPECT_EQ(toggle.TapCount(), 0);
  EXPECT_FALSE(board.Aim().Enabled());

  board.game.runtime().application().SetDeveloperAids(true);
  board.game.KeyPress("A");
  board.game.StepFrames(2);
  EXPECT_EQ(toggle.TapCount(), 1);
  // Presses and taps count together.
  board.TapAutoAim(2);
  // One key press and two taps make three, so the switch turns over only if both share one
  // counter.
  board.game.StepFrames(1);
  EXPECT_TRUE(board.Aim().Enabled());
}

TEST(AutoShooterSwitch, RefusesAnObjectWithoutAButtonAndBadAuthoredFields) {
  // Each case damages one part of a valid scene, and the load must fail with a message that
  // contains the given word.
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"no button", [](json& s) { s["objects"].back()["children"][1]["components"].erase(1); }, "Button"},
      {"a negative delay",
       [](json& s) {
         // The auto-aim comes after the hexagons, so its index depends on their number. It is
         // found by name instead; the board itself is fixed at index 2.
         for (auto& child : s["objects"][2]["children"])
           if (child["name"] == "AutoShooter") child["components"][0]["fields"]["shootDelay"] = -1;
       },
       "shootDelay"},
      {"a hexagon path without a hexagon",
       [](json& s) {
         // The path given here leads to an existing object that has no CheeseScript. The refusal
         // must therefore come from the missing component, not from an unknown path.
         for (auto& child : s["objects"][2]["children"])
           if (child["name"] == "AutoShooter")
             child["components"][0]["fields"]["targetCheeseScripts"] = {"/Board/Shooter"};
       },
       "targetCheeseScripts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The constructor loads the undamaged scene first, which registers the component types and
    // shows that the same description loads when nothing is wrong with it.
    AimBoard board({.hexagons = {{{0, 0, 4}}}});
    json scene = board.Scene();
    c.edit(scene);
    try {
      // No installers are passed for this load, so it could also fail for want of bindings.
      // Checking the text of the error makes sure that it failed for the damaged field.
      board.game.scenes().LoadSceneNow(scene, "bad aim board", {});
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

}  // namespace
