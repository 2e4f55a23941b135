/*
 * Implements the recording half of the ad service: each command updates the state a test can read
 * and appends its name to one shared call list. Readiness and network queries are logged too, then
 * answered from values the test has set. No command here raises an ad event.
 */
#include "support/FakeAdMediation.hpp"

#include <algorithm>
#include <stdexcept>

namespace testing_support {

// Matches whole entries, so "SetAppKey" does not count an entry such as "SetAppKey(Android)".
int FakeAdMediation::Count(std::string_view name) const {
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), name));
}

bool FakeAdMediation::AppKeyEquals(sdk::AdPlatform platform, std::string_view key) const {
  const auto index = static_cast<std::size_t>(platform);
  // The array has two slots; a platform outside them compares as false here, whereas SetAppKey
  // throws for it.
  return index < appKeys_.size() && appKeys_[index] == key;
}

void FakeAdMediation::SetAppKey(sdk::AdPlatform platform, std::string_view key) {
  const auto index = static_cast<std::size_t>(platform);
  if (index >= appKeys_.size()) throw std::invalid_argument("not an ad platform");
  appKeys_[index] = std::string(key);
  Record("SetAppKey(" + std::string(sdk::AdPlatformName(platform)) + ")");
}

void FakeAdMediation::SetConsentAccepted() {
  consent_ = sdk::AdConsentState::Accepted;
  Record("SetConsentAccepted");
}

void FakeAdMediation::SetConsentDeclined() {
  consent_ = sdk::AdConsentState::Declined;
  Record("SetConsentDeclined");
}

void FakeAdMediation::AskConsent() {
  consent_ = sdk::AdConsentState::Asked;
  Record("AskConsent");
}

bool FakeAdMediation::IsInterstitialReady() const {
  // Logging from a const query works because calls_ is mutable.
  Record("IsInterstitialReady");
  return interstitialReady_;
}

std::string FakeAdMediation::InterstitialLastNetwork() const {
  Record("InterstitialLastNetwork");
  return interstitialNetwork_;
}

void FakeAdMediation::ShowBanner(sdk::BannerSize, sdk::BannerPosition) {
  bannerUp_ = true;
  Record("ShowBanner");
}

void FakeAdMediation::HideBanner() {
  bannerUp_ = false;
  Record("HideBanner");
}

std::string FakeAdMediation::BannerNetwork() const {
  Record("BannerNetwork");
  return bannerNetwork_;
}

bool FakeAdMediation::IsRewardedReady() const {
  Record("IsRewardedReady");
  return rewardedReady_;
}

std::string FakeAdMediation::RewardedLastNetwork() const {
  Record("RewardedLastNetwork");
  return rewardedNetwork_;
}

void FakeAdMediation::NativeLog(std::string_view text) {
  // The text goes to its own list; the call list gets the bare name, so Count("NativeLog") works
  // whatever was logged.
  nativeLogs_.emplace_back(text);
  Record("NativeLog");
}

void FakeAdMediation::NativeToast(std::string_view text) {
  toasts_.emplace_back(text);
  Record("NativeToast");
}

}  // namespace testing_support
