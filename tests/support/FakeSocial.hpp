#pragma once
// FakeSocial: a scriptable game-services platform. It records every call, and answers each
// request on the next frame of the current runtime with what the test set up:
// - sign-in: `signInResult` (the platform's flag becomes that result); a test can also start
//   with `signedIn` already true;
// - reports: `reportsSucceed`;
// - board loads: `boards[id]` (loaded, with that entry), else `loadsSucceed` with no entry.
// With `holdAnswers` set, answers wait in `held` until the test calls ReleaseAnswers().

#include "platform/engine/LifeToken.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/sdk/social/ISocial.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class FakeSocial final : public sdk::ISocial {
 public:
  struct ProgressReport {
    std::string id;
    double percent;
  };
  struct ScoreReport {
    std::string boardId;
    int64_t score;
  };

  void Activate() override { ++activateCalls; }
  void Authenticate(Completion onDone) override {
    ++authenticateCalls;
    const bool result = signInResult;
    Answer([this, result, onDone = std::move(onDone)] {
      signedIn = result;
      if (onDone) onDone(result);
    });
  }
  bool IsLocalPlayerAuthenticated() const override { return signedIn; }
  std::string LocalPlayerId() const override { return signedIn ? playerId : std::string(); }
  void ReportProgress(std::string_view achievementId, double percent, Completion onDone) override {
    progressReports.push_back({std::string(achievementId), percent});
    Answer([this, onDone = std::move(onDone)] {
      if (onDone) onDone(reportsSucceed);
    });
  }
  void ReportScore(int64_t score, std::string_view boardId, Completion onDone) override {
    scoreReports.push_back({std::string(boardId), score});
    Answer([this, onDone = std::move(onDone)] {
      if (onDone) onDone(reportsSucceed);
    });
  }
  void LoadBoard(const sdk::BoardQuery& query, std::function<void(const sdk::BoardLoadResult&)> onDone) override {
    boardLoads.push_back(query);
    Answer([this, id = query.boardId, onDone = std::move(onDone)] {
      sdk::BoardLoadResult result;
      if (const auto found = boards.find(id); found != boards.end()) {
        result = {true, found->second};
      } else {
        result.loaded = loadsSucceed;
      }
      if (onDone) onDone(result);
    });
  }
  void ShowAchievementsUI() override { screens.emplace_back("achievements"); }
  void ShowLeaderboardsUI() override { screens.emplace_back("leaderboards"); }
  void ShowLeaderboardUI(std::string_view boardId, sdk::BoardTimeScope) override {
    screens.push_back("leaderboard:" + std::string(boardId));
  }

  // Posts the held answers to the next frame, in the order they were asked.
  void ReleaseAnswers() {
    auto answers = std::move(held);
    held.clear();
    for (auto& answer : answers) engine::Runtime::Current().Post(life_, std::move(answer));
  }

  bool signInResult = true;
  bool signedIn = false;
  std::string playerId = "fake-player";
  bool reportsSucceed = true;
  bool loadsSucceed = true;
  std::map<std::string, int64_t> boards;
  bool holdAnswers = false;
  std::vector<std::function<void()>> held;

  int activateCalls = 0;
  int authenticateCalls = 0;
  std::vector<ProgressReport> progressReports;
  std::vector<ScoreReport> scoreReports;
  std::vector<sdk::BoardQuery> boardLoads;
  std::vector<std::string> screens;  // "achievements", "leaderboards", "leaderboard:<id>"

 private:
  void Answer(std::function<void()> answer) {
    if (holdAnswers) {
      held.push_back(std::move(answer));
    } else {
      engine::Runtime::Current().Post(life_, std::move(answer));
    }
  }

  engine::LifeToken life_;
};

}  // namespace testing_support
