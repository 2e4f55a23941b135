/*
 * Keeps the experience texts, level labels and bars in step with the stored experience and the
 * current level. OnExperience starts the count and moves both bars within a level; OnLevel
 * relabels and runs the level-up chain on the in-game bar. They meet in barLocked, which makes
 * OnExperience leave the bars alone until the chain has emptied the in-game bar. A per-frame
 * update advances the count between experience changes. The experience subscription runs a frame
 * late, so that a level change caused by the same experience is handled first.
 */
#include "gameplay/leveling/Controllers/LevelingModeUIController.hpp"

#include "core/utils/SaturatingMath.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/tween/TweenManager.hpp"

#include <cmath>

namespace Velmora::Scripts::LevelingMode {

using UserAdditionalPreferences::TimedModeToggled;
using UserAdditionalPreferences::UserXP;

void LevelingModeUIController::Inject(di::Injector& in) {
  in(gameLevelingModeHeaderRoot, "Game/LevelingMode/HeaderRoot");
  in(endGameLevelingModeHeaderRoot, "EndGame/LevelingMode/HeaderRoot");
  in(gameLevelingModeCurrentLevelXPBar, "Game/LevelingMode/CurrentLevelXPBar");
  in(endGameLevelingModeCurrentLevelXPBar, "EndGame/LevelingMode/CurrentLevelXPBar");
  in(gameLevelingModeCurrentLevelXPBarForeground, "Game/LevelingMode/CurrentLevelXPBarForeground");
  in(endGameLevelingModeCurrentLevelXPBarForeground, "EndGame/LevelingMode/CurrentLevelXPBarForeground");
  in(gameLevelingModeCurrentLevelXPBarLevelStartText, "Game/LevelingMode/CurrentLevelXPBar/LevelStartText");
  in(gameLevelingModeCurrentLevelXPBarLevelEndText, "Game/LevelingMode/CurrentLevelXPBar/LevelEndText");
  in(gameLevelingModeCurrentLevelXPBarLevelStartBackground, "Game/LevelingMode/CurrentLevelXPBar/LevelStartBackground");
  in(gameLevelingModeCurrentLevelXPBarLevelEndBackground, "Game/LevelingMode/CurrentLevelXPBar/LevelEndBackground");
  in(endGameLevelingModeCurrentLevelXPBarLevelStartText, "EndGame/LevelingMode/CurrentLevelXPBar/LevelStartText");
  in(endGameLevelingModeCurrentLevelXPBarLevelEndText, "EndGame/LevelingMode/CurrentLevelXPBar/LevelEndText");
  in(gameLevelingModeCurrentUserXPText, "Game/LevelingMode/CurrentUserXPText");
  // Asks under the same id as the text above; only the field's type differs.
  in(gameLevelingModeCurrentUserXPTextAnimator, "Game/LevelingMode/CurrentUserXPText");
  in(endGameLevelingModeCurrentUserXPText, "EndGame/LevelingMode/CurrentUserXPText");
  in(currentLevelXPBarLeftParticleSystem, "Game/LevelingMode/CurrentLevelXPBarLeftParticleSystem");
  in(currentLevelXPBarRightParticleSystem, "Game/LevelingMode/CurrentLevelXPBarRightParticleSystem");
  in(gameEventAudioSource, "Game/GameEventAudioSource");
  in(userAccountAndPreferences);
  in(userAdditionalPreferences);
  in(settings);
  in(progression);
  in(localizationManager);
}

std::string LevelingModeUIController::GetNumberCurrentScoreStringFormat(double value) {
  return localizationManager->GetNumberStringFormat(value, 0, true);
}

std::string LevelingModeUIController::GetNumberSummaryScoreStringFormat(double value) {
  return localizationManager->GetNumberStringFormat(value, 0, true);
}

// The start, the stop and the current moment of the count must all come from this one clock, or
// the fraction between them means nothing.
double LevelingModeUIController::Now() const { return engine::Runtime::Current().time().RealTime(); }

// The added 100 keeps a sliver of bar visible at a level's start. For a level from 0 to 999,
// experience 0 gives 100/1099, about 0.09, 450 gives 550/1099, about 0.5, and 999 gives exactly 1.
// The result is not clamped: an experience outside the level's range can give less than the sliver
// or more than 1.
float LevelingModeUIController::Progress(int32_t xp, const UserLevelInformation& level) {
  // In 64 bits: the last level ends at the largest 32-bit value.
  const double done = static_cast<double>(xp) - level.XPAmountStart + 100.0;
  const double span = static_cast<double>(level.XPAmountEnd) - level.XPAmountStart + 100.0;
  // A level from the parsed table never ends before it starts, so its span is at least 100; the
  // test only matters for a level built some other way.
  return span > 0.0 ? static_cast<float>(done / span) : 1.0f;
}

// Index counts from 0 while the labels count from 1, so Index 2 runs from "3" to "4". The last
// level is recognised by its end at the largest 32-bit value and gets a dash, as no level follows
// it.
std::string LevelingModeUIController::EndLabel(const UserLevelInformation& level) {
  return level.XPAmountEnd == std::numeric_limits<int32_t>::max() ? "-" : std::to_string(level.Index + 2);
}

void LevelingModeUIController::ToggleLevelingMode(bool on) {
  gameLevelingModeHeaderRoot->SetActive(on);
  endGameLevelingModeHeaderRoot->SetActive(on);
  endGameLevelingModeCurrentLevelXPBar->SetActive(on);
}

// Without `resetStartAndStop` the `target` argument is not read; the call only advances the
// animation already running toward targetXpAnimationValue.
void LevelingModeUIController::UpdateXpAnimationTowards(int32_t target, bool instant, bool resetStartAndStop) {
  const double now = Now();
  if (resetStartAndStop) {
    targetXpAnimationValue = target;
    // Starting from the number on screen, not from the old target, keeps the text from jumping
    // when new experience arrives in the middle of a count.
    startXpAnimationValue = currentlyPrintedXp;
    startXpAnimationTime = now;
    stopXpAnimationTime = now + XpTextAnimationTime;
  }
  // Spares the text a rewrite on every frame once the count has arrived.
  if (currentlyPrintedXp == targetXpAnimationValue) return;
  if (instant || now >= stopXpAnimationTime) {
    currentlyPrintedXp = targetXpAnimationValue;
  } else {
    // Here now lies before the stop, so the fraction stays below 1 and the divisor is not zero.
    // Counting from 100 to 250, half a second in, gives floor(0.5 * 150) = 75 and prints 175.
    // Counting down works the same way with a negative step. The difference is taken in double
    // because two 32-bit values can lie further apart than 32 bits hold.
    const double fraction = (now - startXpAnimationTime) / (stopXpAnimationTime - startXpAnimationTime);
    const double step = std::floor(fraction * (static_cast<double>(targetXpAnimationValue) - startXpAnimationValue));
    currentlyPrintedXp = Common::Utils::ClampTo<int32_t>(static_cast<double>(startXpAnimationValue) + step);
  }
  gameLevelingModeCurrentUserXPText->SetText(GetNumberCurrentScoreStringFormat(currentlyPrintedXp));
}

void LevelingModeUIController::OnExperience(int32_t xp) {
  UpdateXpAnimationTowards(xp, false, true);
  // The end-game text takes the new value at once; only the in-game text counts.
  endGameLevelingModeCurrentUserXPText->SetText(GetNumberSummaryScoreStringFormat(xp));
  // During a level-up the in-game bar belongs to the chain in OnLevel, and a tween from here would
  // compete with it.
  if (barLocked) return;
  const float p = Progress(xp, progression->UserCurrentLevelInformation.Value());
  engine::TweenManager& tweens = engine::Runtime::Current().tweens();
  // Only the anchor's x shows progress, so each bar keeps its own y.
  for (engine::RectTransform* bar :
       {gameLevelingModeCurrentLevelXPBarForeground, endGameLevelingModeCurrentLevelXPBarForeground})
    tweens.AnchorMax(*bar, {p, bar->anchorMax.y}, kBarSeconds).SetUpdate(true);
}

void LevelingModeUIController::OnLevel(const UserLevelInformation& info) {
  const std::string start = std::to_string(info.Index + 1);
  const std::string end = EndLabel(info);
  endGameLevelingModeCurrentLevelXPBarLevelStartText->SetText(start);
  endGameLevelingModeCurrentLevelXPBarLevelEndText->SetText(end);
  // The first level delivered is the starting state, not a change: it sets the labels without
  // effects or lock, and leaves the bars to OnExperience.
  if (isFirst) {
    isFirst = false;
    gameLevelingModeCurrentLevelXPBarLevelStartText->SetText(start);
    gameLevelingModeCurrentLevelXPBarLevelEndText->SetText(end);
    return;
  }
  // A level change, up or down: the in-game bar fills, empties, then the level-up plays and the
  // bar settles on the progress in the new level. On real time, like the experience count: a
  // level may change while the game's time stands still (outside a game), and the bar must not
  // stay locked until it moves again.
  barLocked = true;
  // Computed once from the level passed in and captured by the callbacks below, so the bar settles
  // on the progress held when the level changed.
  const float p = Progress(userAdditionalPreferences->UserXP().Value().XPAmount, info);
  engine::TweenManager& tweens = engine::Runtime::Current().tweens();
  engine::RectTransform* endGameBar = endGameLevelingModeCurrentLevelXPBarForeground;
  engine::RectTransform* gameBar = gameLevelingModeCurrentLevelXPBarForeground;
  // The end-game bar skips the fill and empty steps and goes straight to the new progress.
  tweens.AnchorMax(*endGameBar, {p, endGameBar->anchorMax.y}, kBarSeconds).SetUpdate(true);
  gameLevelingModeCurrentLevelXPBarLevelStartText->SetText(start);
  gameLevelingModeCurrentLevelXPBarLevelEndText->SetText(end);
  // Each step starts in the completion of the one before, since all of them move the same anchor.
  // With 0.3 seconds a step, the effects play and the lock opens after about 0.6 seconds, and the
  // bar settles at about 0.9.
  tweens.AnchorMax(*gameBar, {1.0f, gameBar->anchorMax.y}, kBarSeconds).SetUpdate(true).OnComplete([this, gameBar, p] {
    engine::TweenManager& later = engine::Runtime::Current().tweens();
    later.AnchorMax(*gameBar, {0.0f, gameBar->anchorMax.y}, kBarSeconds).SetUpdate(true).OnComplete([this, gameBar, p] {
      // Read when the effect is due, so a switch made during the fill still counts. It governs the
      // sound alone; particles and text animation play either way.
      if (userAccountAndPreferences->SoundEffectsToggled().Value().Toggled) {
        gameEventAudioSource->Stop();
        gameEventAudioSource->SetClip(settings->InGameSounds.LevelUp);
        gameEventAudioSource->Play();
      }
      currentLevelXPBarLeftParticleSystem->Play();
      currentLevelXPBarRightParticleSystem->Play();
      gameLevelingModeCurrentUserXPTextAnimator->SetTrigger("LevelUp");
      // Opened before the last move starts, so experience arriving from here on may steer the bars
      // again.
      barLocked = false;
      engine::Runtime::Current().tweens().AnchorMax(*gameBar, {p, gameBar->anchorMax.y}, kBarSeconds).SetUpdate(true);
    });
  });
}

void LevelingModeUIController::InitializeController() {
  Disposable.Add(rx::Observable<TimedModeToggled>(userAdditionalPreferences->TimedMode())
                     .Subscribe([this](const TimedModeToggled& timed) { ToggleLevelingMode(!timed.Toggled); }));
  // Printed at once, because a count would begin at the field's initial value, the smallest 32-bit
  // number.
  UpdateXpAnimationTowards(userAdditionalPreferences->UserXP().Value().XPAmount, true, true);
  // Passes no reset, as restarting on each frame would push the stop time ahead forever and the
  // count would never end.
  Disposable.Add(rx::EveryUpdate().Subscribe(
      [this](const auto&) { UpdateXpAnimationTowards(targetXpAnimationValue, false, false); }));
  Disposable.Add(rx::Observable<UserLevelInformation>(progression->UserCurrentLevelInformation)
                     .Subscribe([this](const UserLevelInformation& info) { OnLevel(info); }));
  // Without the delay, progress could be measured against the old level: experience 1010 in a
  // level from 0 to 999 gives 1110/1099, a bar past full. A frame later the new level is current,
  // or the lock is already set.
  Disposable.Add(
      rx::Observable<UserXP>(userAdditionalPreferences->UserXP()).DelayFrame(1).Subscribe([this](const UserXP& xp) {
        OnExperience(xp.XPAmount);
      }));
}

}  // namespace Velmora::Scripts::LevelingMode
