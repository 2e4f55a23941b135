// The turret and the shooter on a small board, driven frame by frame: the shot guards, losses by
// lifetime and off screen, one decrement per ball, the end of a game two seconds after the last
// ball and at the end of the countdown, the second chance on each of its paths, the "GameOver"
// delay and the values refused at load.

#include "support/ShooterBoard.hpp"

#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/scene/SceneLoadError.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using board_test::PopupType;
using board_test::ShooterBoard;
using board_test::ShooterBoardOptions;
using Transitions::MenuType;
using Transitions::TransitionState;
using Velmora::Scripts::Shooting::ShootBallScript;
using Velmora::Scripts::Shooting::ShootRotationScript;
using Velmora::Scripts::Shooting::WantToAskForRewardedDueToSecondChance;
using R = Popups::PopupClosingReason;
using S = Popups::PopupTransitionState;
using Result = AdinCube::AdinCubeRewardedResultType;

// Durations below are written as frame counts at this rate, so one second of game time is 60 steps
// of the board.
constexpr int64_t kFramesPerSecond = 60;

// Takes the JSON by value and moves it into the options, so a caller can pass a braced list
// directly. Leaving zoneAtZ at 0 gives a board on which a ball meets no trigger, as the first case
// of the rebound test relies on.
ShooterBoardOptions With(nlohmann::json fields, float zoneAtZ = 0.0f) {
  ShooterBoardOptions options;
  options.shooterFields = std::move(fields);
  options.zoneAtZ = zoneAtZ;
  return options;
}

// Counts what the shooter and the game logic publish.
struct Watch {
  // The callbacks hold this object's address while the board owns the subscriptions, so a Watch
  // has to stay where it was built for as long as the board publishes. Build it before StartGame,
  // or early events go uncounted.
  explicit Watch(ShooterBoard& board) {
    board.subscriptions.push_back(rx::As<WantToAskForRewardedDueToSecondChance>(board.Shooter())
                                      .Subscribe([this](const WantToAskForRewardedDueToSecondChance&) { ++offers; }));
    board.subscriptions.push_back(board.Shooter().BallLost().Subscribe([this](rx::Unit) { ++lost; }));
    board.subscriptions.push_back(rx::Observable<rx::Unit>(board.Logic()).Subscribe([this, &board](rx::Unit) {
      ++ends;
      // The frame is noted inside the callback, so a test can measure the "GameOver" delay from
      // the end itself and not from the step at which it noticed the end.
      endFrame = board.game.runtime().time().FrameCount();
    }));
  }
  int offers = 0;
  int lost = 0;
  int ends = 0;
  // Stays at -1 until an end is published, a value no frame count takes.
  int64_t endFrame = -1;
};

// The ball of the newest shot, held still at `at`.
void HoldLastBallAt(ShooterBoard& board, const glm::vec3& at) {
  // At least one ball must be in the list, since back() on an empty vector is undefined. The
  // velocity is cleared as well as the position set, otherwise the next physics step would carry
  // the ball away from the tested spot.
  engine::GameObject* ball = board.Shooter().LaunchedBalls().back();
  ball->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
  ball->transform().SetPosition(at);
}

// Three states are checked in turn: at rest before a game, turning with game time, and back at
// identity as soon as the game ends.
TEST(Turret, TurnsOnGameTimeWhileAGameRunsAndRestsAtIdentityBetweenGames) {
  ShooterBoardOptions options;
  options.turretSpeed = 90.0f;
  ShooterBoard board(options);
  auto& turret = *board.game.runtime().Find("Board/Turret")->GetComponent<ShootRotationScript>();
  auto yaw = [&] { return engine::EulerFromQuaternion(turret.TargetTransform()->Rotation()).y; };
  board.game.StepFrames(30);
  EXPECT_FLOAT_EQ(yaw(), 0.0f) << "still before the first game";

  board.StartGame();
  board.game.StepFrames(60);
  // One frame turns the turret by 90 / 60 = 1.5 degrees, so the tolerance of 2 allows for one
  // frame more or less at the start.
  EXPECT_NEAR(yaw(), 90.0f, 2.0f) << "90 degrees in a second of game time";
  board.game.runtime().time().SetTimeScale(0.0);
  const float paused = yaw();
  board.game.StepFrames(30);
  EXPECT_FLOAT_EQ(yaw(), paused) << "still while the time scale is 0";
  board.game.runtime().time().SetTimeScale(1.0);

  // The yaw is read straight after this call with no step between, so the reset has to happen
  // while the end is being published and not in a later frame.
  board.Logic().EndGame();
  EXPECT_FLOAT_EQ(yaw(), 0.0f);
  board.game.StepFrames(30);
  EXPECT_FLOAT_EQ(yaw(), 0.0f) << "still after the end";
}

