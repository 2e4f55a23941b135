#pragma once
// Binds the game-mode and statistics store under its contract, its three observables and itself.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "player_data/user_additional_preferences/Controllers/UserAdditionalPreferencesController.hpp"

namespace Velmora::Scripts::UserAdditionalPreferences {

class UserAdditionalPreferencesInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindController<UserAdditionalPreferencesController>(container);
  }
};

}  // namespace Velmora::Scripts::UserAdditionalPreferences
