// The hexagons on a small board with real colliders: balls dropped or pushed into slots through
// physics steps are captured, pay the slot's multiplier times the combo and complete their
// hexagon with its neighbours; suction follows the hoover switch; the consumption's targets and
// refunds follow the mode; resets stop the animations; the multiplier labels follow the mode and
// the level; the hexagons turn and snap back; bad authored boards are refused at load.

#include "contracts/hexagons/Signals/BallCaptured.hpp"
#include "contracts/hexagons/Signals/CheeseCompleted.hpp"
#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/text/TextAsset.hpp"
#include "gameplay/GameplayComponents.hpp"
#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "gameplay/hexagons/AreaExposer.hpp"
#include "gameplay/hexagons/AreaMultiplierTextManager.hpp"
#include "gameplay/hexagons/CheeseRotationScript.hpp"
#include "gameplay/hexagons/CheeseScript.hpp"
#include "gameplay/installers/GameLogicSceneInstaller.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "gameplay/timed_mode/TimerManagerScript.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/physics/CircleCollider.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "player_data/user/Controllers/UserAccountAndPreferencesController.hpp"
#include "player_data/user/Signals/PreferenceToggleSignals.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "support/BoardTestKit.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStateStandIn.hpp"
#include "support/PopupLayerStandIn.hpp"
#include "support/SecondChanceDeclinerStandIn.hpp"
#include "support/ShooterBoard.hpp"
#include "support/StreamRecorder.hpp"

#include "support/SceneJson.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Scripts = Velmora::Scripts;
namespace Prefs = Velmora::Scripts::UserAdditionalPreferences;
using Configuration::GameLevelConfigData;
using Configuration::GameLevelSaveData;
using Scripts::Borders::ColliderHealthScript;
using Scripts::Hexagons::AreaExposer;
using Scripts::Hexagons::AreaMultiplierTextManager;
using Scripts::Hexagons::BallCaptured;
using Scripts::Hexagons::CheeseCompleted;
using Scripts::Hexagons::CheeseRotationScript;
using Scripts::Hexagons::CheeseScript;
using Scripts::LevelingMode::ProgressionController;
using testing_support::StreamRecorder;
using json = nlohmann::json;
using Loaded = Transitions::LoadedLevelData<GameLevelConfigData, GameLevelSaveData>;

constexpr float kBase = 10.0f;  // the score of one capture before the multiplier and the combo
// Has to agree with the layer list written by Board, which puts eight entries before BallCaptured
// and so gives it index 8.
constexpr int32_t kCapturedLayer = 8;
// The position counts, not the name: Area turns entry k by 60k degrees, so the last entry faces
// 300 degrees.
const std::array<const char*, 6> kAreaNames = {"Area0", "Area60", "Area120", "Area180", "Area240", "Area360"};

// ---- the board, as a scene document ------------------------------------------------------------

json Component(const std::string& type, json fields = json::object(), bool contracts = false) {
  return testing_support::SceneComponent(type, std::move(fields), contracts);
}

json Object(const std::string& name, json components = json::array(), json children = json::array(),
            glm::vec3 position = glm::vec3(0.0f)) {
  return testing_support::SceneObject(name, std::move(components), std::move(children), position);
}

// Nothing plays by itself, so a playing system in a test was started by the game. The first
// colour's alpha of 0.5 is the value the capture test expects to survive the recolouring.
json Particles(bool loop = true) {
  return Component("ParticleSystem",
                   {{"playOnAwake", false}, {"loop", loop}, {"colorOverLifetime", {{1, 1, 1, 0.5}, {1, 1, 1, 0}}}});
}

// The authored multiplier of slot k of hexagon h: 1 to 5 round the board.
int32_t AuthoredMultiplier(int h, std::size_t k) { return 1 + static_cast<int32_t>((h * 6 + k) % 5); }

// A slot facing 60k degrees: capture trigger 1 from the hexagon's centre, the wall across its
// mouth at 1.5, the suction zone from 1.7 to 2.5.
json Area(int h, std::size_t k) {
  // The parts are placed along the slot's own z axis and named relative to the slot, so the same
  // description serves all six directions.
  json area = Object(
      kAreaNames[k],
      {Component("Velmora.AreaExposer", {{"triggerCollider", "Trigger"},
                                         {"borderWallCollider", "Wall"},
                                         {"borderWallTrigger", "Zone"},
                                         {"borderWallRenderer", "WallVisual"},
                                         {"capturedParticleSystem", "Captured"},
                                         {"scoreMultiplier", AuthoredMultiplier(h, k)}})},
      {Object("Trigger", {Component("CircleCollider", {{"isTrigger", true}, {"radius", 0.3}})}, {}, {0, 0, 1.0f}),
       Object("Wall", {Component("BoxCollider", {{"size", {0.9, 0.1}}}), Particles()}, {}, {0, 0, 1.5f}),
       Object("Zone", {Component("BoxCollider", {{"isTrigger", true}, {"size", {0.9, 0.8}}})}, {}, {0, 0, 2.1f}),
       Object("WallVisual", {Particles()}, {}, {0, 0, 1.5f}),
       Object("Captured", {Particles(false)}, {}, {0, 0, 1.0f})});
  // Object takes a position but no rotation, so the turn is written in afterwards. The slot sits
  // at the hexagon's centre and its parts swing round with it: for k = 3 the trigger ends up at z
  // = -1 from the centre instead of 1.
  area["transform"]["rotation"] = {0, 60 * k, 0};
  return area;
}

// Neighbours are indices into the list of specs given to Board, and the link goes one way: two
// hexagons that should consume each other must each name the other.
struct HexagonSpec {
  glm::vec3 position{0.0f};
  std::vector<int> neighbours;
  float rotationSpeed = 0.0f;
  bool unscaled = false;
};

std::string HexPath(int h) { return "/Board/Hex" + std::to_string(h); }
// The names have to match those of the objects made by HexagonBorders, because the hexagon's
// fields and the fixture's Border both find borders by this path.
std::string BorderPath(int h, int i) { return "/Borders/H" + std::to_string(h) + "B" + std::to_string(i); }

