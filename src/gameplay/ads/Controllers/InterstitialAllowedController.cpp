/*
 * Decides whether an interstitial may be shown from three remote thresholds, and keeps the count
 * and the time that the decision rests on. A question raises ShowAttempts and is then tested
 * against both; a Completed result, received through the subscription made in
 * InitializeController, sets them back. Inject has to run before initialization and before any
 * question, since both dereference the injected pointers.
 */
#include "gameplay/ads/Controllers/InterstitialAllowedController.hpp"

#include "core/utils/SaturatingMath.hpp"
#include "platform/engine/Runtime.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

namespace Velmora::Scripts::Ad {

using Keys = RemoteConfig::RemoteConfigKeys;

// Replaces the field's initial 0, with which the whole time since start-up would count towards the
// delay.
InterstitialAllowedController::InterstitialAllowedController() { LastShowTime.SetValue(Now()); }

void InterstitialAllowedController::Inject(di::Injector& in) {
  in(progressionController);
  in(adinCubeInterstitialResultStream);
  in(configValuesService);
}

void InterstitialAllowedController::InitializeController() {
  Disposable.Add(rx::Observable<AdinCube::AdinCubeInterstitialResultType>(*adinCubeInterstitialResultStream)
                     .Where([](AdinCube::AdinCubeInterstitialResultType result) {
                       return result == AdinCube::AdinCubeInterstitialResultType::Completed;
                     })
                     .Subscribe([this](AdinCube::AdinCubeInterstitialResultType) {
                       ShowAttempts.SetValue(0);
                       LastShowTime.SetValue(Now());
                     }));
}

float InterstitialAllowedController::Now() { return static_cast<float>(engine::Runtime::Current().time().RealTime()); }

bool InterstitialAllowedController::CanShowInterstitialWithConfigKey(std::string_view key) {
  if (!configValuesService->GetBoolValue(key)) return false;
  return CanShowInterstitial();
}

bool InterstitialAllowedController::CanShowInterstitial() {
  // Counted before the tests, so the current question is included and one refused for its level
  // counts too. Saturation keeps a long run of questions from overflowing the count.
  ShowAttempts.SetValue(Common::Utils::SaturatingIncrement(ShowAttempts.Value()));

  const double elapsed = static_cast<double>(Now() - LastShowTime.Value());
  const bool delayPassed = elapsed >= configValuesService->GetDoubleValue(Keys::AdInterstitialMinDelay);
  // Within the delay, a maximum of 3 refuses the first two questions and lets the third go on to
  // the level test.
  if (!delayPassed && static_cast<double>(ShowAttempts.Value()) <
                          configValuesService->GetDoubleValue(Keys::AdInterstitialMaxAttemptsInDelay))
    return false;

  // Index is the 0-based row of the current level, -1 before the progression is known.
  const double levelNumber =
      static_cast<double>(progressionController->UserCurrentLevelInformation.Value().Index) + 1.0;
  // Index -1 gives level number 0, so a minimum of 1 refuses until the progression is known; index
  // 4 is level 5.
  return levelNumber >= configValuesService->GetDoubleValue(Keys::AdInterstitialMinLevelToShow);
}

}  // namespace Velmora::Scripts::Ad
