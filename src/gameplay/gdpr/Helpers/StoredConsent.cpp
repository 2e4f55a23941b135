/*
 * Sorts stored numbers into answers and non-answers with one range check, which Read extends with
 * a fallback.
 */
#include "gameplay/gdpr/Helpers/StoredConsent.hpp"

#include "platform/log/Log.hpp"

namespace Velmora::Scripts::Gdpr {

bool StoredConsent::IsKnown(::Gdpr::ConsentType consent) {
  const auto number = static_cast<int32_t>(consent);
  // Relies on None being the lowest answer and Close the highest, so an answer numbered above
  // Close would read as None.
  return number >= static_cast<int32_t>(::Gdpr::ConsentType::None) &&
         number <= static_cast<int32_t>(::Gdpr::ConsentType::Close);
}

::Gdpr::ConsentType StoredConsent::Read(const ::Gdpr::GdprConsentType& stored) {
  if (IsKnown(stored.ConsentType)) return stored.ConsentType;
  logging::Warning("Gdpr Consent Type is not initialized correctly : {}; read as None",
                   Common::EnumName(stored.ConsentType));
  return ::Gdpr::ConsentType::None;
}

}  // namespace Velmora::Scripts::Gdpr
