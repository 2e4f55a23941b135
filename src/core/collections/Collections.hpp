#pragma once
// Look-ups in dictionaries and lists, and searches over sequences.
//
// The "missing argument" forms take a pointer: a null sequence or an empty function raises the
// argument-null error naming "source" or "predicate" (the sequence is checked first).

#include "core/exceptions/Exceptions.hpp"
#include "core/optional/Optional.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

namespace Common::Collections {

namespace detail {
template <typename F>
bool IsMissing(const F& f) {
  if constexpr (std::is_constructible_v<bool, const F&>)
    return !static_cast<bool>(f);
  else
    return false;
}
}  // namespace detail

struct IDictionaryExtension {
  // The value stored under key, else the value type's default.
  template <typename Map, typename Key>
  static typename Map::mapped_type GetValueOrDefault(const Map& source, const Key& key) {
    auto it = source.find(key);
    if (it == source.end()) return typename Map::mapped_type{};
    return it->second;
  }

  // Of(value) when the key is present (a null value raises "val"), else empty.
  template <typename Map, typename Key>
  static Optional::Optional<typename Map::mapped_type> GetOptionalValue(const Map& source, const Key& key) {
    auto it = source.find(key);
    if (it == source.end()) return Optional::Optionals::Empty<typename Map::mapped_type>();
    return Optional::Optionals::Of(it->second);
  }
};

struct IListExtension {
  // Of(source[index]) when index is below the count (a null item raises "val"), else empty.
  // A negative index is out of range.
  template <typename List>
  static Optional::Optional<typename List::value_type> GetOptionalItem(const List& source, int64_t index) {
    if (index < 0) throw ArgumentOutOfRangeException("index");
    if (static_cast<uint64_t>(index) >= static_cast<uint64_t>(source.size()))
      return Optional::Optionals::Empty<typename List::value_type>();
    return Optional::Optionals::Of(source[static_cast<std::size_t>(index)]);
  }
};

struct IEnumerableExtensions {
  // The zero-based position of the first element matching predicate; -1 when none does.
  template <typename Range, typename Predicate>
  static int32_t FindIndex(const Range* source, const Predicate& predicate) {
    if (source == nullptr) throw ArgumentNullException("source");
    if (detail::IsMissing(predicate)) throw ArgumentNullException("predicate");
    int32_t index = 0;
    for (const auto& item : *source) {
      if (predicate(item)) return index;
      ++index;
    }
    return -1;
  }
  template <typename Range, typename Predicate>
  static int32_t FindIndex(const Range& source, const Predicate& predicate) {
    return FindIndex(&source, predicate);
  }

  // The positions of every element matching predicate, ascending; empty when none does.
  template <typename Range, typename Predicate>
  static std::vector<int32_t> FindAllIndex(const Range* source, const Predicate& predicate) {
    if (source == nullptr) throw ArgumentNullException("source");
    if (detail::IsMissing(predicate)) throw ArgumentNullException("predicate");
    std::vector<int32_t> found;
    int32_t index = 0;
    for (const auto& item : *source) {
      if (predicate(item)) found.push_back(index);
      ++index;
    }
    return found;
  }
  template <typename Range, typename Predicate>
  static std::vector<int32_t> FindAllIndex(const Range& source, const Predicate& predicate) {
    return FindAllIndex(&source, predicate);
  }

  // Calls action on each element in order.
  template <typename Range, typename Action>
  static void ForEach(const Range& source, const Action& action) {
    for (const auto& item : source) action(item);
  }
};

}  // namespace Common::Collections
