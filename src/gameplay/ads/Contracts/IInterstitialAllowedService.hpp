#pragma once
// The interstitial gate: whether a menu change may carry an interstitial. Every menu request
// that may carry one asks CanShowInterstitialWithConfigKey with the remote key of its path when
// it fires; the answer only sets the request's flag, it shows or reserves nothing.

#include <string_view>

namespace Velmora::Scripts::Ad {

class IInterstitialAllowedService {
 public:
  virtual ~IInterstitialAllowedService() = default;
  // Counts one question, then applies the spacing and minimum-level rules.
  virtual bool CanShowInterstitial() = 0;
  // False, without counting a question, when the remote bool `key` is not true; otherwise
  // CanShowInterstitial().
  virtual bool CanShowInterstitialWithConfigKey(std::string_view key) = 0;
};

}  // namespace Velmora::Scripts::Ad