TEST(Shooting, FiresOnlyInTheShownInGameMenuWithNoPopupAndBallsLeftOneBallPerPress) {
  // Four balls let three go in one frame and leave a single one for the check that a surplus press
  // fires nothing.
  ShooterBoard board(With({{"initialMaxBalls", 4}}));
  ShootBallScript& shooter = board.Shooter();
  auto shots = [&] { return static_cast<int>(shooter.LaunchedBalls().size()); };

  board.Tap();
  board.game.StepFrames(1);
  EXPECT_EQ(shots(), 0) << "no game yet";

  board.StartGame();
  // The guards are lifted one at a time: a menu closing, the in-game menu still opening, a popup
  // opening, a popup open. Each press comes with a game running and balls left, so the guard under
  // test is what stops it.
  board.menu.Set(MenuType::InGameMenu, MenuType::PauseMenu, TransitionState::Closing);
  board.Tap();
  board.game.StepFrames(1);
  EXPECT_EQ(shots(), 0) << "during a menu transition";
  board.menu.Set(MenuType::PauseMenu, MenuType::InGameMenu, TransitionState::Opening);
  board.Tap();
  board.game.StepFrames(1);
  EXPECT_EQ(shots(), 0) << "while the in-game menu opens";
  // The menu now rests on the in-game menu, which leaves the popup as the only obstacle for the
  // next two presses.
  board.menu.Set(MenuType::PauseMenu, MenuType::InGameMenu, TransitionState::Done);

  board.popups.Show(PopupType::TutorialNormal1);
  board.Tap();
  board.game.StepFrames(1);
  EXPECT_EQ(shots(), 0) << "under an opening popup";
  // Popups need several frames to open or close. The bound of 120 frames, two seconds, turns a
  // stuck popup into a failure instead of an endless loop.
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Opened; }, 120));
  board.Tap();
  board.game.StepFrames(1);
  EXPECT_EQ(shots(), 0) << "under an open popup";
  board.popups.Hide(R::Close);
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Closed; }, 120));

  // Presses are counted, not merged into one per frame: three presses take 4 balls down to 1 and
  // put 3 in flight.
  board.Tap(3);
  board.game.StepFrames(1);
  EXPECT_EQ(shots(), 3) << "three presses in one frame";
  EXPECT_EQ(shooter.CurrentBallsLeftCount(), 1);
  EXPECT_EQ(shooter.ShootedBallCount().Value(), 3);
  EXPECT_EQ(board.game.runtime().Find("Board/BallsLeft")->GetComponent<engine::ShapeRenderer>()->GetText(), "1");
  // Exactly three sounds in total also shows that the five refused presses above were silent.
  EXPECT_EQ(board.Count(board.settings.InGameSounds.ShootBall), 3);

  // Two presses meet one remaining ball. The first takes the count to 0 and the second is refused
  // within the same frame, so the count never goes negative.
  board.Tap(2);
  board.game.StepFrames(1);
  EXPECT_EQ(shots(), 4) << "the last ball, and no more";
  EXPECT_EQ(shooter.CurrentBallsLeftCount(), 0);

  // Every shot left the turret at impulse / mass along its forward line.
  const engine::GameObject* ball = shooter.LaunchedBalls().front();
  const glm::vec3 velocity = ball->GetComponent<engine::Rigidbody>()->Velocity();
  EXPECT_NEAR(glm::length(velocity), 10.0f, 1e-3f);
  // The turret has been turning since the game began. A z part above 9.9 out of 10 allows the shot
  // to be up to about 8 degrees off the z axis.
  EXPECT_GT(velocity.z, 9.9f);
}

