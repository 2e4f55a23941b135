/*
 * Checks that saturating arithmetic returns the exact result when it fits the type and the nearest
 * end of the range when it does not. A table of 32-bit signed cases goes through one dispatcher to
 * addition, subtraction and multiplication, and separate tests cover the increment, other widths,
 * unsigned types and use at compile time. The cases gather around the limits, where an operation
 * carried out in the type itself would overflow or wrap.
 */
#include "core/utils/SaturatingMath.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

using namespace Common::Utils;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

enum class Operation { Add, Subtract, Multiply };

struct Int32Case {
  const char* name;
  Operation operation;
  int32_t a;
  int32_t b;
  int32_t expected;
  // GoogleTest finds this friend through the argument's type and prints the case's name in place
  // of its raw bytes.
  friend void PrintTo(const Int32Case& c, std::ostream* os) { *os << c.name; }
};

int32_t Apply(Operation operation, int32_t a, int32_t b) {
  switch (operation) {
    case Operation::Add:
      return SaturatingAdd(a, b);
    case Operation::Subtract:
      return SaturatingSubtract(a, b);
    case Operation::Multiply:
      return SaturatingMultiply(a, b);
  }
  // Reached only by a value outside the enumeration, since each enumerator returns from the
  // switch.
  return 0;
}

class SaturatingInt32 : public ::testing::TestWithParam<Int32Case> {};

TEST_P(SaturatingInt32, GivesTheExactResultOrTheNearestEndOfTheRange) {
  const Int32Case& c = GetParam();
  EXPECT_EQ(Apply(c.operation, c.a, c.b), c.expected);
}

// Cases sit on both sides of a limit: kMax - 647 plus 647 is exactly kMax, while plus 1000 is 353
// too far and clamps. A check of the sign alone would miss some products: 3 * kMax is 6442450941,
// which wraps to the positive 2147483645, and 100000 squared wraps to 1410065408. The final lambda
// turns each name into part of the test's name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaturatingInt32,
    ::testing::Values(Int32Case{"AddInRange", Operation::Add, 100, -130, -30},
                      Int32Case{"AddToExactlyTheLargest", Operation::Add, kMax - 647, 647, kMax},
                      Int32Case{"AddPastTheLargest", Operation::Add, kMax - 647, 1000, kMax},
                      Int32Case{"AddPastTheSmallest", Operation::Add, kMin + 2, -5, kMin},
                      Int32Case{"AddTheSmallestToMinusOne", Operation::Add, -1, kMin, kMin},
                      Int32Case{"AddTheExtremes", Operation::Add, kMax, kMin, -1},
                      Int32Case{"SubtractInRange", Operation::Subtract, 100, 30, 70},
                      Int32Case{"SubtractPastTheSmallest", Operation::Subtract, kMin + 8, 10, kMin},
                      Int32Case{"SubtractNegativePastTheLargest", Operation::Subtract, kMax - 7, -10, kMax},
                      Int32Case{"SubtractTheSmallestFromZero", Operation::Subtract, 0, kMin, kMax},
                      Int32Case{"SubtractTheSmallestFromMinusOne", Operation::Subtract, -1, kMin, kMax},
                      Int32Case{"SubtractTheLargestFromTheSmallest", Operation::Subtract, kMin, kMax, kMin},
                      Int32Case{"MultiplyInRange", Operation::Multiply, -3, -4, 12},
                      Int32Case{"MultiplyToExactlyTheSmallest", Operation::Multiply, -(1 << 30), 2, kMin},
                      Int32Case{"MultiplyPastTheLargest", Operation::Multiply, 1 << 30, 2, kMax},
                      Int32Case{"MultiplyPastTheSmallest", Operation::Multiply, -(1 << 30) - 1, 2, kMin},
                      // Products whose wrapped value lands on the side the signs predict.
                      Int32Case{"MultiplyThreeByTheLargest", Operation::Multiply, 3, kMax, kMax},
                      Int32Case{"MultiplyMinusThreeByTheLargest", Operation::Multiply, -3, kMax, kMin},
                      Int32Case{"MultiplyAHundredThousandByItself", Operation::Multiply, 100000, 100000, kMax},
                      Int32Case{"MultiplyTheSmallestByMinusOne", Operation::Multiply, kMin, -1, kMax},
                      Int32Case{"MultiplyTheSmallestByItself", Operation::Multiply, kMin, kMin, kMax},
                      Int32Case{"MultiplyTwoByTheSmallest", Operation::Multiply, 2, kMin, kMin},
                      Int32Case{"MultiplyTheLargestByZero", Operation::Multiply, kMax, 0, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SaturatingIncrement, AddsOneUpToTheLargestValueOfItsType) {
  EXPECT_EQ(SaturatingIncrement<int32_t>(-1), 0);
  EXPECT_EQ(SaturatingIncrement<int32_t>(kMax - 1), kMax);
  EXPECT_EQ(SaturatingIncrement<int32_t>(kMax), kMax);
  // The sum 255 + 1 is 256 in int and would become 0 when narrowed back to eight bits.
  EXPECT_EQ(SaturatingIncrement<uint8_t>(255), 255);
  // The limit belongs to the template type, so a 64-bit value passes the 32-bit maximum
  // unhindered.
  EXPECT_EQ(SaturatingIncrement<int64_t>(int64_t{kMax}), int64_t{kMax} + 1);
}

TEST(SaturatingMath, WorksInTheTypeItIsGiven) {
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(SaturatingSubtract<int64_t>(kMin64 + 1, 5), kMin64);
  // The exact answer is 2 to the power 63, one more than the type can hold.
  EXPECT_EQ(SaturatingSubtract<int64_t>(0, kMin64), kMax64);
  EXPECT_EQ(SaturatingAdd<int64_t>(kMax, kMax), int64_t{2} * kMax);
  // Unsigned: below zero is zero, past the largest is the largest.
  EXPECT_EQ(SaturatingSubtract<uint32_t>(3, 5), 0u);
  // The sum 4400000000 exceeds 4294967295 and would wrap to 105032704.
  EXPECT_EQ(SaturatingAdd<uint32_t>(4000000000u, 400000000u), std::numeric_limits<uint32_t>::max());
  // 90000 exceeds 65535 and would wrap to 24464.
  EXPECT_EQ(SaturatingMultiply<uint16_t>(300, 300), std::numeric_limits<uint16_t>::max());
  // Signed overflow is not allowed in a constant expression, so this compiles only if the function
  // reaches kMax without overflowing on the way.
  static_assert(SaturatingMultiply<int32_t>(kMin, -1) == kMax, "usable in constant expressions");
}

}  // namespace
