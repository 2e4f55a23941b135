#pragma once

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace AdinCube {

// How one rewarded video ended: watched to the end, failed while showing, or closed early.
enum class AdinCubeRewardedResultType : int32_t { Completed = 0, Error = 1, Skipped = 2 };

// The outcome of one show request, tagged with the source that asked.
template <typename T>
struct AdinCubeRewardedResult {
  T SourceInfo{};
  AdinCubeRewardedResultType ResultType = AdinCubeRewardedResultType::Completed;
  friend bool operator==(const AdinCubeRewardedResult&, const AdinCubeRewardedResult&) = default;
};

}  // namespace AdinCube

template <>
struct Common::EnumTraits<AdinCube::AdinCubeRewardedResultType> {
  using E = AdinCube::AdinCubeRewardedResultType;
  static constexpr std::array<std::pair<E, std::string_view>, 3> names{
      {{E::Completed, "Completed"}, {E::Error, "Error"}, {E::Skipped, "Skipped"}}};
};