TEST(Loss, ABallIsLostOnceWhenItsLifetimeRunsOutInsideTheBoard) {
  // At 0.5 units a second the ball covers about half a unit in its one second of life, so it
  // cannot reach an edge of the screen and only the lifetime can remove it.
  ShooterBoard board(With({{"forceImpulse", 0.5}, {"ballMaxLifeTime", 1.0}}));
  Watch watch(board);
  board.StartGame();
  board.Tap();
  board.game.StepFrames(1);
  ASSERT_EQ(board.Shooter().LaunchedBalls().size(), 1u);
  engine::GameObject* ball = board.Shooter().LaunchedBalls().front();
  // The handle can still be asked after the ball is destroyed, when the raw pointer must no longer
  // be followed.
  const engine::Handle<engine::GameObject> handle(ball);

  // 54 frames after the shot the ball is about 0.9 s old and must live. The 8 frames further down
  // take it past 1.0 s.
  board.game.StepFrames(kFramesPerSecond - 6);
  EXPECT_EQ(watch.lost, 0) << "alive before its lifetime";
  // Copied while the ball still exists. In the few frames it has left it moves by about 0.05 at
  // most, which is the tolerance used for the explosion's place.
  const glm::vec3 place = ball->transform().Position();
  board.game.StepFrames(8);
  EXPECT_EQ(watch.lost, 1);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_TRUE(board.Shooter().LaunchedBalls().empty());
  EXPECT_EQ(board.Shooter().ShootedBallCount().Value(), 0);
  EXPECT_EQ(board.Count(board.settings.InGameSounds.BallRebound), 1) << "the loss sound";
  engine::GameObject* explosion = nullptr;
  for (std::size_t i = 0; i < board.game.runtime().scene().RootCount(); ++i)
    if (board.game.runtime().scene().Root(i).Name() == "Explosion") explosion = &board.game.runtime().scene().Root(i);
  ASSERT_NE(explosion, nullptr) << "an explosion where the ball was";
  EXPECT_NEAR(glm::distance(explosion->transform().Position(), place), 0.0f, 0.05f);

  // Three more seconds give a second loss the chance to show up. The count of balls in flight must
  // also stay at 0 and not sink to -1.
  board.game.StepFrames(3 * kFramesPerSecond);
  EXPECT_EQ(watch.lost, 1) << "once";
  EXPECT_EQ(board.Shooter().ShootedBallCount().Value(), 0);
}

TEST(Loss, ABallIsLostInTheFirstFrameItsProjectionReachesAnEdgeOfTheScreen) {
  // The camera shows x in [-5.625, 5.625] and z in [-10, 10]; an edge counts as outside.
  struct Case {
    glm::vec3 at;
    bool lost;
  };
  // The cases sit on both sides of the limits: z = 9.99 and x = 5.6 are still inside, while 10,
  // -10, -5.625 and 5.625 lie exactly on an edge and count as lost.
  for (const Case& c :
       {Case{{0.0f, 0.0f, 9.99f}, false}, Case{{0.0f, 0.0f, 10.0f}, true}, Case{{0.0f, 0.0f, -10.0f}, true},
        Case{{5.6f, 0.0f, 0.0f}, false}, Case{{-5.625f, 0.0f, 0.0f}, true}, Case{{5.625f, 0.0f, 3.0f}, true}}) {
    // The impulse is almost nothing so that the ball stays near the turret until it is placed. It
    // cannot be 0, because the scene refuses to load with that value.
    ShooterBoard board(With({{"forceImpulse", 0.001}}));
    Watch watch(board);
    board.StartGame();
    board.Tap();
    board.game.StepFrames(1);
    HoldLastBallAt(board, c.at);
    // A single step has to be enough, since the loss belongs to the first frame at the edge. The
    // ten steps after it check that nothing is counted twice.
    board.game.StepFrames(1);
    EXPECT_EQ(watch.lost, c.lost ? 1 : 0) << c.at.x << ", " << c.at.z;
    board.game.StepFrames(10);
    EXPECT_EQ(watch.lost, c.lost ? 1 : 0) << "once, at " << c.at.x << ", " << c.at.z;
    // A lost ball leaves the count of balls in flight, and one that is still inside stays in it.
    EXPECT_EQ(board.Shooter().ShootedBallCount().Value(), c.lost ? 0 : 1);
  }
}

