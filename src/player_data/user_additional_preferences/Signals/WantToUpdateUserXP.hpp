#pragma once
// A request to change the player's experience points: set them, add to them, subtract from
// them or multiply them by Amount. The store saturates the result to the 32-bit range.

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Velmora::Scripts::UserAdditionalPreferences {

struct WantToUpdateUserXP {
  enum class UserXpUpdateMode : int32_t { Reset = 1, Increment = 2, Decrement = 4, Multiply = 8 };

  WantToUpdateUserXP() = default;
  WantToUpdateUserXP(UserXpUpdateMode mode, int32_t amount) : Amount(amount), UpdateMode(mode) {}

  int32_t Amount = 0;
  UserXpUpdateMode UpdateMode = UserXpUpdateMode::Reset;

  friend bool operator==(const WantToUpdateUserXP&, const WantToUpdateUserXP&) = default;
};

}  // namespace Velmora::Scripts::UserAdditionalPreferences

template <>
struct Common::EnumTraits<Velmora::Scripts::UserAdditionalPreferences::WantToUpdateUserXP::UserXpUpdateMode> {
  using E = Velmora::Scripts::UserAdditionalPreferences::WantToUpdateUserXP::UserXpUpdateMode;
  static constexpr std::array<std::pair<E, std::string_view>, 4> names{{
      {E::Reset, "Reset"},
      {E::Increment, "Increment"},
      {E::Decrement, "Decrement"},
      {E::Multiply, "Multiply"},
  }};
};