// The order inside the object is relied on further down. Areas 0 to 5 come first among the
// children and the flash follows; CheeseScript is component 0 and the rotation component 1.
// HexFields, AreaOf and the rotation axis case index by these positions.
json Hexagon(int h, const HexagonSpec& spec) {
  json areas = json::array(), children = json::array(), neighbours = json::array(), borders = json::array();
  for (std::size_t k = 0; k < 6; ++k) {
    areas.push_back(kAreaNames[k]);
    children.push_back(Area(h, k));
  }
  children.push_back(Object("Flash", {Component("ShapeRenderer", {{"kind", "Circle"}, {"radius", 2.0}})}));
  // The flash rests at scale zero, the same state the tests expect once a flash has ended or been
  // reset.
  children.back()["transform"]["scale"] = {0, 0, 0};
  for (int n : spec.neighbours) neighbours.push_back(HexPath(n));
  for (int i = 0; i < 6; ++i) borders.push_back(BorderPath(h, i));
  return Object("Hex" + std::to_string(h),
                {Component("Velmora.CheeseScript",
                           {{"areas", areas},
                            {"neighbours", neighbours},
                            {"bordersToRepop", borders},
                            {"completionEffect", "Flash"},
                            {"ballCapturedEffect", "/Templates/CaptureEffect"},
                            {"cameraAudioSource", "/Audio"}},
                           true),
                 Component("Velmora.CheeseRotationScript",
                           {{"cheeseRotationSpeed", spec.rotationSpeed}, {"unscaledTime", spec.unscaled}}, true)},
                children, spec.position);
}

// Six borders per hexagon, in a row far from the board.
json Borders(int hexagons) { return testing_support::HexagonBorders(hexagons, -8.0f, -8.0f); }

// With a manager, the slots are listed hexagon by hexagon, so entry h x 6 + k is slot k of hexagon
// h; the label test and its authored list count on that order. The manager must stay the first
// component of Board, where ManagerFields looks for it.
json Board(const std::vector<HexagonSpec>& hexagons, bool withManager) {
  json hexes = json::array(), components = json::array();
  for (std::size_t h = 0; h < hexagons.size(); ++h) hexes.push_back(Hexagon(static_cast<int>(h), hexagons[h]));
  if (withManager) {
    json slots = json::array();
    for (std::size_t h = 0; h < hexagons.size(); ++h)
      for (const char* area : kAreaNames) slots.push_back(HexPath(static_cast<int>(h)) + "/" + area);
    components.push_back(Component("Velmora.AreaMultiplierTextManager",
                                   {{"areaExposers", slots}, {"areaTextMultiplierTemplate", "/Templates/Label"}},
                                   true));
  }
  json templates = Object(
      "Templates", json::array(),
      {Object("CaptureEffect",
              {Component("ParticleSystem", {{"playOnAwake", true},
                                            {"loop", false},
                                            {"duration", 0.05},
                                            {"startLifetime", 0.05},
                                            {"stopAction", "Destroy"}})},
              {Object("Sound", {Component("AudioSource", {{"clip", "TrapBall.wav"}})})}),
       Object("Label", {Component("ShapeRenderer", {{"kind", "Text"}, {"text", "x?"}})},
              {Object("Sprite",
                      {Component("ShapeRenderer", {{"kind", "Polygon"}, {"points", {{0, 0}, {1, 0}, {0, 1}}}})})})});
  // The templates are kept inactive so that the effect, which plays on awake and destroys itself
  // when it stops, does not run and vanish before it is cloned. The capture test checks that the
  // clone is active.
  templates["active"] = false;
  // A layer's index is its place in this list, so the unnamed ones have to be written out as empty
  // entries before BallCaptured.
  json layers = json::array();
  for (int i = 0; i < kCapturedLayer; ++i) layers.push_back(i == 0 ? "Default" : "");
  layers.push_back("BallCaptured");
  // The game around the board: the turret and the shooter, the score, the usage hint and the
  // countdown with their interface, and the popup layer of the shooter's second chance.
  json game = board_test::ShooterObjects("Game");
  // Setting the score per ball here ties the board to kBase, from which the expected scores are
  // worked out.
  game.push_back(board_test::ScoreObject("Score", {{"scoreDeltaPerBallCaptured", kBase}}));
  json objects = board_test::BoardCanvases();
  for (json object : {Object("Game", json::array(), game), Object("Audio", {Component("AudioSource")}),
                      Object("Board", components, hexes),
                      Object("Borders", json::array(), Borders(static_cast<int>(hexagons.size()))), templates,
                      board_test::ShooterTapCanvas(), testing_support::PopupAnimationRootObject()})
    objects.push_back(std::move(object));
  return {{"name", "HexagonBoard"}, {"layers", layers}, {"objects", objects}};
}

// Two hexagons side by side, each the other's neighbour.
json PairBoard() { return Board({{{0, 0, 6}, {1}}, {{6, 0, 6}, {0}}}, false); }

// Six hexagons in a row (36 slots), each the next one's neighbour, with the multiplier labels.
json FullBoard() {
  // The index wraps round, so the last hexagon's neighbour is the first one. Six hexagons give the
  // 36 slots the manager insists on; a list of 35 is refused in the last test.
  std::vector<HexagonSpec> hexagons;
  for (int h = 0; h < 6; ++h) hexagons.push_back({{6.0f * h, 0, 6}, {(h + 1) % 6}});
  return Board(hexagons, true);
}

// ---- the game around the board -------------------------------------------------------------------

// Level A: no multiplier; B: five x2; C: three x2; D: two x2 and two x3.
const char* kTable =
    "Id,Start,X2,X3,X4,X5\n"
    "A,0,0,0,0,0\n"
    "B,100,5,0,0,0\n"
    "C,200,3,0,0,0\n"
    "D,300,2,2,0,0\n";

template <typename T>
void Silent(di::DiContainer& c) {
  c.BindSingle<Scripts::Game::Installers::SilentStream<rx::IObservable<T>, T>>(di::Interfaces<rx::IObservable<T>>{});
}

// A test first loads a board, then calls Begin to choose the mode and start the game, then drops
// balls and steps frames. The helpers look objects up afresh at each call, so they keep working
// after another Load, whereas references taken from an earlier board do not.
class HexagonBoard : public ::testing::Test {
 protected:
  // The component types have to be known before Load, since the scene document names them by their
  // strings.
  HexagonBoard() {
    engine::ComponentRegistry& registry = game.components();
    engine::RegisterEngineComponents(registry);
    engine::RegisterUiComponents(registry);
    ScreenFlow::RegisterComponents(registry);
    Scripts::Game::RegisterComponents(registry);
  }

