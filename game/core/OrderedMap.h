// OrderedMap: a map that iterates in insertion order. The game relies on that order in
// several places ("the first zombie in iteration order", kill tallies, saved records whose
// order must survive a save and load).
#pragma once
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename K, typename V> class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return _items.begin(); }
  iterator end() { return _items.end(); }
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }
  size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  void clear() { _items.clear(); }  // keeps its room
  void reserve(size_t n) { _items.reserve(n); }

  iterator find(const K& key) {
    return std::find_if(_items.begin(), _items.end(), [&](const value_type& p) { return p.first == key; });
  }
  const_iterator find(const K& key) const {
    return std::find_if(_items.begin(), _items.end(), [&](const value_type& p) { return p.first == key; });
  }
  bool contains(const K& key) const { return find(key) != end(); }
  size_t count(const K& key) const { return contains(key) ? 1 : 0; }
  // The value under key, appended with a default value when absent.
  V& operator[](const K& key) {
    auto it = find(key);
    if (it != end()) return it->second;
    _items.emplace_back(key, V{});
    return _items.back().second;
  }
  V& at(const K& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
    return it->second;
  }
  // Inserts when absent; returns whether it inserted.
  bool insert(const K& key, V value) {
    if (contains(key)) return false;
    _items.emplace_back(key, std::move(value));
    return true;
  }
  bool erase(const K& key) {
    auto it = find(key);
    if (it == end()) return false;
    _items.erase(it);
    return true;
  }
  bool operator==(const OrderedMap& o) const { return _items == o._items; }

 private:
  std::vector<value_type> _items;
};
