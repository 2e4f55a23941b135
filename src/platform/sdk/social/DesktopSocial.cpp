/*
 * Plays the part of a game-services platform on the local machine. Requests are wrapped in a
 * closure and handed to Answer, which schedules it on the runtime; the closure then checks the
 * sign-in state, calls the store and passes the outcome to the completion. Activate has to come
 * before Authenticate, and a successful sign-in before reports and board loads, because the
 * closures consult authenticated_ when they run. The screen methods skip this path and log
 * straight from the store.
 */
#include "platform/sdk/social/DesktopSocial.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdk/device/AnswerLater.hpp"

#include <algorithm>
#include <cmath>

namespace sdk {

DesktopSocial::DesktopSocial(engine::Runtime& runtime, const std::filesystem::path& dataFolder,
                             DesktopSocialOptions options)
    : runtime_(runtime), store_(dataFolder / kFileName), options_(options) {}

DesktopSocial::~DesktopSocial() = default;

void DesktopSocial::Answer(double delaySeconds, std::function<void()> answer) {
  // The closures capture a raw this, so a watch on life_ travels with each of them.
  AnswerLater(runtime_, life_.Watch(), delaySeconds, kMaxAnswerSeconds, std::move(answer));
}

void DesktopSocial::Activate() {
  if (!activated_) logging::Info("Game services: local platform active (player {})", store_.PlayerId());
  activated_ = true;
}

void DesktopSocial::Authenticate(Completion onDone) {
  // Result and delay are read at the call, so a later SetSignInResult does not alter a sign-in
  // already under way.
  bool result = options_.signInSucceeds;
  double delay = options_.signInDelaySeconds;
  if (!activated_) {
    logging::Warning("Game services: sign-in asked before the platform was activated");
    result = false;
    delay = 0.0;
  } else if (!(delay <= kMaxAnswerSeconds)) {  // also NaN
    logging::Warning("Game services: sign-in would take longer than {} s; it answers as failed then",
                     kMaxAnswerSeconds);
    result = false;
    // A configured 15 s therefore answers false after 10 s.
    delay = kMaxAnswerSeconds;
  }
  Answer(delay, [this, result, onDone = std::move(onDone)] {
    // Set before onDone runs, so a completion that asks for the player id already sees the new
    // state. A failed attempt also clears an earlier successful sign-in.
    authenticated_ = result;
    logging::Info("Game services: sign-in {}", result ? "succeeded" : "failed");
    if (onDone) onDone(result);
  });
}

// The store has an id from construction on; it is withheld until sign-in succeeds.
std::string DesktopSocial::LocalPlayerId() const { return authenticated_ ? store_.PlayerId() : std::string(); }

void DesktopSocial::ReportProgress(std::string_view achievementId, double percent, Completion onDone) {
  // The state is read when the answer is made, as the platform would check it on receipt.
  Answer(options_.answerDelaySeconds, [this, id = std::string(achievementId), percent, onDone = std::move(onDone)] {
    bool taken = false;
    if (!authenticated_) {
      logging::Warning("Game services: progress of {} not reported: nobody is signed in", id);
    } else if (id.empty() || std::isnan(percent)) {
      logging::Warning("Game services: progress report refused (id \"{}\", percent {})", id, percent);
    } else {
      try {
        // 130 is stored as 100 and -5 as 0. NaN has to be refused beforehand, because clamp would
        // let it through.
        store_.ReportProgress(id, std::clamp(percent, 0.0, 100.0));
        // Reached only when the store did not throw. A report below the stored percent still
        // counts as taken.
        taken = true;
      } catch (const std::exception& error) {
        logging::Error("{}", error.what());
      }
    }
    if (onDone) onDone(taken);
  });
}

void DesktopSocial::ReportScore(int64_t score, std::string_view boardId, Completion onDone) {
  // The id is copied into a string because the caller's view may be gone by the time the closure
  // runs.
  Answer(options_.answerDelaySeconds, [this, id = std::string(boardId), score, onDone = std::move(onDone)] {
    bool taken = false;
    if (!authenticated_) {
      logging::Warning("Game services: score for {} not reported: nobody is signed in", id);
    } else if (id.empty()) {
      logging::Warning("Game services: score report without a board id refused");
    } else {
      try {
        store_.ReportScore(id, score);
        taken = true;
      } catch (const std::exception& error) {
        logging::Error("{}", error.what());
      }
    }
    if (onDone) onDone(taken);
  });
}

void DesktopSocial::LoadBoard(const BoardQuery& query, std::function<void(const BoardLoadResult&)> onDone) {
  // Only the board id is used from the query; ranks, count and scopes have no effect on the
  // result.
  Answer(options_.answerDelaySeconds, [this, id = query.boardId, onDone = std::move(onDone)] {
    BoardLoadResult result;
    if (!authenticated_) {
      logging::Warning("Game services: board {} not loaded: nobody is signed in", id);
    } else if (id.empty()) {
      logging::Warning("Game services: board load without a board id refused");
    } else {
      try {
        result.playerEntry = store_.BoardBest(id);
        // A board without a score still counts as loaded, with playerEntry left empty.
        result.loaded = true;
      } catch (const std::exception& error) {
        logging::Error("Game services: board {} could not be read: {}", id, error.what());
      }
    }
    if (onDone) onDone(result);
  });
}

void DesktopSocial::ShowAchievementsUI() {
  // Recorded before the store is read, so the screen counts as shown even when it has no rows.
  shownScreens_.emplace_back("achievements");
  const auto rows = store_.Achievements();
  logging::Info("Game services: achievements screen ({} with progress)", rows.size());
  for (const auto& [id, percent] : rows) logging::Info("  {} {:.1f}%", id, percent);
}

void DesktopSocial::ShowLeaderboardsUI() {
  shownScreens_.emplace_back("leaderboards");
  const auto rows = store_.Boards();
  logging::Info("Game services: leaderboards screen ({} boards with a score)", rows.size());
  for (const auto& [id, best] : rows) logging::Info("  {} {}", id, best);
}

void DesktopSocial::ShowLeaderboardUI(std::string_view boardId, BoardTimeScope timeScope) {
  shownScreens_.push_back("leaderboard:" + std::string(boardId));
  // The store keeps one best score per board, so the time scope appears in the log but does not
  // select the score.
  const auto best = store_.BoardBest(std::string(boardId));
  logging::Info("Game services: leaderboard screen {} (time scope {}): {}", boardId, static_cast<int32_t>(timeScope),
                best ? std::to_string(*best) : std::string("no score yet"));
}

}  // namespace sdk
