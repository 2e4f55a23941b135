#pragma once
// At each end of a game the end-game menu's retry button ("EndGameMenu/RetryButtonText") names
// the mode that was played: Normal (timed switch off), Expert (timed and hoover on) or Hardcore
// (timed on, hoover off), in the current language ("RETRY" when the text is missing).

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"

namespace engine {
class Text;
}
namespace Localization {
class ILocalizationManager;
}
namespace Transitions {
class IEndGameTriggerStream;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::Game {

class EndGameRetryButtonTextController final : public Common::Injection::AbstractController {
 public:
  static constexpr const char* kRetryButtonTextId = "EndGameMenu/RetryButtonText";
  static constexpr const char* kLevelingKey = "EndGame_RetryButtonText_Leveling";
  static constexpr const char* kExpertKey = "EndGame_RetryButtonText_Expert";
  static constexpr const char* kHardcoreKey = "EndGame_RetryButtonText_Hardcore";
  static constexpr const char* kFallback = "RETRY";

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  engine::Text* retryButtonText_ = nullptr;
  Transitions::IEndGameTriggerStream* endGameTriggerStream_ = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* gameModes_ = nullptr;
  Localization::ILocalizationManager* localizationManager_ = nullptr;
};

}  // namespace Velmora::Scripts::Game
