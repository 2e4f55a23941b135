#pragma once
// The player's answer to the rate request: accepted (the store page opens) or refused. Both carry
// nothing; the account store keeps the answer and the games count at that moment.

namespace User {

struct RateApplicationAccepted {
  friend bool operator==(const RateApplicationAccepted&, const RateApplicationAccepted&) = default;
};

struct RateApplicationRefused {
  friend bool operator==(const RateApplicationRefused&, const RateApplicationRefused&) = default;
};

}  // namespace User
