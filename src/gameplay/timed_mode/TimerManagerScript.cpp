/*
 * Runs the countdown of the timed modes. Reset puts SecondsLeft back to the authored maximum,
 * Launch readies the display without starting the clock, and the first InformUserAction records
 * the start time from which Update works out the seconds left. The display follows SecondsLeft:
 * Initialize subscribes OnSecondsLeft, which writes the text and colour and runs the warning
 * pulse. At zero the value simply stays there; nothing here ends the game.
 */
#include "gameplay/timed_mode/TimerManagerScript.hpp"

#include "core/utils/SaturatingMath.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/engine/ui/Text.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace Velmora::Scripts::TimedMode {

// The subscription's lambda captures this, so it must not outlive the object.
TimerManagerScript::~TimerManagerScript() { subscriptions_.Dispose(); }

void TimerManagerScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  // The empty list means that this component has no authored fields.
  r.KnownMembers(std::span<const std::string_view>{});
}

void TimerManagerScript::Inject(di::Injector& in) {
  in(timerRootTransform_, "Game/TimedMode/TimerRoot");
  in(timerWarningEffect_, "Game/TimedMode/TimerWarningEffect");
  in(timerText_, "Game/TimedMode/TimerText");
  in(settings_);
  in(store_);
}

void TimerManagerScript::OnDestroy() {
  subscriptions_.Dispose();
  StopPulse();
}

int32_t TimerManagerScript::InitialMaxSeconds() const { return settings_->SpecialModes.TimedMode.InitialMaxSeconds; }

void TimerManagerScript::StopPulse() { pulse_.Kill(); }

void TimerManagerScript::Reset() {
  StopPulse();
  timerRootTransform_->transform().SetLocalScale(glm::vec3(1.0f));
  timerRootTransform_->SetActive(false);
  startTime_ = kNotStarted;
  // When this reaches OnSecondsLeft the fraction is 1, which hides the warning effect for a
  // WarningRatio below 1.
  SecondsLeft.SetValue(InitialMaxSeconds());
}

void TimerManagerScript::Launch() {
  StopPulse();
  const engine::Color start = settings_->SpecialModes.TimedMode.WarningColors.Evaluate(0.0f);
  timerText_->color = start;
  timerRootTransform_->transform().SetLocalScale(glm::vec3(1.0f));
  timerRootTransform_->SetActive(store_->TimedMode().Value().Toggled);
  // The clock waits for the first user action, so idling after a launch costs no time.
  startTime_ = kNotStarted;
}

void TimerManagerScript::Initialize() {
  subscriptions_.Add(
      rx::Observable<int32_t>(SecondsLeft).Subscribe([this](int32_t seconds) { OnSecondsLeft(seconds); }));
}

void TimerManagerScript::InformUserAction() {
  if (Started()) return;
  // Kept apart because Update overwrites SecondsLeft while counting.
  initialStartMaxSeconds_ = SecondsLeft.Value();
  startTime_ = runtime().time().GameTime();
}

void TimerManagerScript::Update() {
  if (!Started() || !store_->TimedMode().Value().Toggled) return;
  // Measured from the start time, not by subtracting frame times, so rounding errors do not add
  // up. From 60 with 12.3 s gone, 47.7 is left and shows as 48; zero appears only after the full
  // 60 s.
  const double elapsed = runtime().time().GameTime() - startTime_;
  const double left = std::max(0.0, static_cast<double>(initialStartMaxSeconds_) - elapsed);
  SecondsLeft.SetValue(Common::Utils::ClampTo<int32_t>(std::ceil(left)));
}

void TimerManagerScript::OnSecondsLeft(int32_t seconds) {
  const Game::TimedMode& rules = settings_->SpecialModes.TimedMode;
  // With 15 of 60 seconds left the fraction is 0.25, and the colour is taken at 0.75.
  const double fraction = static_cast<double>(seconds) / static_cast<double>(rules.InitialMaxSeconds);
  timerText_->SetText(std::to_string(seconds));
  timerText_->color = rules.WarningColors.Evaluate(static_cast<float>(1.0 - fraction));
  // A new value ends the running pulse and restores the scale, so the next pulse starts from size
  // 1.
  StopPulse();
  timerRootTransform_->transform().SetLocalScale(glm::vec3(1.0f));
  if (fraction <= rules.WarningRatio) {
    timerWarningEffect_->SetActive(true);
    engine::GameObject* root = timerRootTransform_;
    // The first tween goes to kPulseScale, and its completion starts the way back to 1. Both are
    // stored in pulse_, so StopPulse can end either half.
    pulse_ = runtime()
                 .tweens()
                 .Scale(*root, kPulseScale, kPulseHalfSeconds)
                 .SetEase(engine::Ease::InOutSine)
                 .OnComplete([this, root] {
                   pulse_ = engine::Runtime::Current()
                                .tweens()
                                .Scale(*root, 1.0f, kPulseHalfSeconds)
                                .SetEase(engine::Ease::InOutSine);
                 });
  } else {
    timerWarningEffect_->SetActive(false);
  }
}

}  // namespace Velmora::Scripts::TimedMode
