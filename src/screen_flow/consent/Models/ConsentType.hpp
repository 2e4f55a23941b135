#pragma once
// The player's answer to the consent question. Stored as its number, so a value read back from
// an older or damaged store may lie outside the four names; it is then printed as its number.

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Gdpr {

enum class ConsentType : int32_t {
  None = 0,  // never answered
  No = 1,
  Yes = 2,
  Close = 3,  // the consent popup was dismissed
};

}  // namespace Gdpr

template <>
struct Common::EnumTraits<Gdpr::ConsentType> {
  static constexpr std::array<std::pair<Gdpr::ConsentType, std::string_view>, 4> names{{
      {Gdpr::ConsentType::None, "None"},
      {Gdpr::ConsentType::No, "No"},
      {Gdpr::ConsentType::Yes, "Yes"},
      {Gdpr::ConsentType::Close, "Close"},
  }};
};
