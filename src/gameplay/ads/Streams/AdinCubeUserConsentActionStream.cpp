/*
 * Turns the stored consent answer into the ad service's accept or decline action. Each signal on
 * gdprInitializedInfoStream opens a subscription to the stored consent, whose values are filtered
 * and then mapped. Filter and mapping both call ToConsentAction, so they cannot disagree on which
 * values are answers.
 */
#include "gameplay/ads/Streams/AdinCubeUserConsentActionStream.hpp"

#include "core/text/EnumTraits.hpp"
#include "platform/log/Log.hpp"

namespace Velmora::Scripts::Ad {

using AdinCube::AdinCubeConsentAction;

void AdinCubeUserConsentActionStream::Inject(di::Injector& in) {
  in(userAccountAndPreferencesController);
  in(gdprInitializedInfoStream);
}

std::optional<AdinCubeConsentAction> AdinCubeUserConsentActionStream::ToConsentAction(::Gdpr::ConsentType consent) {
  switch (consent) {
    case ::Gdpr::ConsentType::No:
      return AdinCubeConsentAction::Decline;
    case ::Gdpr::ConsentType::Yes:
    case ::Gdpr::ConsentType::Close:
      return AdinCubeConsentAction::Accept;
    case ::Gdpr::ConsentType::None:
      break;
  }
  // Reached by None and also by a number outside the enumeration, which matches no case.
  return std::nullopt;
}

rx::Observable<AdinCubeConsentAction> AdinCubeUserConsentActionStream::Describe() {
  using Stored = ::Gdpr::GdprConsentType;
  return rx::Observable<::Gdpr::GdprInitializedInfo>(*gdprInitializedInfoStream)
      .Select([this](const ::Gdpr::GdprInitializedInfo&) {
        // Switch drops the subscription of the previous signal, so a repeated signal does not
        // deliver each consent change twice.
        return rx::Observable<Stored>(userAccountAndPreferencesController->GdprConsentType());
      })
      .Switch()
      .Where([](const Stored& stored) {
        // Lets through only values that have an action, which keeps the dereference in the last
        // Select valid.
        if (ToConsentAction(stored.ConsentType)) return true;
        logging::Error("Trying to Convert an unhandled ConsentType Value : {}; no consent action is given",
                       Common::EnumName(stored.ConsentType));
        return false;
      })
      .Select([](const Stored& stored) { return *ToConsentAction(stored.ConsentType); });
}

}  // namespace Velmora::Scripts::Ad
