#pragma once
// The stored consent as a value of the account store.

#include "screen_flow/consent/Models/ConsentType.hpp"

namespace Gdpr {

struct GdprConsentType {
  GdprConsentType() = default;
  explicit GdprConsentType(::Gdpr::ConsentType consentType) : ConsentType(consentType) {}

  ::Gdpr::ConsentType ConsentType = ::Gdpr::ConsentType::None;

  friend bool operator==(const GdprConsentType&, const GdprConsentType&) = default;
};

}  // namespace Gdpr