TEST(Loss, ABallHandledByATriggerCountsOnceAndIsRemovedSilentlyWhenItFliesOnAndLeaves) {
  // With two balls one is left after the shot, so the end of the game plays no part here.
  ShooterBoard board(With({{"initialMaxBalls", 2}}, 3.0f));
  Watch watch(board);
  std::vector<int32_t> counts;
  board.subscriptions.push_back(
      rx::Observable<int32_t>(board.Shooter().ShootedBallCount()).Subscribe([&](int32_t n) { counts.push_back(n); }));
  board.StartGame();
  board.Tap();
  board.game.StepFrames(1);
  engine::Handle<engine::GameObject> ball(board.Shooter().LaunchedBalls().front());
  // 25 frames at 10 units a second are about 4.2 units, beyond the zone at 3 but well short of the
  // edge at 10.
  board.game.StepFrames(25);  // 10 units a second: through the zone at z = 3
  EXPECT_EQ(board.Shooter().ShootedBallCount().Value(), 0) << "counted at its first trigger";
  ASSERT_TRUE(ball.IsAlive()) << "it flies on";
  // The list of launched balls and the count in flight part ways here. The trigger lowers the
  // count, but the ball stays listed so that it can still be cleaned up later.
  EXPECT_EQ(board.Shooter().LaunchedBalls().size(), 1u);

  // Another second adds 10 units, to about z = 14.
  board.game.StepFrames(kFramesPerSecond);  // past the top of the screen
  EXPECT_FALSE(ball.IsAlive()) << "removed once off screen";
  EXPECT_TRUE(board.Shooter().LaunchedBalls().empty());
  EXPECT_EQ(watch.lost, 0) << "not a lost ball";
  // The 1 is the shot and the last 0 the trigger. A second decrement when the ball leaves the
  // screen would append a further value.
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 0})) << "one decrement for the ball";
  EXPECT_EQ(board.Count(board.settings.InGameSounds.BallRebound), 0);
}

TEST(Loss, AHandledBallThatOutlivesItsLifetimeIsRemovedSilentlyAndAParkedOneIsKept) {
  // The short lifetime applies to both balls and the zone at z = 3 handles both, so the only
  // difference between them is that one gets parked.
  ShooterBoard board(With({{"initialMaxBalls", 3}, {"ballMaxLifeTime", 1.0}}, 3.0f));
  Watch watch(board);
  board.StartGame();
  board.Tap();
  board.game.StepFrames(1);
  engine::GameObject* flying = board.Shooter().LaunchedBalls().back();
  const engine::Handle<engine::GameObject> flyingHandle(flying);
  board.Tap();
  board.game.StepFrames(1);
  engine::GameObject* parked = board.Shooter().LaunchedBalls().back();
  const engine::Handle<engine::GameObject> parkedHandle(parked);
  // 20 frames at 10 units a second are about 3.3 units, just enough for the later ball to pass the
  // zone at 3.
  board.game.StepFrames(20);  // both through the zone
  ASSERT_EQ(board.Shooter().ShootedBallCount().Value(), 0);
  // A slot parks a ball: inactive on the captured layer. The other flies on, held on screen.
  parked->SetActive(false);
  // Layer 8 together with the inactive state is what marks the ball as parked. The shooter then
  // leaves it alone, although its lifetime runs out like the other's.
  parked->SetLayer(8);
  // Stopped in the middle of the screen, the flying ball can be removed only by its lifetime and
  // not by the edge.
  flying->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
  flying->transform().SetPosition({1.0f, 0.0f, 5.0f});
  board.game.StepFrames(kFramesPerSecond);
  EXPECT_FALSE(flyingHandle.IsAlive()) << "outlived its lifetime";
  EXPECT_TRUE(parkedHandle.IsAlive()) << "a parked ball belongs to its slot";
  EXPECT_EQ(board.Shooter().LaunchedBalls(), (std::vector<engine::GameObject*>{parked}));
  EXPECT_EQ(watch.lost, 0);
  EXPECT_EQ(board.Shooter().ShootedBallCount().Value(), 0);

  // A parked ball goes only when asked for by name. It leaves the list at once, while the object
  // itself is checked as gone only after the next step.
  board.Shooter().DestroyBall(*parked);
  EXPECT_TRUE(board.Shooter().LaunchedBalls().empty());
  board.game.StepFrames(1);
  EXPECT_FALSE(parkedHandle.IsAlive());
}

