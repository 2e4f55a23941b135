#pragma once
// Asks the popup layer to open the consent popup. Carries nothing; only current subscribers see
// it.

namespace Velmora::Scripts::Gdpr {

struct WantToShowGdprPopup {
  friend bool operator==(const WantToShowGdprPopup&, const WantToShowGdprPopup&) = default;
};

}  // namespace Velmora::Scripts::Gdpr
