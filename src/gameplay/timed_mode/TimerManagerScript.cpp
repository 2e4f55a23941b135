// PLACEHOLDER of the board base branch, replaced as a whole by the timed-mode work; never lands.
#include "gameplay/timed_mode/TimerManagerScript.hpp"

#include "gameplay/settings/GameSpecificSettings.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

namespace Velmora::Scripts::TimedMode {

void TimerManagerScript::ReadFields(const nlohmann::json&) {}

void TimerManagerScript::Inject(di::Injector& in) {
  in(settings_);
  in(store_);
}

void TimerManagerScript::Reset() {
  startTime_ = std::numeric_limits<float>::lowest();
  SecondsLeft.SetValue(settings_->SpecialModes.TimedMode.InitialMaxSeconds);
}

void TimerManagerScript::Launch() { startTime_ = std::numeric_limits<float>::lowest(); }

void TimerManagerScript::Initialize() {}

void TimerManagerScript::InformUserAction() {}

void TimerManagerScript::Update() {}

}  // namespace Velmora::Scripts::TimedMode