TEST(Rebounds, EachReboundShowsItsEffectAndSoundUntilTheBallsFirstTrigger) {
  struct Case {
    float zoneAtZ;
    int sounds;  // rebounds, and the loss sound of a ball that was never handled
    int hits;
  };
  // Without a zone the ball makes 2 sounds, one rebound at the wall and one loss, and shows 1
  // effect. With a zone at 3 it is handled before it reaches the wall at 6, so both the rebound
  // and its departure are silent.
  for (const Case& c : {Case{0.0f, 2, 1}, Case{3.0f, 0, 0}}) {
    ShooterBoardOptions options = With({{"initialMaxBalls", 1}}, c.zoneAtZ);
    // The wall is wide enough that the ball cannot pass beside it, and a bounciness of 1 sends it
    // back without losing speed.
    options.extraObjects = nlohmann::json::array(
        {{{"name", "Wall"},
          {"transform", {{"position", {0.0, 0.0, 6.0}}}},
          {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {20.0, 1.0}}, {"bounciness", 1.0}}}}}}}});
    ShooterBoard board(options);
    int hits = 0;
    board.StartGame();
    board.Tap();
    board.game.StepFrames(1);
    const engine::Handle<engine::GameObject> ball(board.Shooter().LaunchedBalls().front());
    // The way is about 5.5 units up to the wall's near face and 15.5 down to the lower edge, about
    // 2.1 s at 10 units a second, so three seconds are enough.
    for (int frame = 0; frame < 3 * kFramesPerSecond && ball.IsAlive(); ++frame) {
      board.game.StepFrames(1);
      // An effect outlives the frame it appears in, so each one is renamed once counted. Otherwise
      // the next frame would count it again.
      for (std::size_t i = 0; i < board.game.runtime().scene().RootCount(); ++i)
        if (board.game.runtime().scene().Root(i).Name() == "Hit")
          ++hits, board.game.runtime().scene().Root(i).SetName("Seen");
    }
    EXPECT_FALSE(ball.IsAlive()) << "back down and off the screen";
    EXPECT_EQ(board.Count(board.settings.InGameSounds.BallRebound), c.sounds) << "zone at " << c.zoneAtZ;
    EXPECT_EQ(hits, c.hits) << "zone at " << c.zoneAtZ;
  }
}

// ---- the end of a game --------------------------------------------------------------------------

TEST(EndOfGame, TheSecondChanceComesTwoSecondsAfterTheLastBallStopsAndTheWaitChecksAgain) {
  // At 30 units a second the only ball crosses the 10 units to the top in about 20 frames, well
  // inside the 60 allowed below.
  ShooterBoard board(With({{"initialMaxBalls", 1}, {"forceImpulse", 30.0}}));
  Watch watch(board);
  board.StartGame();
  board.Tap();
  ASSERT_TRUE(board.game.StepUntil([&] { return watch.lost == 1; }, 60));
  // 117 frames after the loss nothing may have happened, and 4 more make 121, which encloses the
  // two-second mark at 120.
  board.game.StepFrames(2 * kFramesPerSecond - 3);
  EXPECT_EQ(watch.offers, 0) << "not before two seconds";
  board.game.StepFrames(4);
  EXPECT_EQ(watch.offers, 1);
  EXPECT_TRUE(board.Shooter().HandlingSecondChance());
  EXPECT_EQ(board.Count(board.settings.InGameSounds.NoMoreBalls), 1) << "the offer's sound";
  EXPECT_EQ(watch.ends, 0) << "the offer, not the end";
}

// The wait started by the first loss must look at the board again when it runs out, because a
// refund can put a new ball in flight meanwhile.
TEST(EndOfGame, TheWaitDoesNotEndTheGameWhileARefundedBallIsInFlight) {
  ShooterBoard board(With({{"initialMaxBalls", 1}, {"forceImpulse", 30.0}}));
  Watch watch(board);
  board.StartGame();
  board.Tap();
  ASSERT_TRUE(board.game.StepUntil([&] { return watch.lost == 1; }, 60));
  board.game.StepFrames(kFramesPerSecond);  // one second into the wait
  board.Shooter().IncrementBallsLeft(1);    // a refund
  board.Tap();
  board.game.StepFrames(1);
  // The refunded ball has been shot, so none are left. Only the 1 in flight separates this board
  // from an exhausted one.
  ASSERT_EQ(board.Shooter().CurrentBallsLeftCount(), 0);
  ASSERT_EQ(board.Shooter().ShootedBallCount().Value(), 1);
  HoldLastBallAt(board, {0.0f, 0.0f, 2.0f});  // it stays in flight
  // This runs to about three seconds after the first loss, past the end of the first wait at two.
  board.game.StepFrames(2 * kFramesPerSecond);
  EXPECT_EQ(watch.offers, 0) << "a ball is still in flight when the first wait ends";
  EXPECT_EQ(watch.ends, 0);
}

TEST(EndOfGame, TheCountdownAtZeroOffersTheSecondChanceAtOnceAndOnlyOnce) {
  ShooterBoard board;
  Watch watch(board);
  board.stores.modes.Set(true, true);
  board.StartGame();
  // No frame is stepped between this and the check, so the offer must be published from within
  // SetValue.
  board.Timer().SecondsLeft.SetValue(0);
  EXPECT_EQ(watch.offers, 1);
  // Going up to 3 and down again makes a fresh arrival at 0. A repeated 0 alone might not be a
  // change and would prove little.
  board.Timer().SecondsLeft.SetValue(3);
  board.Timer().SecondsLeft.SetValue(0);
  EXPECT_EQ(watch.offers, 1) << "the offer is being handled";
  EXPECT_EQ(watch.ends, 0);
}

