#pragma once
// ISocial: the game-services platform — the local player's sign-in, achievement progress,
// leaderboard scores and the platform's own screens.
//
// Every completion runs on the main thread on a later frame, never inside the call, and every
// request is answered exactly once within a bounded real time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class BoardTimeScope : int32_t { Today = 0, Week = 1, AllTime = 2 };
enum class BoardUserScope : int32_t { Global = 0, FriendsOnly = 1 };

// Which page of a board a load asks for.
struct BoardQuery {
  std::string boardId;
  int32_t firstRank = 1;
  int32_t count = 1;
  BoardTimeScope timeScope = BoardTimeScope::AllTime;
  BoardUserScope userScope = BoardUserScope::Global;
};

struct BoardLoadResult {
  bool loaded = false;
  // The local player's own entry on the board; absent when the load failed or the player has
  // never submitted a score there.
  std::optional<int64_t> playerEntry;
};

class ISocial {
 public:
  using Completion = std::function<void(bool)>;

  virtual ~ISocial() = default;

  // Makes this platform the active one; repeated calls do nothing.
  virtual void Activate() = 0;
  // Signs the local player in; `onDone` receives true (signed in) or false (failed, refused,
  // not activated, or no answer in time).
  virtual void Authenticate(Completion onDone) = 0;
  virtual bool IsLocalPlayerAuthenticated() const = 0;
  // The local player's id; empty while nobody is signed in.
  virtual std::string LocalPlayerId() const = 0;

  // `percent` is 0..100; `onDone` receives whether the platform took the report.
  virtual void ReportProgress(std::string_view achievementId, double percent, Completion onDone) = 0;
  virtual void ReportScore(int64_t score, std::string_view boardId, Completion onDone) = 0;
  virtual void LoadBoard(const BoardQuery& query, std::function<void(const BoardLoadResult&)> onDone) = 0;

  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardsUI() = 0;
  virtual void ShowLeaderboardUI(std::string_view boardId, BoardTimeScope timeScope) = 0;
};

}  // namespace sdk