  void Load(const json& scene, int32_t xp = 0) {
    // The experience is stored before the scene is loaded, so that it is there when the load sets
    // up the progression. With 100 the player is on level B, with the default 0 on level A.
    services.database->SetInt("user_xp", xp);
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      using Common::Injection::ContainerExtensions;
      // The game-mode store, the settings and the texts; the score on the board is the
      // experience stream.
      services.Bind(c);
      c.BindInstance(random);
      c.BindInstance(table, di::Interfaces<>{}, {.bindSelf = true, .id = ProgressionController::kProgressionConfigId});
      c.BindInstance(loads,
                     di::Interfaces<Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>{});
      c.BindInstance(menu,
                     di::Interfaces<Transitions::ICurrentMenuStateStream, Transitions::ICurrentMenuStateController>{},
                     {.bindSelf = false});
      // Nobody asks for a switch.
      Silent<User::WantToToggleMusic>(c);
      Silent<User::WantToToggleSoundEffects>(c);
      Silent<User::WantToToggleVibrations>(c);
      board_test::BindSilentModeSwitches(c);
      ContainerExtensions::BindController<User::UserAccountAndPreferencesController>(c);
      ContainerExtensions::BindController<ProgressionController>(c);
      // The shooter's game logic, and its second chance always turned down.
      testing_support::BindDecliningPopups(c);
      Scripts::Game::Installers::GameLogicSceneInstaller().InstallBindings(c);
    }));
    game.scenes().LoadSceneNow(scene, "hexagon test scene", std::move(installers));
  }

  // A game starts in the mode the two switches give: everything resets, then launches.
  void Begin(bool timed, bool hoover) {
    // The switches are set before the resets, so that the objects are reset and launched with the
    // new mode in force. The two loops stay apart: all resets are done before the first launch,
    // and no launched object is reset by a later turn.
    Modes().TimedMode().SetValue({timed});
    Modes().HooverMode().SetValue({hoover});
    for (auto* resettable : game.container().ResolveAll<Scripts::Game::IResettable>()) resettable->Reset();
    for (auto* launchable : game.container().ResolveAll<Scripts::Game::ILaunchable>()) launchable->Launch();
  }

  Prefs::IUserAdditionalPreferencesController& Modes() {
    return game.Resolve<Prefs::IUserAdditionalPreferencesController>();
  }
  User::IUserAccountAndPreferencesController& Account() {
    return game.Resolve<User::IUserAccountAndPreferencesController>();
  }
  Scripts::Score::CurrentScoreScript& Score() { return game.Resolve<Scripts::Score::CurrentScoreScript>(); }
  Scripts::Shooting::ShootBallScript& Shooter() { return game.Resolve<Scripts::Shooting::ShootBallScript>(); }
  engine::AudioSource& Audio() { return *Find("Audio").GetComponent<engine::AudioSource>(); }
  // Throws instead of returning null, so a wrong path ends the test with the path in the message.
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* object = game.runtime().Find(path);
    if (!object) throw std::logic_error("no object " + path);
    return *object;
  }
  CheeseScript& Hex(int h) { return *Find("Board/Hex" + std::to_string(h)).GetComponent<CheeseScript>(); }
  AreaExposer& Slot(int h, std::size_t k) { return *Hex(h).Areas()[k]; }
  ColliderHealthScript& Border(int h, int i) {
    // Scene fields use the path with its leading slash, while the lookups of this fixture go
    // without it, so the first character is cut off.
    return *Find(BorderPath(h, i).substr(1)).GetComponent<ColliderHealthScript>();
  }
  glm::vec3 SlotCentre(int h, std::size_t k) { return Slot(h, k).TriggerCollider->transform().Position(); }

  // These balls are made by the test and not by the shooter. A test that needs the shooter's
  // clean-up of its own balls therefore has to destroy them itself, as the reset test does.
  engine::GameObject& Ball(glm::vec3 at, glm::vec3 velocity = glm::vec3(0.0f)) {
    engine::GameObject& ball = game.runtime().CreateObject("Ball");
    ball.transform().SetPosition(at);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::CircleCollider>().SetRadius(0.15f);
    body.SetVelocity(velocity);
    return ball;
  }
  // A ball dropped at rest on a slot's centre, stepped until a hexagon takes it.
  engine::GameObject& Drop(int h, std::size_t k) {
    // The ball lies in the trigger from the start and needs no push. A miss is reported without
    // ending the test, and the ball is handed back all the same.
    engine::GameObject& ball = Ball(SlotCentre(h, k));
    // Taken balls go on the captured layer (a completing one is active again at once, in flight).
    EXPECT_TRUE(game.StepUntil([&] { return ball.Layer() == kCapturedLayer; }, 5))
        << "slot " << k << " of hexagon " << h;
    return ball;
  }
  // Fills the slots of hexagon h, in order.
  std::vector<engine::GameObject*> Fill(int h, std::vector<std::size_t> slots) {
    std::vector<engine::GameObject*> balls;
    // The drops run one after the other, each stepping the game until its ball is taken, so the
    // returned balls stand in the order of the slots. Naming a slot twice makes the second ball a
    // bonus ball.
    for (std::size_t k : slots) balls.push_back(&Drop(h, k));
    return balls;
  }
  // Rounded to the nearest frame, because a quotient such as 0.34 / 0.02 may come out just below
  // 17 and would lose a frame if cut off.
  void StepSeconds(double seconds) { game.StepFrames(static_cast<int64_t>(std::lround(seconds / kFrame))); }

  static constexpr double kFrame = 0.02;  // one physics step per frame
  // The order of these members matters. gameSettings refers into services and so follows it, and
  // game comes last so that it is destroyed first, while the services, the menu, the table and the
  // other objects bound into its container still exist.
  board_test::BoardServices services;
  Scripts::Game::GameSpecificSettings& gameSettings = services.settings;
  menu_test::MenuStateStandIn menu{Transitions::MenuState(Transitions::MenuType::LoadingMenu,
                                                          Transitions::MenuType::SplashMenu,
                                                          Transitions::TransitionState::Done, false)};
  // A fixed seed makes the dealt multiplier lists the same in each run.
  engine::Random random{7};
  Common::TextAsset table{"ProgressionConfig.csv", kTable};
  board_test::LevelLoadStandIn loads;
  testing_support::GameHarness game{testing_support::GameHarnessOptions{.frameDeltaSeconds = kFrame}};
};

// Compares by distance, as positions that went through turned parents do not come out bit for bit
// equal.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }

// Leaves alpha out, which is checked separately where the recolouring has to keep it.
glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

// ---- capture -------------------------------------------------------------------------------------

