#pragma once
// Saturating whole-number arithmetic and clamping conversions for the game's code (counters,
// experience, score conversions, differences of stored counts): the platform's own helpers,
// named in Common::Utils. What each one gives is said, with examples, in
// platform/numeric/SaturatingMath.hpp.

#include "platform/numeric/SaturatingMath.hpp"

namespace Common::Utils {

using numeric::ClampTo;
using numeric::Number;
using numeric::RoundTo;
using numeric::SaturatingAdd;
using numeric::SaturatingIncrement;
using numeric::SaturatingMultiply;
using numeric::SaturatingSubtract;
using numeric::WholeNumber;

}  // namespace Common::Utils
