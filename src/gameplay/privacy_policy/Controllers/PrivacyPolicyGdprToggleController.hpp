#pragma once
// The privacy page's consent toggle as the player sees it, following the stored consent (its
// value at once, then each change): "on" for Yes and Close, "off" for No, nothing for a consent
// never given. Each change starts five 0.2-s tweens on real time, in this order: the off text's
// alpha, the on text's alpha, the knob's position, the button's colour and the knob's colour.
// A change during a running animation starts new tweens without stopping the running ones.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Velmora::Scripts::PrivacyPolicy {

class PrivacyPolicyGdprToggleController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  static constexpr double TWEEN_DURATION = 0.2;
  static constexpr glm::vec2 KNOB_ON_POSITION{30.0f, 0.0f};
  static constexpr glm::vec2 KNOB_OFF_POSITION{-30.0f, 0.0f};
  static constexpr glm::vec4 BUTTON_ON_COLOR{0.21f, 0.55f, 1.0f, 1.0f};
  static constexpr glm::vec4 BUTTON_OFF_COLOR{0.07f, 0.15f, 0.3f, 1.0f};
  static constexpr glm::vec4 KNOB_ON_COLOR{0.48f, 0.79f, 1.0f, 1.0f};
  static constexpr glm::vec4 KNOB_OFF_COLOR{0.19f, 0.34f, 0.5f, 1.0f};

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void OnConsentChanged();

  engine::Text* toggleOffText = nullptr;
  engine::Text* toggleOnText = nullptr;
  engine::RectTransform* toggleKnobRoot = nullptr;
  engine::Image* toggleKnobImage = nullptr;
  engine::Image* toggleGdprButtonImage = nullptr;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
};

}  // namespace Velmora::Scripts::PrivacyPolicy