// Leads the board to the second-chance popup, fully shown.
void OpenSecondChance(ShooterBoard& board, Watch& watch) {
  board.StartGame();
  // Emptying the countdown is the shortest way to an offer: no ball is spent and no two-second
  // wait is needed. Tests that follow can therefore count on the full initial number of balls.
  board.Timer().SecondsLeft.SetValue(0);
  // An ASSERT needs a function returning void, and on failure it leaves only this helper, not the
  // test that called it.
  ASSERT_EQ(watch.offers, 1);
  board.popups.Show(PopupType::InGameRewardedSecondChance);
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Opened; }, 120));
}

// Returns only when the popup has fully closed, so the reason has taken effect before the caller
// looks at the board. This steps frames, up to 120 of them.
void ClosePopup(ShooterBoard& board, R reason) {
  board.popups.Hide(reason);
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Closed; }, 120));
}

// The in-game menu gives way to the advertisement menu and, after the video, comes back.
void ToAdvertisement(ShooterBoard& board) { board.menu.MoveTo(MenuType::AdvertisementMenu); }
// Reaching the in-game menu again is the moment at which a video result that arrived during the
// advertisement gets delivered.
void BackFromAdvertisement(ShooterBoard& board) { board.menu.MoveTo(MenuType::InGameMenu); }

TEST(SecondChance, DecliningEndsTheGameOnceAndGameOverPlaysFiveFramesLater) {
  ShooterBoardOptions options = With({{"initialMaxBalls", 1}, {"forceImpulse", 30.0}});
  options.decliner = true;
  ShooterBoard board(options);
  Watch watch(board);
  board.StartGame();
  board.Tap();
  // The bound of ten seconds covers the flight, the two-second wait and the popup opening and
  // closing.
  ASSERT_TRUE(board.game.StepUntil([&] { return watch.ends == 1; }, 10 * kFramesPerSecond))
      << "the stand-in turns the offer down";
  EXPECT_EQ(watch.offers, 1);
  EXPECT_EQ(board.Popup().CustomInfo, PopupType::InGameRewardedSecondChance);
  EXPECT_EQ(board.Popup().ClosingReason, R::Decline);
  const std::string& gameOver = board.settings.InGameSounds.GameOver;
  EXPECT_EQ(board.Count(gameOver), 0);
  board.game.StepUntil([&] { return board.Count(gameOver) > 0; }, 20);
  // If the count of ends was reached in frame n, the sound belongs to frame n + 5. The loop above
  // stops at the first frame that has it, so an earlier or a later sound fails here.
  EXPECT_EQ(board.game.runtime().time().FrameCount(), watch.endFrame + 5) << "five frames after the end";
  board.game.StepFrames(60);
  EXPECT_EQ(board.Count(gameOver), 1);
  EXPECT_EQ(watch.ends, 1);
  EXPECT_FALSE(board.Shooter().Enabled()) << "the board rests after the end";
}

// An accept without a video is neither a decline nor a success. The offer stays open across the
// notice popup, until the second-chance popup itself is turned down.
TEST(SecondChance, AcceptWithoutAVideoLoopsBackToTheOfferAndOnlyTheDeclineEnds) {
  ShooterBoard board;
  Watch watch(board);
  OpenSecondChance(board, watch);
  ClosePopup(board, R::AcceptError);
  EXPECT_EQ(watch.ends, 0) << "accepted while no video was ready";
  board.popups.Show(PopupType::RewardedVideoUnavailable);
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Opened; }, 120));
  // The reason alone does not decide: this close belongs to the notice, so it must not be taken
  // for a refusal of the offer.
  ClosePopup(board, R::Close);
  EXPECT_EQ(watch.ends, 0) << "another popup's close";
  board.popups.Show(PopupType::InGameRewardedSecondChance);
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Opened; }, 120));
  ClosePopup(board, R::Back);
  // Back counts as turning the offer down, just as Decline does.
  EXPECT_EQ(watch.ends, 1);
  // Showing the popup again is not a new offer from the shooter, so the count stays at 1.
  EXPECT_EQ(watch.offers, 1);
}

