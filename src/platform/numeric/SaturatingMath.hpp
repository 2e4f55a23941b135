#pragma once
// Arithmetic and conversions that never overflow: a result beyond its type's range becomes the
// nearest end of that range, so a counter or an amount stops at its largest or smallest value
// instead of wrapping, and neither signed overflow nor an out-of-range float-to-integer
// conversion (both undefined behaviour) is ever reached.
//
//   SaturatingAdd<int32_t>(INT32_MAX - 1, 5)    == INT32_MAX
//   SaturatingSubtract<int32_t>(0, INT32_MIN)   == INT32_MAX
//   SaturatingMultiply<int32_t>(-3, INT32_MAX)  == INT32_MIN
//   ClampTo<int32_t>(int64_t{1} << 40)          == INT32_MAX
//   ClampTo<int32_t>(-1e20)                     == INT32_MIN
//   ClampTo<int32_t>(-2.9f)                     == -2          (the fraction is cut off, as a cast does)
//   RoundTo<int32_t>(2.5f)                      == 3           (halves away from zero)
//   ClampTo<float>(1e300)                       == FLT_MAX
//   ClampTo<int32_t>(NAN)                       == 0           (NaN counts as 0)
//   RoundTo<int>(x, 1, 1000)                    within 1..1000 whatever x is
//
// The arithmetic takes and returns one type; a result that fits is exact. A conversion may be
// given bounds lo <= hi within the target type; its result then also stays within them.
//
// Platform code names these numeric::...; the game's code reaches them through
// core/utils/SaturatingMath.hpp as Common::Utils::....

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace numeric {

// The whole-number types (bool is not one: it has no arithmetic of its own).
template <typename T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool>;

// The types a conversion goes between: whole numbers and floating-point numbers.
template <typename T>
concept Number = WholeNumber<T> || std::floating_point<T>;

template <WholeNumber T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Only a positive addend can pass the largest value, only a negative one the smallest.
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <WholeNumber T>
constexpr T SaturatingSubtract(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <WholeNumber T>
constexpr T SaturatingMultiply(T a, T b) {
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  // An overflowing product has the sign the factors give it.
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// One more, or the largest value again.
template <WholeNumber T>
constexpr T SaturatingIncrement(T value) {
  return SaturatingAdd(value, T{1});
}

// `value` as a To: the same value when To holds it, else the nearest end of To's range; a
// floating-point value going to a whole number loses its fraction (towards zero), and NaN
// gives 0. The result is then kept within [lo, hi].
template <Number To, Number From>
constexpr To ClampTo(From value, To lo = std::numeric_limits<To>::lowest(), To hi = std::numeric_limits<To>::max()) {
  constexpr To kMax = std::numeric_limits<To>::max();
  constexpr To kLowest = std::numeric_limits<To>::lowest();
  To converted{};
  if constexpr (std::floating_point<From>) {
    if (value != value) {  // NaN
      converted = To{0};
    } else if constexpr (std::floating_point<To> &&
                         std::numeric_limits<To>::max_exponent >= std::numeric_limits<From>::max_exponent) {
      converted = static_cast<To>(value);  // To holds every From; an infinity is clamped below
    } else if (!(value < static_cast<From>(kMax))) {
      // kMax as a From is kMax itself or the power of two just above it, never below it.
      converted = kMax;
    } else if (!(value > static_cast<From>(kLowest))) {
      // kLowest is 0, minus a power of two or the lowest float: exact as a From.
      converted = kLowest;
    } else {
      converted = static_cast<To>(value);
    }
  } else if constexpr (std::floating_point<To>) {
    converted = static_cast<To>(value);  // every whole number of up to 64 bits is within a float's range
  } else if (std::cmp_less(value, kLowest)) {
    converted = kLowest;
  } else if (std::cmp_greater(value, kMax)) {
    converted = kMax;
  } else {
    converted = static_cast<To>(value);
  }
  return std::clamp(converted, lo, hi);
}

// The whole number nearest to `value` (halves away from zero), converted as ClampTo does: the
// nearest end of To's range beyond it, 0 for NaN, and kept within [lo, hi].
template <WholeNumber To, std::floating_point From>
To RoundTo(From value, To lo = std::numeric_limits<To>::lowest(), To hi = std::numeric_limits<To>::max()) {
  return ClampTo<To>(std::round(value), lo, hi);
}

}  // namespace numeric