TEST_F(HexagonBoard, ACaptureClosesTheSlotParksTheBallAndPaysTheMultiplierTimesTheCombo) {
  Load(PairBoard());
  Begin(/*timed=*/false, /*hoover=*/true);
  CheeseScript& hex = Hex(0);
  // Listens from after Begin, so the list holds the captures of this test and nothing from setting
  // up.
  StreamRecorder<BallCaptured> captured(rx::As<BallCaptured>(hex));
  AreaExposer& slot = Slot(0, 2);
  // Slot 2 of hexagon 0 is authored as 1 + 2 % 5 = 3; the scores below build on it.
  ASSERT_EQ(slot.ScoreMultiplier, 3);
  ASSERT_FALSE(slot.BorderWallCollider->Enabled()) << "open after the set-up";

  engine::GameObject& first = Drop(0, 2);
  // The pair is the ball's number within its slot and the slot's multiplier. The payment uses the
  // combo as it was before the capture, 10 x 3 x 1 = 30, and the combo goes up to 2 afterwards.
  EXPECT_EQ(captured.values, (std::vector<BallCaptured>{{1, 3}}));
  EXPECT_FLOAT_EQ(Score().CurrentScore, kBase * 3 * 1);
  EXPECT_EQ(Score().CurrentComboMultiplier.Value(), 2);
  EXPECT_EQ(hex.CheeseCapturedState.Value(), (std::array<bool, 6>{false, false, true, false, false, false}));
  EXPECT_TRUE(slot.BorderWallCollider->Enabled()) << "the wall closed behind the ball";
  // Parked, hidden and on the captured layer, under the slot so it turns with the hexagon.
  EXPECT_EQ(first.Parent(), slot.CapturedParticleSystem->gameObject().Parent());
  EXPECT_EQ(first.Layer(), kCapturedLayer);
  EXPECT_TRUE(Near(first.transform().Position(),
                   slot.CapturedParticleSystem->transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f)));
  // The capture glows in the multiplier's colour, its alpha kept; the effect is cloned there.
  EXPECT_TRUE(slot.CapturedParticleSystem->IsPlaying());
  // The multiplier itself is the index into the colour table, so entry 3 belongs to a slot that
  // pays three times.
  EXPECT_EQ(glm::vec3(slot.CapturedParticleSystem->colorStart), Rgb(gameSettings.Multiplier.MultiplierTextColor[3]));
  EXPECT_FLOAT_EQ(slot.CapturedParticleSystem->colorStart.a, 0.5f);
  engine::GameObject* effect = game.runtime().Find("CaptureEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_TRUE(Near(effect->transform().Position(), slot.CapturedParticleSystem->transform().Position()));
  EXPECT_TRUE(effect->Find("Sound")->GetComponent<engine::AudioSource>()->Enabled()) << "sound effects are on";
  EXPECT_EQ(Audio().Clip(), gameSettings.InGameSounds.TrapBall);
  // The wall closes visibly in 0.1 s.
  engine::Transform& wall = slot.BorderWallRenderer->transform();
  // Read right after the capture, while the wall is still growing. Its collider is already on at
  // this point, so the slot is shut for the physics before it looks shut.
  EXPECT_LT(wall.LocalScale().x, 1.0f);
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(wall.LocalScale().x, 1.0f);

  // Bonus balls in the closed slot count from 2 and pay as well; another slot starts at 1.
  Drop(0, 2);
  Drop(0, 2);
  Drop(0, 0);
  EXPECT_EQ(captured.values, (std::vector<BallCaptured>{{1, 3}, {2, 3}, {3, 3}, {1, 1}}));
  // The combo rises by one with each capture in either slot, bonus balls included: 3 x 1, 3 x 2
  // and 3 x 3 for slot 2, then 1 x 4 for slot 0, which makes 220 points.
  EXPECT_FLOAT_EQ(Score().CurrentScore, kBase * (3 * 1 + 3 * 2 + 3 * 3 + 1 * 4));
  EXPECT_EQ(Score().CurrentComboMultiplier.Value(), 5);
  // The first ball of each slot is a regular one, here from slots 2 and 0; the other two are bonus
  // balls. CapturedCount takes both kinds together, hence 3 for slot 2.
  EXPECT_EQ(hex.BallsCaptured().size(), 2u);
  EXPECT_EQ(hex.BonusBallsCaptured().size(), 2u);
  EXPECT_EQ(hex.CapturedCount(2), 3);

  // With sound effects off the clone is silent and the hexagon plays nothing.
  Account().SoundEffectsToggled().SetValue({false});
  StepSeconds(0.5);  // the earlier effects have ended by themselves
  ASSERT_EQ(game.runtime().Find("CaptureEffect"), nullptr);
  // The earlier captures left their clip on the source. It is cleared so that a sound played in
  // spite of the switch would be seen.
  Audio().SetClip("");
  Drop(0, 4);
  ASSERT_NE(game.runtime().Find("CaptureEffect"), nullptr);
  EXPECT_FALSE(game.runtime().Find("CaptureEffect/Sound")->GetComponent<engine::AudioSource>()->Enabled());
  EXPECT_EQ(Audio().Clip(), "");
}

TEST_F(HexagonBoard, ABallInTwoSlotTriggersInOneStepIsCapturedOnceAndACapturedOneNotAgain) {
  // Hexagon 1 sits so that its slot 3 (180 degrees) covers slot 0 of hexagon 0.
  Load(Board({{{0, 0, 6}, {}}, {{0, 0, 8}, {}}}, false));
  Begin(false, true);
  // Slot 0 of the hexagon at z = 6 lies at 6 + 1 = 7, slot 3 of the one at z = 8 at 8 - 1 = 7. The
  // check makes sure the triggers really coincide before the test relies on it.
  ASSERT_TRUE(Near(SlotCentre(0, 0), SlotCentre(1, 3), 1e-3f));
  StreamRecorder<BallCaptured> first(rx::As<BallCaptured>(Hex(0)));
  StreamRecorder<BallCaptured> second(rx::As<BallCaptured>(Hex(1)));

  engine::GameObject& ball = Drop(0, 0);
  StepSeconds(0.1);
  EXPECT_EQ(first.values.size() + second.values.size(), 1u);
  EXPECT_EQ(Hex(0).BallsCaptured().size() + Hex(1).BallsCaptured().size(), 1u);
  // Which hexagon gets the ball is left open, as it depends on the order of the contacts. The
  // slots are authored differently, 5 for slot 3 of hexagon 1 and 1 for slot 0 of hexagon 0, so
  // the score is compared with the one that took it.
  const int32_t multiplier = first.values.empty() ? Slot(1, 3).ScoreMultiplier : Slot(0, 0).ScoreMultiplier;
  EXPECT_FLOAT_EQ(Score().CurrentScore, kBase * static_cast<float>(multiplier)) << "paid once";
  EXPECT_FALSE(ball.ActiveSelf());

  // A ball on the captured layer is not taken, even where the layers let it meet the slot.
  engine::GameObject& parked = Ball(SlotCentre(0, 1));
  // The layer is set before the first step, so the ball is on it from its first contact with the
  // trigger.
  parked.SetLayer(kCapturedLayer);
  StepSeconds(0.1);
  EXPECT_TRUE(parked.ActiveSelf());
  EXPECT_EQ(first.values.size() + second.values.size(), 1u);
  EXPECT_FALSE(Slot(0, 1).BorderWallCollider->Enabled());
}

// ---- completion and consumption ------------------------------------------------------------------

