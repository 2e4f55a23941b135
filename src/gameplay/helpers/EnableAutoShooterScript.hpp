#pragma once
// EnableAutoShooterScript: the switch of the auto-aim. Three presses toggle it: each press of
// the key "A" (only while the developer aids are on) and each pointer press on the interface
// Button of this component's own object (in every build) counts one, together and with no time
// limit; at the third the count starts again from 0 and the auto-aim is switched: the
// AutoShooterScript is enabled or disabled, and the aim-target object is shown exactly while it
// is on. Reset clears the count and switches the auto-aim off; Launch switches it off, so every
// game starts without it.
//
// The taps come from a Button rather than from a hit test in the world: the button takes part
// in the interface's hit testing, so a tap on it reaches it only when nothing covers it (a
// popup blocks it), and, drawn above the board's tap area, it keeps the press from firing a
// ball as well.
//
// Authored fields: {"autoShooterScript": "path" (an AutoShooterScript), "autoShooterAimTarget":
//   "path"}. The own object must carry a Button; a missing one stops the scene load.

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/rx/Disposable.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Velmora::Scripts::Helpers {

class AutoShooterScript;

class EnableAutoShooterScript final : public engine::Component, public Game::IResettable, public Game::ILaunchable {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable>;

  // Presses that switch the auto-aim.
  static constexpr int32_t kPressesToToggle = 3;
  // The developer key that counts as a press.
  static constexpr const char* kKey = "A";

  void ReadFields(const nlohmann::json& fields);
  // Takes nothing from the container: resolves the authored objects while the scene is
  // injected, so a bad path stops the scene load.
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Helpers::EnableAutoShooterScript"; }

  void Reset() override;
  void Launch() override;

  int32_t TapCount() const { return tapCount_; }
  bool AutoAimOn() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Resolve();
  void Press();
  void SetAutoAim(bool on);

  std::string autoShooterScriptPath_, autoShooterAimTargetPath_;
  bool resolved_ = false;
  AutoShooterScript* autoShooterScript_ = nullptr;
  engine::GameObject* autoShooterAimTarget_ = nullptr;
  engine::Button* button_ = nullptr;
  rx::Subscription presses_;
  int32_t tapCount_ = 0;
};

}  // namespace Velmora::Scripts::Helpers
