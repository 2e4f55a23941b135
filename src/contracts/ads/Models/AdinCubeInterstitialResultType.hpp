#pragma once

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace AdinCube {

// How one interstitial ended: closed after it was shown, or failed.
enum class AdinCubeInterstitialResultType : int32_t { Completed = 0, Error = 1 };

}  // namespace AdinCube

template <>
struct Common::EnumTraits<AdinCube::AdinCubeInterstitialResultType> {
  using E = AdinCube::AdinCubeInterstitialResultType;
  static constexpr std::array<std::pair<E, std::string_view>, 2> names{
      {{E::Completed, "Completed"}, {E::Error, "Error"}}};
};
