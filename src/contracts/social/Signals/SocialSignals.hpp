#pragma once
// The sign-in step of start-up: the request to sign the player in to the game services, and the
// answer with the attempt's result (start-up goes on either way).

namespace Social {

struct WantToInitializeSocialInfo {
  friend bool operator==(const WantToInitializeSocialInfo&, const WantToInitializeSocialInfo&) = default;
};

struct SocialInitializedInfo {
  bool Authenticated = false;
  friend bool operator==(const SocialInitializedInfo&, const SocialInitializedInfo&) = default;
};

}  // namespace Social
