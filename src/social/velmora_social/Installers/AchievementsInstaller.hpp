#pragma once
// Binds the achievement rule controllers, in this order: the levelling-mode rules, the expert-mode
// rules, the hardcore-mode rules, the retention rules. None of them is written yet, so it binds
// nothing for now; each goes here with BindController, in that order.

#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Social {

class AchievementsInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& /*container*/) override {}
};

}  // namespace Velmora::Scripts::Social
