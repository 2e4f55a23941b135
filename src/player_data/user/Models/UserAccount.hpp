#pragma once
// The player's account: the identifier generated on the first start and kept from then on.

#include <string>

namespace User {

struct UserAccount {
  std::string UserId;

  friend bool operator==(const UserAccount&, const UserAccount&) = default;
};

}  // namespace User