TEST_F(HexagonBoard, TheSixthBallCompletesWithBonusBallsPresentAndTheNeighbourWithFiveIsConsumedWithoutCompleting) {
  Load(PairBoard());
  Begin(false, true);
  StreamRecorder<CheeseCompleted> completed(rx::As<CheeseCompleted>(Hex(0)));
  StreamRecorder<CheeseCompleted> neighbourCompleted(rx::As<CheeseCompleted>(Hex(1)));
  // Five of six slots filled leaves the neighbour one short of completing by itself, so whatever
  // empties it later is the completion next door.
  std::vector<engine::GameObject*> balls = Fill(1, {0, 1, 2, 3, 4});
  for (engine::GameObject* ball : Fill(0, {0, 1, 1, 2, 3, 4})) balls.push_back(ball);  // one bonus ball in slot 1
  ASSERT_EQ(Hex(0).BonusBallsCaptured().size(), 1u);
  ASSERT_TRUE(completed.values.empty());

  // Score and combo are read just before the last ball, because that one frame brings the capture,
  // the completion and the consumption of both hexagons. Eleven captures have gone before, so the
  // combo stands at 12.
  const float before = Score().CurrentScore;
  const int32_t combo = Score().CurrentComboMultiplier.Value();
  const int32_t multiplier = Slot(0, 5).ScoreMultiplier;
  // Slot 5 pays 1 x 12. The completer then holds 6 regular balls and 1 bonus ball, the neighbour
  // 5, and these 12 pay at combo 13: 12 + 91 + 65 = 168, times 10 gives 1680 points on top.
  balls.push_back(&Drop(0, 5));
  // The sixth capture pays and raises the combo; then both hexagons pay every ball they held at
  // the new combo, which stays.
  EXPECT_FLOAT_EQ(Score().CurrentScore,
                  before + kBase * static_cast<float>(multiplier * combo + 7 * (combo + 1) + 5 * (combo + 1)));
  EXPECT_EQ(Score().CurrentComboMultiplier.Value(), combo + 1);
  EXPECT_EQ(completed.values.size(), 1u);
  // The neighbour loses its balls and opens its slots like the completer, yet it sends no
  // completion of its own, so the store counts one hexagon and not two.
  EXPECT_TRUE(neighbourCompleted.values.empty());
  EXPECT_EQ(Modes().TotalHexagonsCompleted().Value().Total, 1) << "the store counts the completion";
  EXPECT_EQ(Audio().Clip(), gameSettings.InGameSounds.HexagonCompleted);
  for (int h : {0, 1}) {
    SCOPED_TRACE(h);
    EXPECT_TRUE(Hex(h).BallsCaptured().empty());
    EXPECT_TRUE(Hex(h).BonusBallsCaptured().empty());
    EXPECT_EQ(Hex(h).CheeseCapturedState.Value(), (std::array<bool, 6>{}));
    for (std::size_t k = 0; k < 6; ++k) {
      EXPECT_FALSE(Slot(h, k).BorderWallCollider->Enabled()) << "slot " << k << " is open again";
      EXPECT_EQ(Hex(h).CapturedCount(k), 0);
    }
    auto& flash = *Find("Board/Hex" + std::to_string(h) + "/Flash").GetComponent<engine::ShapeRenderer>();
    EXPECT_GT(flash.color.a, 0.5f) << "the completion flashes";
  }
  // Every consumed ball flies, untouchable, and is gone once its flight is over.
  for (engine::GameObject* ball : balls) {
    EXPECT_TRUE(ball->ActiveSelf());
    EXPECT_TRUE(ball->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(ball->GetComponent<engine::Collider>()->Enabled());
  }
  // The balls are about to be destroyed, and a raw pointer could not be asked about that; a handle
  // can still tell whether its object lives.
  std::vector<engine::Handle<engine::GameObject>> handles;
  for (engine::GameObject* ball : balls) handles.emplace_back(*ball);
  // 17 frames, enough for the flights to end and for the sound that follows after 0.3 s.
  StepSeconds(0.34);
  for (const auto& handle : handles) EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(Audio().Clip(), gameSettings.InGameSounds.RestoreRopes) << "0.3 s later the ropes come back";
  for (int h : {0, 1}) {
    const engine::GameObject& flash = Find("Board/Hex" + std::to_string(h) + "/Flash");
    EXPECT_FLOAT_EQ(flash.GetComponent<engine::ShapeRenderer>()->color.a, 0.0f);
    EXPECT_EQ(flash.transform().LocalScale(), glm::vec3(0.0f));
  }

  // The hexagons play on: the next ball is a first ball again.
  StreamRecorder<BallCaptured> captured(rx::As<BallCaptured>(Hex(1)));
  Drop(1, 0);
  EXPECT_EQ(captured.values, (std::vector<BallCaptured>{{1, Slot(1, 0).ScoreMultiplier}}));
}

// Where consumed balls go: in Normal to the completer's borders (the first one's landing regrows
// them), in the timed modes into the turret, every ball refunded, the borders regrown at once.
TEST_F(HexagonBoard, AConsumptionSendsTheBallsToTheBordersInNormalAndIntoTheTurretWithARefundInTheTimedModes) {
  struct Case {
    const char* name;
    bool timed;
  };
  for (const Case& c : {Case{"Normal", false}, Case{"Expert", true}}) {
    SCOPED_TRACE(c.name);
    Load(PairBoard());
    // Each case starts on a board loaded anew, so no ball, combo or border is carried over from
    // the other mode.
    Begin(c.timed, true);
    std::vector<engine::GameObject*> regular = Fill(0, {0, 1, 2, 3, 4});
    // The bonus ball is kept out of the list of regular balls, so that entry i of the list remains
    // the ball of slot i, and with the last drop also the ball meant for border i.
    engine::GameObject& bonus = Drop(0, 0);
    std::vector<engine::GameObject*> neighbour = Fill(1, {2, 3});
    // With the colliders off beforehand, a collider that is on later can only have been regrown.
    for (int i = 0; i < 6; ++i) Border(0, i).BorderCollider()->SetEnabled(false);  // worn down
    // Taken before the last drop, since the refund happens in the same frame as the completion. In
    // the timed modes it is 6 regular, 1 bonus and 2 neighbour balls, 9 in all.
    const int32_t ballsLeft = Shooter().CurrentBallsLeftCount();
    regular.push_back(&Drop(0, 5));

    // Each ball's target: regular ball i and the neighbour's ball i to border i of the completer,
    // bonus ball j to border j mod 2 of its own hexagon; the turret in the timed modes.
    auto target = [&](int border) {
      // The turret stands at the origin, so the timed modes send each ball there whatever border
      // it would have had.
      return c.timed ? glm::vec3(0.0f) : Border(0, border).BorderTransform()->transform().Position();
    };
    std::vector<std::pair<engine::GameObject*, glm::vec3>> flights;
    for (int i = 0; i < 6; ++i) flights.emplace_back(regular[static_cast<std::size_t>(i)], target(i));
    flights.emplace_back(&bonus, target(0));
    for (int i = 0; i < 2; ++i) flights.emplace_back(neighbour[static_cast<std::size_t>(i)], target(i));
    std::vector<float> distances;
    // Measured as soon as the last ball is taken, as the yardstick for the progress of each
    // flight.
    for (const auto& [ball, to] : flights) distances.push_back(glm::length(ball->transform().Position() - to));

    EXPECT_EQ(Border(0, 0).BorderCollider()->Enabled(), c.timed) << "timed modes regrow the borders at once";
    EXPECT_EQ(Shooter().CurrentBallsLeftCount(), ballsLeft + (c.timed ? 6 + 1 + 2 : 0));
    // 13 frames: the balls must have covered more than three quarters of their way but must not
    // have landed, so that the missing regrowth in Normal can still be seen. The three frames
    // after it bring the landing.
    StepSeconds(0.26);  // almost there
    for (std::size_t f = 0; f < flights.size(); ++f)
      EXPECT_LT(glm::length(flights[f].first->transform().Position() - flights[f].second), 0.25f * distances[f])
          << "ball " << f;
    EXPECT_EQ(Border(0, 0).BorderCollider()->Enabled(), c.timed) << "in Normal the first ball must land first";
    StepSeconds(0.06);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Border(0, i).BorderCollider()->Enabled()) << "border " << i;
    // Clears the board for the next case; the balls, borders and distances taken above belong to
    // this one alone.
    game.scenes().UnloadNow();
  }
}

