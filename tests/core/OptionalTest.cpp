/*
 * Checks how an optional value prints, when it refuses null, and which of the functions handed to
 * it are run. Values are built through the factory functions or the two-argument constructor and
 * read back as text, as a value or as a presence flag. Null failures go through one helper that
 * turns the exception into a string. Call counters and a log string show that a function not
 * needed is not called.
 */
#include "core/optional/Optional.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Common::ArgumentNullException;
using Common::Optional::EmptyOptional;
using Common::Optional::Optional;
using Common::Optional::Optionals;

namespace {

// Returns the parameter name carried by the null-argument error that f throws, or a marker text
// when f returns normally. A missing error therefore shows up as an unequal string.
std::string NullParam(const std::function<void()>& f) {
  try {
    f();
  } catch (const ArgumentNullException& e) {
    return e.ParamName();
  }
  return "<no error>";
}

}  // namespace

TEST(Optional, PrintsValueOrEmptyText) {
  EXPECT_EQ(Optionals::Empty<int>().ToString(), "Optional is Empty");
  EXPECT_EQ(Optionals::Of(7).ToString(), "7");
  EXPECT_EQ(Optionals::Of(std::string("abc")).ToString(), "abc");
  EXPECT_EQ(Optionals::Of(true).ToString(), "True");
  EXPECT_EQ(Optionals::Of(std::make_shared<int>(3)).ToString(), "3");
}

TEST(Optional, PrintsCharacterPointersAsTextAndNeverDereferencesANullPointer) {
  const char* name = "level one";
  char buffer[] = "abc";
  EXPECT_EQ(Optionals::Of(name).ToString(), "level one");
  // The cast passes a char pointer instead of the array, so the non-const pointer type is the one
  // printed.
  EXPECT_EQ(Optionals::Of(static_cast<char*>(buffer)).ToString(), "abc");
  EXPECT_EQ(Optionals::OfNullable(static_cast<const char*>(nullptr)).ToString(), "Optional is Empty");
  int seven = 7;
  EXPECT_EQ(Optionals::Of(&seven).ToString(), "7");  // other pointers print what they point to

  // The two-argument constructor cannot make a present null: it fails as Of does.
  EXPECT_EQ(NullParam([] { Optional<const char*>(nullptr, true); }), "val");
  EXPECT_EQ(NullParam([] { Optional<std::shared_ptr<int>>(nullptr, true); }), "val");
  EXPECT_EQ(Optional<const char*>(nullptr, false).ToString(), "Optional is Empty");

  // A present pointer emptied by a move is printed, not dereferenced.
  auto present = Optionals::Of(std::make_shared<int>(3));
  // The move empties the shared pointer inside the source but leaves its presence flag set, which
  // is why it prints "null" below and not the empty text.
  auto taken = std::move(present);
  EXPECT_EQ(taken.ToString(), "3");
  EXPECT_EQ(present.ToString(), "null");  // NOLINT(bugprone-use-after-move): what is checked
}

TEST(Optional, EmptyIsSharedAndHoldsTheDefault) {
  // Bound by reference because the next line compares addresses; a copy would have its own.
  const auto& a = Optionals::Empty<std::string>();
  EXPECT_EQ(&a, &EmptyOptional<std::string>::Instance);
  EXPECT_FALSE(a.HasValue());
  // Value on an empty optional yields the default of the type here and does not throw.
  EXPECT_EQ(a.Value(), "");
  EXPECT_EQ(Optionals::Empty<int>().GetValueOrDefault(), 0);
}

