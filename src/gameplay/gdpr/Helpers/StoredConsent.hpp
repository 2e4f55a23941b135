#pragma once
// The stored consent as the consent features read it. The account store hands on whatever
// number the settings hold; a number outside the four answers (an older or damaged store) reads
// here as None, "never answered", with a warning, so start-up asks again instead of failing and
// the privacy page's toggle and its view treat it as unanswered.

#include "screen_flow/consent/Models/GdprConsentType.hpp"

namespace Velmora::Scripts::Gdpr {

class StoredConsent {
 public:
  static ::Gdpr::ConsentType Read(const ::Gdpr::GdprConsentType& stored);
  static bool IsKnown(::Gdpr::ConsentType consent);
};

}  // namespace Velmora::Scripts::Gdpr