TEST_F(HexagonBoard, AResetStopsTheWallTheFlashAndTheFlightsButNotTheRopesSound) {
  Load(PairBoard());
  Begin(false, true);
  Drop(0, 0);
  engine::Transform& wall = Slot(0, 0).BorderWallRenderer->transform();
  // Makes sure that the wall is still moving, for a reset of a finished wall would prove nothing.
  ASSERT_LT(wall.LocalScale().x, 1.0f);
  Begin(false, true);
  EXPECT_FLOAT_EQ(wall.LocalScale().x, 1.0f) << "a wall still closing lands closed";

  std::vector<engine::GameObject*> mine = Fill(0, {0, 1, 2, 3, 4});
  std::vector<engine::GameObject*> theirs = Fill(1, {0, 1});
  // Switched off so that a landing would be noticed: the first ball to arrive turns the borders on
  // again.
  for (int i = 0; i < 6; ++i) Border(0, i).BorderCollider()->SetEnabled(false);
  mine.push_back(&Drop(0, 5));
  // Five frames in, the flights, the flash and the delayed sound are all still under way.
  StepSeconds(0.1);
  // The game ends mid-flight: the shooter's reset destroys the balls it shot (here, this
  // hexagon's), then every hexagon resets.
  for (engine::GameObject* ball : mine) game.runtime().Destroy(*ball);
  // The neighbour's balls are left alone here and followed by handles, to see that the reset stops
  // their flight without destroying them.
  std::vector<engine::Handle<engine::GameObject>> kept;
  for (engine::GameObject* ball : theirs) kept.emplace_back(*ball);
  // Cleared just before the resets, so that the count at the end covers what they and the
  // following frames log. The resets must cope with flights whose balls are already gone.
  game.log().Clear();
  Hex(0).Reset();
  Hex(1).Reset();
  const engine::GameObject& flash = Find("Board/Hex0/Flash");
  EXPECT_FLOAT_EQ(flash.GetComponent<engine::ShapeRenderer>()->color.a, 0.0f);
  EXPECT_EQ(flash.transform().LocalScale(), glm::vec3(0.0f));

  const glm::vec3 stoppedAt = theirs[0]->transform().Position();
  // With the clip emptied, finding the ropes' sound later shows that it was played after the
  // reset, from the delay started by the completion.
  Audio().SetClip("");
  // Longer than a whole flight and the sound's delay together with what had already passed, so a
  // flight that had not been stopped would have landed by now.
  StepSeconds(0.5);
  for (const auto& ball : kept) EXPECT_TRUE(ball.IsAlive()) << "a stopped flight leaves its ball to the shooter";
  EXPECT_TRUE(Near(theirs[0]->transform().Position(), stoppedAt));
  EXPECT_FALSE(Border(0, 0).BorderCollider()->Enabled()) << "no landing, no regrow";
  EXPECT_EQ(Audio().Clip(), gameSettings.InGameSounds.RestoreRopes);
  EXPECT_EQ(game.log().Count(logging::Level::Error), 0u);
}

// ---- suction --------------------------------------------------------------------------------------

TEST_F(HexagonBoard, SuctionPullsABallIntoAnOpenSlotOnlyWhileTheHooverIsOn) {
  struct Case {
    const char* name;
    bool timed, hoover;
  };
  // Expert and Hardcore are both timed and differ in the hoover alone, which shows that the
  // suction follows that switch and not the timer.
  for (const Case& c : {Case{"Normal", false, true}, Case{"Expert", true, true}, Case{"Hardcore", true, false}}) {
    SCOPED_TRACE(c.name);
    Load(PairBoard());
    Begin(c.timed, c.hoover);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(Slot(0, k).BorderWallTrigger->Enabled(), c.hoover);
    // A ball crossing the suction zone in front of slot 0, across the slot's direction.
    const glm::vec3 zone = Slot(0, 0).BorderWallTrigger->transform().Position();
    // The ball starts 1 to the left of the zone's middle at 4 units a second. The zone is 0.9
    // wide, so the ball's centre is in it from about 0.14 s to 0.36 s; unpulled, it is 1 past the
    // middle after 0.5 s with its velocity unchanged.
    engine::GameObject& ball = Ball(zone + glm::vec3(-1.0f, 0.0f, 0.0f), {4.0f, 0.0f, 0.0f});
    StepSeconds(0.5);
    EXPECT_EQ(!ball.ActiveSelf(), c.hoover) << "captured";
    EXPECT_EQ(Hex(0).BallsCaptured().size(), c.hoover ? 1u : 0u);
    if (!c.hoover) {
      EXPECT_TRUE(Near(ball.GetComponent<engine::Rigidbody>()->Velocity(), {4.0f, 0.0f, 0.0f})) << "not pulled";
    } else {
      // A closed slot pulls nothing.
      engine::GameObject& late = Ball(zone + glm::vec3(-1.0f, 0.0f, 0.0f), {4.0f, 0.0f, 0.0f});
      // After 0.4 s the second ball has gone 1.6 and left the zone behind. The slot already holds
      // a ball, so the same path that led into it before now leads straight on, although the
      // hoover is on.
      StepSeconds(0.4);
      EXPECT_TRUE(late.ActiveSelf());
      EXPECT_TRUE(Near(late.GetComponent<engine::Rigidbody>()->Velocity(), {4.0f, 0.0f, 0.0f}));
    }
    game.scenes().UnloadNow();
  }
}

