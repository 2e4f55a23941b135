/*
 * Numbers the popups and pairs each number with its spelling. The enum and the name table are two
 * separate lists with nothing that checks one against the other, so a popup added, renamed or
 * removed has to be changed in both.
 */
#pragma once
// The game's popups, the custom info of the popup machine's state. Bit values compared for
// equality, never masked; 0 is no popup (none shown yet).

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Velmora::Scripts::Popups {

// Values run through the powers of two from 2 to 2097152 (2 to the power 21), so the next free one
// is 4194304. Neither 0 nor 1 has an enumerator; a PopupType holding 0 is still a valid value
// because the underlying type is fixed.
enum class PopupType : int32_t {
  InGameRewardedSecondChance = 2,
  ApplicationQuit = 4,
  GDPR = 8,
  PrivacyPolicy = 16,
  LevelUp = 32,
  RewardedVideoUnavailable = 64,
  RateApplicationAfterEndGameRetry = 128,
  RateApplicationAfterEndGameSplash = 256,
  RateApplicationAfterEndGameNext = 512,
  TutorialNormal1 = 1024,
  TutorialNormal2 = 2048,
  TutorialNormal3 = 4096,
  TutorialNormal4 = 8192,
  TutorialNormal5 = 16384,
  TutorialNormal6 = 32768,
  TutorialExpert1 = 65536,
  TutorialExpert2 = 131072,
  TutorialHardCore1 = 262144,
  TutorialHardCore2 = 524288,
  TutorialHardCore3 = 1048576,
  SocialLoginError = 2097152,
};

}  // namespace Velmora::Scripts::Popups

// Stands outside the popup namespace because a template can be specialised only from a namespace
// that encloses it.
template <>
struct Common::EnumTraits<Velmora::Scripts::Popups::PopupType> {
  using E = Velmora::Scripts::Popups::PopupType;
  // The size is written by hand: a 22nd pair without raising it fails to compile, while raising it
  // without a pair leaves a last entry of value 0 with an empty name.
  static constexpr std::array<std::pair<E, std::string_view>, 21> names{{
      {E::InGameRewardedSecondChance, "InGameRewardedSecondChance"},
      {E::ApplicationQuit, "ApplicationQuit"},
      {E::GDPR, "GDPR"},
      {E::PrivacyPolicy, "PrivacyPolicy"},
      {E::LevelUp, "LevelUp"},
      {E::RewardedVideoUnavailable, "RewardedVideoUnavailable"},
      {E::RateApplicationAfterEndGameRetry, "RateApplicationAfterEndGameRetry"},
      {E::RateApplicationAfterEndGameSplash, "RateApplicationAfterEndGameSplash"},
      {E::RateApplicationAfterEndGameNext, "RateApplicationAfterEndGameNext"},
      {E::TutorialNormal1, "TutorialNormal1"},
      {E::TutorialNormal2, "TutorialNormal2"},
      {E::TutorialNormal3, "TutorialNormal3"},
      {E::TutorialNormal4, "TutorialNormal4"},
      {E::TutorialNormal5, "TutorialNormal5"},
      {E::TutorialNormal6, "TutorialNormal6"},
      {E::TutorialExpert1, "TutorialExpert1"},
      {E::TutorialExpert2, "TutorialExpert2"},
      {E::TutorialHardCore1, "TutorialHardCore1"},
      {E::TutorialHardCore2, "TutorialHardCore2"},
      {E::TutorialHardCore3, "TutorialHardCore3"},
      {E::SocialLoginError, "SocialLoginError"},
  }};
};
