/*
 * Checks the lookup and search helpers for maps, lists and sequences, and a map that keeps
 * insertion order. Across the helpers, something that is merely absent gives a default, an empty
 * optional, -1 or an empty list, while a null element or a bad argument throws. The tests share no
 * state, and each builds its own small containers.
 */
#include "core/collections/Collections.hpp"
#include "core/collections/OrderedMap.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Common::Collections;

TEST(Collections, DictionaryLookups) {
  std::map<std::string, int> counts{{"a", 3}};
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(counts, "a"), 3);
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(counts, "b"), 0);
  EXPECT_EQ(IDictionaryExtension::GetOptionalValue(counts, "a").Value(), 3);
  EXPECT_FALSE(IDictionaryExtension::GetOptionalValue(counts, "b").HasValue());

  // Key 1 is present but holds null, key 2 is absent. The default lookup answers null for the
  // absent key, while the optional lookup throws on the stored null instead of passing it off as a
  // missing entry.
  std::map<int, std::shared_ptr<int>> refs{{1, nullptr}};
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(refs, 2), nullptr);
  EXPECT_THROW(IDictionaryExtension::GetOptionalValue(refs, 1), Common::ArgumentNullException);
}

TEST(Collections, ListOptionalItem) {
  std::vector<int> items{10, 20, 30};
  EXPECT_EQ(IListExtension::GetOptionalItem(items, 0).Value(), 10);
  EXPECT_EQ(IListExtension::GetOptionalItem(items, 2).Value(), 30);
  // An index equal to the size is past the end and gives an empty optional; a negative index is an
  // error and throws.
  EXPECT_FALSE(IListExtension::GetOptionalItem(items, 3).HasValue());
  EXPECT_THROW(IListExtension::GetOptionalItem(items, -1), Common::ArgumentOutOfRangeException);
  std::vector<std::shared_ptr<int>> nulls{nullptr};
  EXPECT_THROW(IListExtension::GetOptionalItem(nulls, 0), Common::ArgumentNullException);
}

TEST(Collections, FindIndexAndFindAllIndex) {
  struct Case {
    std::vector<std::string> items;
    int32_t first;
    std::vector<int32_t> all;
  };
  // Each row holds the items, the first index of "a" and all its indexes. For a, b, a that is 0
  // and then 0 and 2; without a match it is -1 and an empty list, as for an empty input.
  const std::vector<Case> cases{
      {{}, -1, {}},
      {{"a", "b", "a"}, 0, {0, 2}},
      {{"b", "c"}, -1, {}},
      {{"b", "a"}, 1, {1}},
  };
  auto isA = [](const std::string& s) { return s == "a"; };
  for (const auto& c : cases) {
    EXPECT_EQ(IEnumerableExtensions::FindIndex(c.items, isA), c.first);
    EXPECT_EQ(IEnumerableExtensions::FindAllIndex(c.items, isA), c.all);
  }
}

TEST(Collections, FindIndexArgumentChecksNameTheArgument) {
  const std::vector<int>* missing = nullptr;
  std::function<bool(int)> noPredicate;
  std::vector<int> items{1};
  auto param = [](auto f) {
    try {
      f();
    } catch (const Common::ArgumentNullException& e) {
      return e.ParamName();
    }
    return std::string("<none>");
  };
  // The missing sequence is reported first.
  EXPECT_EQ(param([&] { IEnumerableExtensions::FindIndex(missing, noPredicate); }), "source");
  // An empty std::function counts as a missing predicate and is reported by name, not left to
  // throw std::bad_function_call.
  EXPECT_EQ(param([&] { IEnumerableExtensions::FindIndex(items, noPredicate); }), "predicate");
  EXPECT_EQ(param([&] { IEnumerableExtensions::FindAllIndex(missing, [](int) { return true; }); }), "source");
  EXPECT_EQ(param([&] { IEnumerableExtensions::FindAllIndex(items, noPredicate); }), "predicate");
}

TEST(Collections, PredicateErrorsPropagate) {
  std::vector<int> items{1, 2};
  // An exception from the caller's predicate comes out with its own type, neither swallowed nor
  // wrapped.
  EXPECT_THROW(IEnumerableExtensions::FindIndex(items, [](int) -> bool { throw std::runtime_error("x"); }),
               std::runtime_error);
  std::vector<int> seen;
  IEnumerableExtensions::ForEach(items, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, items);
}

// Traced through: b, a, c after three inserts; replacing b changes its value but not its place;
// removing a leaves b, c; setting a again appends it, giving b, c, a.
TEST(OrderedMap, KeepsInsertionOrderAcrossReplaceAndRemove) {
  OrderedMap<std::string, int> map;
  map.Set("b", 1);
  map.Set("a", 2);
  map.Set("c", 3);
  map.Set("b", 10);  // keeps its place
  EXPECT_TRUE(map.Remove("a"));
  EXPECT_FALSE(map.Remove("a"));
  map.Set("a", 4);
  std::vector<std::pair<std::string, int>> order(map.begin(), map.end());
  EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{{"b", 10}, {"c", 3}, {"a", 4}}));
  EXPECT_EQ(*map.TryGet("c"), 3);
  EXPECT_EQ(map.TryGet("zz"), nullptr);
  // Add refuses a key that is already there, whereas Set replaces its value.
  EXPECT_THROW(map.Add("c", 5), Common::DuplicateKeyException);
}
