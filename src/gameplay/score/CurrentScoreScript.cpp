// PLACEHOLDER of the board base branch, replaced as a whole by the score work; never lands.
#include "gameplay/score/CurrentScoreScript.hpp"

#include "gameplay/timed_mode/TimerManagerScript.hpp"
#include "platform/engine/JsonReader.hpp"

#include <algorithm>

namespace Velmora::Scripts::Score {

CurrentScoreScript::CurrentScoreScript() = default;
CurrentScoreScript::~CurrentScoreScript() = default;

void CurrentScoreScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  if (const auto v = r.Optional("initialScore")) initialScore_ = v->Whole<int32_t>();
  if (const auto v = r.Optional("scoreDeltaPerSecond")) scoreDeltaPerSecond_ = v->Float();
  if (const auto v = r.Optional("scoreDeltaPerBallShot")) scoreDeltaPerBallShot_ = v->Float();
  if (const auto v = r.Optional("scoreDeltaPerBallCaptured")) scoreDeltaPerBallCaptured_ = v->Float();
  if (const auto v = r.Optional("scoreDeltaPerCheeseCompleted")) scoreDeltaPerCheeseCompleted_ = v->Float();
}

void CurrentScoreScript::Inject(di::Injector& in) { in(timerManagerScript_); }

void CurrentScoreScript::IncrementCurrentScore(float delta) {
  CurrentScore = std::clamp(CurrentScore + delta, 0.0f, 2147483648.0f);
}

void CurrentScoreScript::ShowScoreIncrementText(float baseValue, int32_t incrementTimes, int32_t multiplier,
                                                engine::Transform*, bool affectCombo, bool affectedByCombo) {
  float delta = static_cast<float>(incrementTimes) * baseValue * static_cast<float>(multiplier);
  if (affectedByCombo) delta *= static_cast<float>(CurrentComboMultiplier.Value());
  IncrementCurrentScore(delta);
  if (affectCombo) CurrentComboMultiplier.SetValue(CurrentComboMultiplier.Value() + 1);
}

void CurrentScoreScript::BallShot() {
  if (timerManagerScript_) timerManagerScript_->InformUserAction();
  IncrementCurrentScore(scoreDeltaPerBallShot_);
}

void CurrentScoreScript::BallLost() { CurrentComboMultiplier.SetValue(1); }

void CurrentScoreScript::Reset() { SetEnabled(false); }

void CurrentScoreScript::Launch() {
  CurrentScore = static_cast<float>(initialScore_);
  CurrentComboMultiplier.SetValue(1);
  SetEnabled(true);
}

void CurrentScoreScript::Initialize() {}

rx::Subscription CurrentScoreScript::Subscribe(
    rx::ObserverPtr<UserAdditionalPreferences::WantToUpdateUserXP> observer) {
  return wantToUpdateUserXP_.Subscribe(std::move(observer));
}

void CurrentScoreScript::Update() {}

}  // namespace Velmora::Scripts::Score