TEST(Optional, NullReferencesAndArgumentChecks) {
  std::shared_ptr<int> null;
  EXPECT_EQ(NullParam([&] { Optionals::Of(null); }), "val");
  EXPECT_EQ(NullParam([&] { Optionals::Of(static_cast<const char*>(nullptr)); }), "val");
  EXPECT_FALSE(Optionals::OfNullable(null).HasValue());
  EXPECT_TRUE(Optionals::OfNullable(std::make_shared<int>(1)).HasValue());

  // A missing supplier is reported even though a value is present.
  std::function<std::runtime_error()> missing;
  EXPECT_EQ(NullParam([&] { Optionals::Of(1).GetValueOrThrow(missing); }), "exceptionSupplier");
  EXPECT_EQ(NullParam([&] { Optionals::Of(1).GetValueOrThrow(nullptr); }), "exceptionSupplier");

  // A converter that yields null fails with the "val" error.
  EXPECT_EQ(NullParam([&] { Optionals::Of(1).Select([](int) { return std::shared_ptr<int>(); }); }), "val");
}

TEST(Optional, SuppliersRunOnlyWhenAbsent) {
  int calls = 0;
  // The counter is shared with orSupplier below, so the expected counts add up: 0, 1, 1, then 2.
  auto supplier = [&] {
    ++calls;
    return 42;
  };
  EXPECT_EQ(Optionals::Of(1).GetValueOrElseGet(supplier), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Optionals::Empty<int>().GetValueOrElseGet(supplier), 42);
  EXPECT_EQ(calls, 1);

  EXPECT_EQ(Optionals::Of(1).GetValueOrElse(5), 1);
  EXPECT_EQ(Optionals::Empty<int>().GetValueOrElse(5), 5);

  auto orSupplier = [&] {
    ++calls;
    return Optionals::Of(9);
  };
  EXPECT_EQ(Optionals::Of(1).Or(orSupplier).Value(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Optionals::Empty<int>().Or(orSupplier).Value(), 9);
  EXPECT_EQ(calls, 2);

  EXPECT_EQ(Optionals::Of(3).GetValueOrThrow([] { return std::runtime_error("boom"); }), 3);
  // The type the supplier returns is the type thrown: out_of_range arrives as such.
  EXPECT_THROW(Optionals::Empty<int>().GetValueOrThrow([] { return std::out_of_range("boom"); }), std::out_of_range);
}

TEST(Optional, SelectWhereAndMatchCallTheirFunctionOnlyWhenPresent) {
  int calls = 0;
  auto empty = Optionals::Empty<int>();
  // The function returns a double, so the result is an optional of another type than its int
  // source.
  auto mapped = empty.Select([&](int v) {
    ++calls;
    return v * 2.5;
  });
  EXPECT_FALSE(mapped.HasValue());
  EXPECT_FALSE(empty
                   .Where([&](int) {
                     ++calls;
                     return true;
                   })
                   .HasValue());
  EXPECT_FALSE(empty.Match([&](int) {
    ++calls;
    return true;
  }));
  EXPECT_EQ(calls, 0);

  auto four = Optionals::Of(4);
  EXPECT_DOUBLE_EQ(four.Select([](int v) { return v * 2.5; }).Value(), 10.0);
  EXPECT_TRUE(four.Where([](int v) { return v == 4; }).HasValue());
  EXPECT_FALSE(four.Where([](int v) { return v == 5; }).HasValue());
  EXPECT_TRUE(four.Match([](int v) { return v > 3; }));
  EXPECT_FALSE(four.Match([](int v) { return v > 4; }));
}

TEST(Optional, IfPresentOrElseCallsExactlyOne) {
  // The four calls append to one string in order. The third adds nothing, as IfPresent has no
  // branch for an empty optional.
  std::string log;
  Optionals::Of(2).IfPresentOrElse([&](int v) { log += "present" + std::to_string(v); }, [&] { log += "absent"; });
  Optionals::Empty<int>().IfPresentOrElse([&](int) { log += "present"; }, [&] { log += "|absent"; });
  Optionals::Empty<int>().IfPresent([&](int) { log += "never"; });
  Optionals::Of(3).IfPresent([&](int v) { log += "|" + std::to_string(v); });
  EXPECT_EQ(log, "present2|absent|3");
}
