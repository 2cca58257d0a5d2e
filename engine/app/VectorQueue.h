// VectorQueue: a first-in first-out queue kept in one vector read from a head index. Taking
// from the front only moves the head; adding at the back reuses the room the taken ones left
// (the live part moves down when the vector is full), so a queue that has once held its
// largest load never allocates again. For queues served in the middle of frames (a pool's
// free instances, the loader's waiting instances), where a std::deque allocates and frees a
// block every few dozen items.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T> class VectorQueue {
 public:
  bool empty() const { return _head == _items.size(); }
  size_t size() const { return _items.size() - _head; }
  const T& front() const { return _items[_head]; }
  // The i-th from the front.
  const T& operator[](size_t i) const { return _items[_head + i]; }

  void push_back(const T& value) {
    if (_head > 0 && _items.size() == _items.capacity()) {
      _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
      _head = 0;
    }
    _items.push_back(value);
  }
  void pop_front() {
    if (++_head == _items.size()) clear();
  }
  void clear() {
    _items.clear();
    _head = 0;
  }
  // Room for n queued at once: adding up to n never allocates.
  void reserve(size_t n) {
    if (_items.capacity() < n + _head) _items.reserve(n + _head);
  }
  // Drops every queued item equal to value, keeping the order of the rest.
  void remove(const T& value) {
    const auto from = _items.begin() + static_cast<std::ptrdiff_t>(_head);
    _items.erase(std::remove(from, _items.end(), value), _items.end());
    if (_head == _items.size()) clear();
  }

 private:
  std::vector<T> _items;
  size_t _head = 0;
};

}  // namespace engine
