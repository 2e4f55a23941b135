#pragma once
// Whole-number arithmetic that saturates instead of overflowing: a result beyond the type's range
// becomes the nearest end of that range, so a counter or an amount stops at its largest or
// smallest value instead of wrapping, and signed overflow (undefined behaviour) is never reached.
//
//   SaturatingAdd<int32_t>(INT32_MAX - 1, 5)  == INT32_MAX
//   SaturatingSubtract<int32_t>(0, INT32_MIN) == INT32_MAX
//   SaturatingMultiply<int32_t>(-3, INT32_MAX) == INT32_MIN
//
// Every function takes and returns one type; a result that fits is exact.

#include <concepts>
#include <limits>

namespace Common::Utils {

// The whole-number types (bool is not one: it has no arithmetic of its own).
template <typename T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool>;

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

}  // namespace Common::Utils