TEST(SecondChance, AVideoThatFailsOrIsSkippedEndsTheGameOnceBackOnTheBoard) {
  for (Result type : {Result::Error, Result::Skipped}) {
    ShooterBoard board;
    Watch watch(board);
    OpenSecondChance(board, watch);
    ClosePopup(board, R::Accept);
    EXPECT_EQ(watch.ends, 0) << "accepted: the video comes";
    ToAdvertisement(board);
    // The result comes while the advertisement menu is up. It is held, and the end follows only
    // when BackFromAdvertisement brings the board back.
    board.rewarded.Send(type);
    EXPECT_EQ(watch.ends, 0) << "delivered back on the board, not during the advertisement";
    BackFromAdvertisement(board);
    EXPECT_EQ(watch.ends, 1) << Common::EnumName(type);
    EXPECT_FALSE(board.Shooter().HandlingSecondChance());
    // The same result and a second return to the board are both replayed. Neither may publish
    // another end, since the game has ended already.
    board.rewarded.Send(type);
    board.menu.Set(MenuType::AdvertisementMenu, MenuType::InGameMenu, TransitionState::Opening);
    board.menu.Set(MenuType::AdvertisementMenu, MenuType::InGameMenu, TransitionState::Done);
    EXPECT_EQ(watch.ends, 1) << "one end per level load";
  }
}

TEST(SecondChance, ACompletedVideoRefillsBallsAndSecondsAndTheNextExhaustionEndsWithoutAnOffer) {
  ShooterBoard board(With({{"initialMaxBalls", 1}, {"forceImpulse", 30.0}}));
  Watch watch(board);
  board.stores.modes.Set(true, true);
  OpenSecondChance(board, watch);
  ClosePopup(board, R::Accept);
  ToAdvertisement(board);
  // Here the return comes before the result, the reverse of the failed videos above. Nothing is
  // waiting at the return, so the result is acted on when it arrives.
  BackFromAdvertisement(board);
  board.rewarded.Send(Result::Completed);  // arrives after the return: delivered at once
  // The countdown stood at 0, so after the refill it equals the increment exactly.
  EXPECT_EQ(board.Timer().SecondsLeft.Value(), board.settings.TimeIncrementPerRewardedVideo);
  EXPECT_EQ(board.Count(board.settings.InGameSounds.RechargeBalls), 1);
  EXPECT_TRUE(board.Shooter().HandlingSecondChance()) << "until the vortex is over";
  // 95 frames are about 1.58 s, just over the vortex's 1.5 s. The seconds were paid at once, but
  // the balls come only when the vortex ends.
  board.game.StepFrames(95);  // the 1.5 s vortex
  EXPECT_FALSE(board.Shooter().HandlingSecondChance());
  // The 1 is the initial ball, still unspent because the offer came from the countdown.
  EXPECT_EQ(board.Shooter().CurrentBallsLeftCount(), 1 + board.settings.BallsIncrementPerRewardedVideo);
  EXPECT_EQ(board.Count(board.settings.InGameSounds.RechargeBallsExplode), 1);
  EXPECT_FALSE(board.game.runtime().Find("Board/Vortex")->GetComponent<engine::ParticleSystem>()->IsPlaying());

  // The same result again, or another return to the board, pays nothing more.
  board.rewarded.Send(Result::Completed);
  board.menu.MoveTo(MenuType::AdvertisementMenu);
  board.menu.MoveTo(MenuType::InGameMenu);
  // Long enough for another whole vortex, so a second payment could not hide behind the delay.
  board.game.StepFrames(100);
  EXPECT_EQ(board.Shooter().CurrentBallsLeftCount(), 1 + board.settings.BallsIncrementPerRewardedVideo);
  EXPECT_EQ(board.Count(board.settings.InGameSounds.RechargeBalls), 1);

  // The second chance is used up, so this time an arrival at 0 ends the game directly.
  board.Timer().SecondsLeft.SetValue(0);
  EXPECT_EQ(watch.offers, 1) << "no second offer";
  EXPECT_EQ(watch.ends, 1);
  const int64_t end = board.game.runtime().time().FrameCount();
  // The delay is checked from both sides: silent after four frames, heard after the fifth.
  board.game.StepFrames(4);
  EXPECT_EQ(board.Count(board.settings.InGameSounds.GameOver), 0);
  board.game.StepFrames(1);
  EXPECT_EQ(board.Count(board.settings.InGameSounds.GameOver), 1) << "five frames after the end at frame " << end;
}

