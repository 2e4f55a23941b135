// The game-centre sign-in of this build: its routine answers false at its second step, never
// signs anybody in and cannot be restarted.

#include "core/exceptions/Exceptions.hpp"
#include "social/Services/GameCenterAuthenticationService.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Social;

TEST(GameCenterAuthenticationService, LoginRoutineKeepsTheCallbackThenAnswersFalseAfterTheFrame) {
  GameCenterAuthenticationService service;
  std::vector<bool> answers;
  engine::StepRoutine routine = service.AppleLogin([&](bool result) { answers.push_back(result); });
  EXPECT_TRUE(answers.empty()) << "making the routine runs nothing";

  EXPECT_TRUE(routine.MoveNext()) << "the first step waits for the end of the frame";
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(routine.MoveNext()) << "a finished routine stays finished";
  EXPECT_EQ(answers.size(), 1u);

  EXPECT_FALSE(service.IsAppleLogged());
  EXPECT_EQ(service.GetAppleAuthData(), AppleAuthenticationData{});
  EXPECT_THROW(routine.Reset(), Common::NotSupportedException);
}

TEST(GameCenterAuthenticationService, ARoutineDrivenAfterItsServiceIsGoneDoesNothing) {
  auto service = std::make_unique<GameCenterAuthenticationService>();
  std::vector<bool> answers;
  engine::StepRoutine routine = service->AppleLogin([&](bool result) { answers.push_back(result); });
  EXPECT_TRUE(routine.MoveNext());
  service.reset();  // the container tears the service down between the two steps

  EXPECT_FALSE(routine.MoveNext()) << "the routine still ends";
  EXPECT_TRUE(answers.empty()) << "the service's kept callback went with it";
}
