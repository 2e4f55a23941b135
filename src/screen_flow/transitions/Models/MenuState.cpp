/*
 * Builds one-line texts for menu states and intents from their enumerators' names.
 */
#include "screen_flow/transitions/Models/MenuState.hpp"

#include "core/text/ToText.hpp"

namespace Transitions {

std::string MenuState::ToString() const {
  return "From " + Common::EnumName(Previous) + " To " + Common::EnumName(Current) + ", state " +
         Common::EnumName(TransitionState) + ", interstitial " + Common::ToText(TryToShowInterstitial);
}

std::string ChangeMenuIntent::ToString() const {
  // ShowInterstitial is left out, so intents differing only in it read the same.
  return "Intent : " + Common::EnumName(IntentType) + ", TargetMenu : " + Common::EnumName(State);
}

}  // namespace Transitions