// ---- labels ---------------------------------------------------------------------------------------

TEST_F(HexagonBoard, TheLabelsFollowTheAuthoredBoardInTheTimedModesAndTheLevelsListInNormal) {
  Load(FullBoard(), /*xp=*/100);  // level B: five x2
  auto& manager = *Find("Board").GetComponent<AreaMultiplierTextManager>();
  auto& progression = game.Resolve<ProgressionController>();
  ASSERT_EQ(manager.AreaExposers().size(), 36u);

  // Every slot carries its entry of the list; a slot above 1 has a label, in slot order.
  auto expectBoard = [&](const std::vector<int32_t>& list) {
    // Builds the objects that should carry a label from the list itself, so a missing label, a
    // surplus one and a wrong order all fail.
    std::vector<const engine::GameObject*> labelled;
    for (std::size_t k = 0; k < 36; ++k) {
      EXPECT_EQ(manager.AreaExposers()[k]->ScoreMultiplier, list[k]) << "slot " << k;
      if (list[k] > 1) labelled.push_back(&manager.AreaExposers()[k]->gameObject());
    }
    ASSERT_EQ(manager.Multipliers().size(), labelled.size());
    for (std::size_t i = 0; i < labelled.size(); ++i) {
      const engine::GameObject& label = *manager.Multipliers()[i];
      EXPECT_EQ(label.Parent(), labelled[i]);
      EXPECT_TRUE(label.ActiveSelf());
      // The multiplier is looked up through the label's own parent: the place of that slot in the
      // manager's list gives the entry. This ties text and colours to the slot the label really
      // hangs on.
      const int32_t m =
          list[static_cast<std::size_t>(std::find(manager.AreaExposers().begin(), manager.AreaExposers().end(),
                                                  label.Parent()->GetComponent<AreaExposer>()) -
                                        manager.AreaExposers().begin())];
      auto& text = *label.GetComponent<engine::ShapeRenderer>();
      EXPECT_EQ(text.GetText(), "x" + std::to_string(m));
      EXPECT_EQ(text.color, gameSettings.Multiplier.MultiplierTextColor[static_cast<std::size_t>(m)]);
      EXPECT_EQ(label.Child(0).GetComponent<engine::ShapeRenderer>()->color,
                gameSettings.Multiplier.MultiplierTriangleBaseColor[static_cast<std::size_t>(m)]);
    }
  };
  // A copy, not a reference, because the list is replaced as the level changes and this one is
  // needed again further down to find a doubled slot.
  const std::vector<int32_t> level = *progression.LevelCurrentMultiplierList.Value();
  ASSERT_EQ(std::count(level.begin(), level.end(), 2), 5);
  expectBoard(level);
  const engine::GameObject& label = *manager.Multipliers().front();
  EXPECT_TRUE(Near(label.transform().LocalPosition(), {0.55f, -0.1f, -0.32f}));
  // A quaternion and its negative describe the same rotation, so the size of the dot product is
  // compared and its sign ignored.
  EXPECT_GT(std::abs(glm::dot(label.transform().LocalRotation(), engine::QuaternionFromEuler({90.0f, -60.0f, 0.0f}))),
            0.9999f);

  // The timed modes play the authored board; the old labels go.
  std::vector<int32_t> authored;
  for (int h = 0; h < 6; ++h)
    for (std::size_t k = 0; k < 6; ++k) authored.push_back(AuthoredMultiplier(h, k));
  EXPECT_EQ(manager.OriginalMultipliers(), authored);
  const engine::GameObject* old = manager.Multipliers().front();
  Modes().TimedMode().SetValue({true});
  // Asked before another frame runs, while the old label is only marked for destruction and can
  // still be read.
  EXPECT_TRUE(old->IsDestroyRequested());
  expectBoard(authored);
  // Gives the marked labels a frame to go before the switch back makes new ones.
  game.StepFrames(1);
  Modes().TimedMode().SetValue({false});
  expectBoard(*progression.LevelCurrentMultiplierList.Value());

  // A level change relabels at once; captures made before keep what they scored.
  Begin(false, true);
  // The place of the first x2 in the list, split into hexagon and slot: place 8 would be hexagon 8
  // / 6 = 1 and slot 8 % 6 = 2.
  const auto doubled = std::find(level.begin(), level.end(), 2) - level.begin();
  const int h = static_cast<int>(doubled / 6);
  const std::size_t k = static_cast<std::size_t>(doubled % 6);
  Drop(h, k);
  // Begin has put the combo back to 1, so the capture pays 10 x 2 = 20. The same 20 is expected
  // once the level change has taken the multiplier from the slot.
  EXPECT_FLOAT_EQ(Score().CurrentScore, kBase * 2);
  Modes().UserXP().SetValue({0});  // level A: no multiplier
  expectBoard(std::vector<int32_t>(36, 1));
  EXPECT_FLOAT_EQ(Score().CurrentScore, kBase * 2);
  Modes().UserXP().SetValue({300});  // level D
  expectBoard(*progression.LevelCurrentMultiplierList.Value());
  // A level load deals the list afresh.
  loads.subject.OnNext(Loaded{});
  expectBoard(*progression.LevelCurrentMultiplierList.Value());

  // Enabled again, the manager deals the current list again.
  manager.AreaExposers()[0]->ScoreMultiplier = 5;
  // The 5 planted just above occurs nowhere in level D's list, which deals x2 and x3 alone. Its
  // disappearance shows that enabling writes the slots again.
  manager.SetEnabled(false);
  manager.SetEnabled(true);
  expectBoard(*progression.LevelCurrentMultiplierList.Value());
}

// ---- rotation -------------------------------------------------------------------------------------

