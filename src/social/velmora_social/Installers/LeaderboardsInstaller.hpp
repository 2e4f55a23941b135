#pragma once
// Binds the leaderboard controllers: the end-of-game score submission, then the read-back of the
// stored bests from the boards. Neither is written yet, so it binds nothing for now; both go here
// with BindController, in that order.

#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Social {

class LeaderboardsInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& /*container*/) override {}
};

}  // namespace Velmora::Scripts::Social
