#pragma once
// The usage hint of the Normal mode: shown exactly when the timed-mode switch is off (at
// initialisation, at every change of the switch and at every reset), and hidden from the first
// shot of a game until the next reset.
//
// Authored fields: {"descriptionText": "path"} (the hint's object).

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/rx/Disposable.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::Score {

class UsageDescriptionTextScript final : public engine::Component,
                                         public Game::IResettable,
                                         public Game::ILaunchable,
                                         public di::IInitializable {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable, di::IInitializable>;

  ~UsageDescriptionTextScript() override;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Score::UsageDescriptionTextScript"; }

  void Reset() override;
  // Nothing: the hint stays as the reset left it.
  void Launch() override {}
  void Initialize() override;
  // The player acted: the hint goes until the next reset.
  void InformUserAction();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowForMode();

  std::string descriptionTextPath_;
  engine::GameObject* descriptionText_ = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* store_ = nullptr;
  rx::CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Scripts::Score
