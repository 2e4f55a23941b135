/*
 * Keeps the entries in a vector, in the order they were appended, and a hash table from each key
 * to its position there. Lookups go through the table to the vector, while iteration reads the
 * vector alone. Set, Remove and clear change both, because a stored position is right only while
 * the two agree.
 */
#pragma once
// A dictionary that enumerates its entries in insertion order. Replacing the value of a key
// keeps the key's place; removing a key closes the gap.

#include "core/exceptions/Exceptions.hpp"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Common::Collections {

template <typename K, typename V, typename Hash = std::hash<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  // Inserts or replaces; a replaced key keeps its place.
  void Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    // The new entry lands at the current size, so its position is taken before the vector grows.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }
  // Inserts; an existing key is a duplicate-key error.
  void Add(const K& key, V value) {
    if (index_.count(key) != 0) throw DuplicateKeyException("An item with the same key has already been added.");
    Set(key, std::move(value));
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Positions behind the gap move down by one: removing position 1 of a, b, c turns c's 2 into
    // 1. This walks the whole table, so Remove takes linear time.
    for (auto& [k, i] : index_)
      if (i > pos) --i;
    return true;
  }

  bool Contains(const K& key) const { return index_.count(key) != 0; }
  // The pointer goes into the vector, so a later Set of a new key, Remove or clear can invalidate
  // it.
  const V* TryGet(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* TryGet(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  // Throws std::out_of_range when the position is not below size().
  const value_type& At(std::size_t position) const { return entries_.at(position); }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Common::Collections
