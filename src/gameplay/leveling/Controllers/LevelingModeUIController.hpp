#pragma once
// Shows the player's experience in the Normal mode: the in-game and end-game headers with the
// current and next level numbers, the experience counting up to its new value over a second of
// real time, and the experience bars. When the level changes, the in-game bar fills up, empties,
// and the level-up effect plays (sound, particles, the experience text's "LevelUp" animation)
// before the bar settles on the new level's progress. The bars move on real time too, so they
// also move while the game's time stands still.

#include "core/injection/AbstractController.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/Injector.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

#include <cstdint>
#include <limits>
#include <string>

namespace Velmora::Scripts::LevelingMode {

class LevelingModeUIController final : public Common::Injection::AbstractController {
 public:
  static constexpr float XpTextAnimationTime = 1.0f;  // real seconds
  static constexpr double kBarSeconds = 0.3;

  void Inject(di::Injector& in);

  // Shows (Normal mode) or hides the levelling headers and the end-game experience bar.
  void ToggleLevelingMode(bool on);
  // Moves the printed experience toward `target`: at once when `instant`, else over
  // XpTextAnimationTime from where it is; `resetStartAndStop` starts a new animation.
  void UpdateXpAnimationTowards(int32_t target, bool instant, bool resetStartAndStop);

  std::string GetNumberCurrentScoreStringFormat(double value);
  std::string GetNumberSummaryScoreStringFormat(double value);

  int32_t CurrentlyPrintedXp() const { return currentlyPrintedXp; }
  bool BarLocked() const { return barLocked; }

 protected:
  void InitializeController() override;

 private:
  void OnLevel(const UserLevelInformation& info);
  void OnExperience(int32_t xp);
  // (xp - start + 100) / (end - start + 100) of `level`: how far the bar is filled.
  static float Progress(int32_t xp, const UserLevelInformation& level);
  static std::string EndLabel(const UserLevelInformation& level);
  double Now() const;

  engine::GameObject* gameLevelingModeHeaderRoot = nullptr;
  engine::GameObject* endGameLevelingModeHeaderRoot = nullptr;
  engine::GameObject* gameLevelingModeCurrentLevelXPBar = nullptr;
  engine::GameObject* endGameLevelingModeCurrentLevelXPBar = nullptr;
  engine::RectTransform* gameLevelingModeCurrentLevelXPBarForeground = nullptr;
  engine::RectTransform* endGameLevelingModeCurrentLevelXPBarForeground = nullptr;
  engine::Text* gameLevelingModeCurrentLevelXPBarLevelStartText = nullptr;
  engine::Text* gameLevelingModeCurrentLevelXPBarLevelEndText = nullptr;
  engine::GameObject* gameLevelingModeCurrentLevelXPBarLevelStartBackground = nullptr;
  engine::GameObject* gameLevelingModeCurrentLevelXPBarLevelEndBackground = nullptr;
  engine::Text* endGameLevelingModeCurrentLevelXPBarLevelStartText = nullptr;
  engine::Text* endGameLevelingModeCurrentLevelXPBarLevelEndText = nullptr;
  engine::Text* gameLevelingModeCurrentUserXPText = nullptr;
  engine::Animator* gameLevelingModeCurrentUserXPTextAnimator = nullptr;
  engine::Text* endGameLevelingModeCurrentUserXPText = nullptr;
  engine::ParticleSystem* currentLevelXPBarLeftParticleSystem = nullptr;
  engine::ParticleSystem* currentLevelXPBarRightParticleSystem = nullptr;
  engine::AudioSource* gameEventAudioSource = nullptr;

  ::User::IUserAccountAndPreferencesController* userAccountAndPreferences = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferences = nullptr;
  const Game::GameSpecificSettings* settings = nullptr;
  ProgressionController* progression = nullptr;
  Localization::ILocalizationManager* localizationManager = nullptr;

  bool isFirst = true;
  bool barLocked = false;
  int32_t startXpAnimationValue = std::numeric_limits<int32_t>::min();
  int32_t currentlyPrintedXp = std::numeric_limits<int32_t>::min();
  int32_t targetXpAnimationValue = std::numeric_limits<int32_t>::min();
  double startXpAnimationTime = 0.0;
  double stopXpAnimationTime = 0.0;
};

}  // namespace Velmora::Scripts::LevelingMode
