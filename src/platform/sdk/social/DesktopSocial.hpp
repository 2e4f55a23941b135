#pragma once
// DesktopSocial: the game-services platform of a desktop run — one local player on this
// machine, whose achievements and best scores live in "game_services.db" in the data folder
// (GameServicesStore), so they survive restarts.
//
// - Sign-in answers after `signInDelaySeconds` of real time with the configured result
//   (SetSignInResult; true by default). The answer comes no later than kMaxAnswerSeconds: a
//   longer configured delay is cut to that bound and answers false, as a platform that did not
//   answer in time. Signing in before Activate answers false.
// - Reports and board loads answer on a later frame (after `answerDelaySeconds`); they fail
//   (false / not loaded) while nobody is signed in, for an empty id, and for a percent that is
//   not a number. A percent outside 0..100 is clamped. A storage failure answers false and is
//   logged.
// - The three screens are not drawn: each is recorded (ShownScreens) and logged at info level
//   with what it would list.

#include "platform/engine/LifeToken.hpp"
#include "platform/sdk/social/GameServicesStore.hpp"
#include "platform/sdk/social/ISocial.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace sdk {

struct DesktopSocialOptions {
  bool signInSucceeds = true;
  double signInDelaySeconds = 0.3;
  double answerDelaySeconds = 0.0;
};

class DesktopSocial final : public ISocial {
 public:
  static constexpr const char* kFileName = "game_services.db";
  static constexpr double kMaxAnswerSeconds = 10.0;

  DesktopSocial(engine::Runtime& runtime, const std::filesystem::path& dataFolder, DesktopSocialOptions options = {});
  ~DesktopSocial() override;

  void SetSignInResult(bool succeeds) { options_.signInSucceeds = succeeds; }

  void Activate() override;
  void Authenticate(Completion onDone) override;
  bool IsLocalPlayerAuthenticated() const override { return authenticated_; }
  std::string LocalPlayerId() const override;
  void ReportProgress(std::string_view achievementId, double percent, Completion onDone) override;
  void ReportScore(int64_t score, std::string_view boardId, Completion onDone) override;
  void LoadBoard(const BoardQuery& query, std::function<void(const BoardLoadResult&)> onDone) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardsUI() override;
  void ShowLeaderboardUI(std::string_view boardId, BoardTimeScope timeScope) override;

  // "achievements", "leaderboards", "leaderboard:<id>", in the order shown.
  const std::vector<std::string>& ShownScreens() const { return shownScreens_; }
  const GameServicesStore& Store() const { return store_; }

 private:
  void Answer(double delaySeconds, std::function<void()> answer);

  engine::Runtime& runtime_;
  GameServicesStore store_;
  DesktopSocialOptions options_;
  bool activated_ = false;
  bool authenticated_ = false;
  std::vector<std::string> shownScreens_;
  engine::LifeToken life_;
};

}  // namespace sdk