TEST(SecondChance, AResultWaitingForTheBoardIsDroppedAtAResetAndNeverRefillsALaterGame) {
  ShooterBoard board;
  Watch watch(board);
  OpenSecondChance(board, watch);
  ClosePopup(board, R::Accept);
  ToAdvertisement(board);
  board.rewarded.Send(Result::Completed);
  // The completed result is still waiting for the in-game menu. Starting a game has to discard it
  // together with the offer.
  board.StartGame();  // a new level load before the return
  ASSERT_FALSE(board.Shooter().HandlingSecondChance());
  // This is the return that would have delivered the waiting result, and 100 frames would have let
  // a refill finish.
  board.menu.Set(MenuType::AdvertisementMenu, MenuType::InGameMenu, TransitionState::Done);
  board.game.StepFrames(100);
  EXPECT_EQ(board.Shooter().CurrentBallsLeftCount(), board.Shooter().InitialMaxBalls());
  EXPECT_EQ(board.Count(board.settings.InGameSounds.RechargeBalls), 0);
}

TEST(SecondChance, AResetDuringTheVortexStopsTheRefillAndANewLoadCancelsAPendingGameOver) {
  ShooterBoard board;
  Watch watch(board);
  OpenSecondChance(board, watch);
  ClosePopup(board, R::Accept);
  ToAdvertisement(board);
  BackFromAdvertisement(board);
  board.rewarded.Send(Result::Completed);
  // Half a second into the 1.5 s vortex, so the sound has played but no balls have been added yet.
  board.game.StepFrames(30);
  board.StartGame();
  // Runs past the point where the old vortex would have ended, so a refill that survived the load
  // would show in the ball count.
  board.game.StepFrames(100);
  EXPECT_EQ(board.Shooter().CurrentBallsLeftCount(), board.Shooter().InitialMaxBalls()) << "no refill after the load";
  EXPECT_EQ(board.Count(board.settings.InGameSounds.RechargeBallsExplode), 0);

  // The end is published during this call, while the "GameOver" sound still has five frames to
  // wait.
  board.Shooter().PlayLoseSoundAndEndGame();
  EXPECT_EQ(watch.ends, 1);
  // Two of the five frames pass before the new load, and the ten after it run well beyond the
  // fifth.
  board.game.StepFrames(2);
  board.StartGame();
  board.game.StepFrames(10);
  EXPECT_EQ(board.Count(board.settings.InGameSounds.GameOver), 0) << "the next game began first";
}

// ---- authored values -----------------------------------------------------------------------------

TEST(AuthoredValues, ValuesThatCannotMakeAGameStopTheSceneLoadNamingTheField) {
  struct Case {
    const char* field;
    nlohmann::json fields;
    // The turret's speed has a place of its own because it belongs to another component and is not
    // among the shooter's fields.
    float turretSpeed;
  };
  // An impulse of exactly this size gives a ball of mass 1 the maximum speed itself, and that is
  // already refused.
  const float limit = engine::PhysicsWorld::kMaxSpeed;  // x the ball's mass of 1
  for (const Case& c :
       {Case{"cheeseRotationSpeed", nlohmann::json::object(), 0.0f},
        Case{"initialMaxBalls", {{"initialMaxBalls", 0}}, 1.0f}, Case{"forceImpulse", {{"forceImpulse", 0.0}}, 1.0f},
        Case{"forceImpulse", {{"forceImpulse", limit}}, 1.0f},
        Case{"ballMaxLifeTime", {{"ballMaxLifeTime", 0.0}}, 1.0f},
        Case{"ballTemplate", {{"ballTemplate", "/Board/Nowhere"}}, 1.0f}}) {
    ShooterBoardOptions options = With(c.fields);
    options.turretSpeed = c.turretSpeed;
    try {
      // Building the board loads the scene, so a refused value throws from this line and the
      // failure below is reached only if the load went through.
      ShooterBoard board(options);
      ADD_FAILURE() << c.field << ": loaded";
    } catch (const engine::SceneLoadError& error) {
      // The message has to contain the field's name, so that whoever wrote the scene can find the
      // value.
      EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
    }
  }
  ShooterBoardOptions heavy = With({{"forceImpulse", 150.0}});
  // The mass enters the check: the launch speed is impulse over mass, so a heavier ball allows a
  // larger impulse.
  heavy.ballMass = 2.0f;
  EXPECT_NO_THROW(ShooterBoard{heavy}) << "150 on a mass of 2 is 75 units a second";
}

}  // namespace
