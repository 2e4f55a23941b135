#pragma once
// What the other mobile platform's game centre hands over for a server to check a sign-in. This
// build never fills it, so the record stays empty.

#include <string>

namespace Social {

struct AppleAuthenticationData {
  std::string PublicKeyUrl;
  std::string Signature;
  std::string Salt;
  std::string Timestamp;
  std::string PlayerId;
  std::string BundleId;
  friend bool operator==(const AppleAuthenticationData&, const AppleAuthenticationData&) = default;
};

}  // namespace Social