TEST_F(HexagonBoard, HexagonsTurnOnTheirClockAndSnapBackAtResetAndLaunch) {
  // Hexagon 0 turns on game time, hexagon 1 on real time, both at 90 degrees a second.
  Load(Board({{{0, 0, 6}, {}, 90.0f, false}, {{6, 0, 6}, {}, 90.0f, true}}, false));
  auto yaw = [&](int h) { return Find("Board/Hex" + std::to_string(h)).transform().EulerAngles().y; };
  EXPECT_FLOAT_EQ(Find("Board/Hex0").GetComponent<CheeseRotationScript>()->CheeseRotationSpeed(), 90.0f);
  Begin(false, true);
  engine::GameObject& ball = Drop(0, 0);
  const glm::vec3 parked = ball.transform().Position();
  // Read after the drop, since the hexagon has been turning since Begin and the frames spent on
  // the capture count as well.
  const float start = yaw(0);
  StepSeconds(0.5);
  // Half a second at 90 degrees a second. The tolerance of 2 degrees is a little more than the 1.8
  // degrees of one frame.
  EXPECT_NEAR(yaw(0) - start, 45.0f, 2.0f);
  EXPECT_FALSE(Near(ball.transform().Position(), parked, 0.1f)) << "a parked ball turns with its hexagon";

  Begin(false, true);
  for (int h : {0, 1})
    EXPECT_NEAR(std::abs(glm::dot(Find("Board/Hex" + std::to_string(h)).transform().Rotation(), glm::quat(1, 0, 0, 0))),
                1.0f, 1e-6f);
  // Stopping game time parts the two clocks: frames still pass, but only the hexagon on real time
  // may turn in them.
  game.runtime().time().SetTimeScale(0.0);
  StepSeconds(0.5);
  EXPECT_NEAR(yaw(0), 0.0f, 1e-3f) << "game time stands still";
  EXPECT_NEAR(yaw(1), 45.0f, 2.0f) << "real time goes on";
  // Launch is called alone here, to show that it straightens the hexagon without a reset before
  // it.
  Find("Board/Hex1").GetComponent<CheeseRotationScript>()->Launch();
  EXPECT_NEAR(std::abs(glm::dot(Find("Board/Hex1").transform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}

// ---- authored values refused at load ----------------------------------------------------------------

json& HexFields(json& scene, int h) {
  // Returns a reference into the scene document, so that an edit changes the document itself. It
  // counts on CheeseScript being the hexagon's first component.
  for (json& object : scene["objects"])
    if (object["name"] == "Board") return object["children"][static_cast<std::size_t>(h)]["components"][0]["fields"];
  throw std::logic_error("no board");
}
json& AreaOf(json& scene, int h, std::size_t k) {
  // The six areas come first among a hexagon's children, so k is the slot's index directly.
  for (json& object : scene["objects"])
    if (object["name"] == "Board") return object["children"][static_cast<std::size_t>(h)]["children"][k];
  throw std::logic_error("no board");
}
json& ManagerFields(json& scene) {
  // Fits boards built with the manager, which is then the first component of Board.
  for (json& object : scene["objects"])
    if (object["name"] == "Board") return object["components"][0]["fields"];
  throw std::logic_error("no board");
}

TEST_F(HexagonBoard, BoardsThatCannotBePlayedAreRefusedAtLoadNamingTheObjectAndTheField) {
  // A row edits one thing in an otherwise playable board and lists the pieces of text the error
  // must contain. The object and the field are separate pieces, so the wording between them may
  // change.
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"FiveAreas", [](json& s) { HexFields(s, 0)["areas"].erase(5); }, {"Hex0", "areas", "exactly 6"}},
      {"AreaWithoutExposer", [](json& s) { HexFields(s, 0)["areas"][2] = "Flash"; }, {"Hex0", "areas[2] 'Flash'"}},
      {"SameAreaTwice", [](json& s) { HexFields(s, 0)["areas"][5] = "Area0"; }, {"Hex0", "areas[5]"}},
      {"SlotTriggerThatIsSolid",
       [](json& s) { AreaOf(s, 1, 3)["children"][0]["components"][0]["fields"]["isTrigger"] = false; },
       {"Hex1/Area180", "triggerCollider"}},
      {"SlotPartMissing",
       [](json& s) { AreaOf(s, 0, 1)["components"][0]["fields"]["capturedParticleSystem"] = "Nowhere"; },
       {"Hex0/Area60", "capturedParticleSystem 'Nowhere'"}},
      {"MultiplierAboveFive",
       [](json& s) { AreaOf(s, 0, 1)["components"][0]["fields"]["scoreMultiplier"] = 6; },
       {"Area60", "scoreMultiplier"}},
      {"MultiplierZero",
       [](json& s) { AreaOf(s, 0, 1)["components"][0]["fields"]["scoreMultiplier"] = 0; },
       {"Area60", "scoreMultiplier"}},
      {"FiveBorders", [](json& s) { HexFields(s, 2)["bordersToRepop"].erase(0); }, {"Hex2", "bordersToRepop"}},
      {"BorderThatIsNoBorder",
       [](json& s) { HexFields(s, 2)["bordersToRepop"][3] = "/Board/Hex1"; },
       {"Hex2", "bordersToRepop[3] '/Board/Hex1'"}},
      {"NeighbourItself",
       [](json& s) {
         HexFields(s, 3)["neighbours"] = {"/Board/Hex4", ""};
       },
       {"Hex3", "neighbours[1]", "itself"}},
      {"NeighbourTwice",
       [](json& s) {
         HexFields(s, 3)["neighbours"] = {"/Board/Hex4", "/Board/Hex4"};
       },
       {"Hex3", "neighbours[1]", "neighbours[0]"}},
      {"NoCapturedLayer", [](json& s) { s.erase("layers"); }, {"Hex0", "BallCaptured"}},
      {"NoFlashRenderer", [](json& s) { HexFields(s, 0)["completionEffect"] = "Area0"; }, {"Hex0", "completionEffect"}},
      {"ThirtyFiveSlots", [](json& s) { ManagerFields(s)["areaExposers"].erase(35); }, {"Board", "areaExposers"}},
      {"SlotTwice",
       [](json& s) { ManagerFields(s)["areaExposers"][35] = "/Board/Hex0/Area0"; },
       {"Board", "areaExposers[35]", "areaExposers[0]"}},
      {"LabelWithoutSprite",
       [](json& s) { ManagerFields(s)["areaTextMultiplierTemplate"] = "/Templates/Label/Sprite"; },
       {"Board", "areaTextMultiplierTemplate"}},
      {"RotationAxisZero",
       [](json& s) {
         // The rotation is the hexagon's second component, which HexFields does not reach, hence
         // the walk of its own.
         for (json& object : s["objects"])
           if (object["name"] == "Board") object["children"][4]["components"][1]["fields"]["rotationAxis"] = {0, 0, 0};
       },
       {"Hex4", "rotationAxis"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so that the edits do not pile up and the error can come from this
    // row's edit alone.
    json scene = FullBoard();
    c.edit(scene);
    try {
      Load(scene);
      // Reached when the load went through. It records the failure and lets the remaining rows
      // run; an exception of another type is not caught here and ends the test.
      ADD_FAILURE() << "loaded";
    } catch (const engine::SceneLoadError& error) {
      for (const std::string& mention : c.mentions)
        EXPECT_NE(std::string(error.what()).find(mention), std::string::npos) << error.what();
    }
  }
  // The counter-check: the unedited board is accepted, so the refusals above were due to the
  // edits. It also shows that a load still works after the refused ones.
  Load(FullBoard());  // the board as built loads
}

}  // namespace
