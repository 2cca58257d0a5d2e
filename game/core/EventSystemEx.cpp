#include "game/core/EventSystemEx.h"

#include <cassert>

namespace {

// One id's handler list. A send reads the list's buffer directly; a change made while any
// send of this id runs first moves that buffer aside (it stays alive until the outermost
// send ends), so running sends keep walking their snapshot untouched.
template <typename H> struct HandlerList {
  std::vector<H> items;
  std::vector<std::vector<H>> retired;
  int sending = 0;
  bool exists = false;

  void prepareChange() {
    if (sending == 0) return;
    retired.push_back(std::move(items));
    items = retired.back();
  }
};

template <typename H> struct Table {
  HandlerList<H> lists[kGameEventCount];
};

Table<EventSystemEx::EventHandler>& plain() {
  static Table<EventSystemEx::EventHandler> t;
  return t;
}
Table<EventSystemEx::PayloadHandler>& payload() {
  static Table<EventSystemEx::PayloadHandler> t;
  return t;
}

bool inRange(EGameEvent id) {
  const auto i = static_cast<int32_t>(id);
  return i >= 0 && i < kGameEventCount;
}

template <typename H> void add(Table<H>& t, EGameEvent id, const H& h) {
  assert(inRange(id));
  if (!inRange(id)) return;
  auto& l = t.lists[static_cast<int32_t>(id)];
  l.exists = true;
  l.prepareChange();
  l.items.push_back(h);
}

template <typename H> void remove(Table<H>& t, EGameEvent id, const H& h) {
  if (!inRange(id)) return;
  auto& l = t.lists[static_cast<int32_t>(id)];
  if (!l.exists) return;
  for (size_t i = l.items.size(); i-- > 0;) {
    if (l.items[i] == h) {
      l.prepareChange();
      l.items.erase(l.items.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

template <typename H> struct SendGuard {
  HandlerList<H>& l;
  explicit SendGuard(HandlerList<H>& list) : l(list) { ++l.sending; }
  ~SendGuard() {
    if (--l.sending == 0 && !l.retired.empty()) l.retired.clear();
  }
};

}  // namespace

void EventSystemEx::Register(EGameEvent id, const EventHandler& h) { add(plain(), id, h); }
void EventSystemEx::Register(EGameEvent id, const PayloadHandler& h) { add(payload(), id, h); }

void EventSystemEx::UnRegister(EGameEvent id, const EventHandler& h) {
  if (h.empty()) return;
  remove(plain(), id, h);
}
void EventSystemEx::UnRegister(EGameEvent id, const PayloadHandler& h) { remove(payload(), id, h); }

void EventSystemEx::Send(EGameEvent id) {
  if (!inRange(id)) return;
  auto& l = plain().lists[static_cast<int32_t>(id)];
  const size_t n = l.items.size();
  if (n == 0) return;
  SendGuard<EventHandler> guard(l);
  const EventHandler* snapshot = l.items.data();
  for (size_t i = 0; i < n; ++i) snapshot[i]();
}

void EventSystemEx::Send(EGameEvent id, IEventData& data, void* sender) {
  if (!inRange(id)) return;
  auto& l = payload().lists[static_cast<int32_t>(id)];
  const size_t n = l.items.size();
  if (n == 0) return;
  SendGuard<PayloadHandler> guard(l);
  const PayloadHandler* snapshot = l.items.data();
  for (size_t i = 0; i < n; ++i) snapshot[i](sender, data);
}

bool EventSystemEx::HasEntry(EGameEvent id, bool payloadKind) {
  if (!inRange(id)) return false;
  const auto i = static_cast<int32_t>(id);
  return payloadKind ? payload().lists[i].exists : plain().lists[i].exists;
}

size_t EventSystemEx::HandlerCount(EGameEvent id, bool payloadKind) {
  if (!inRange(id)) return 0;
  const auto i = static_cast<int32_t>(id);
  return payloadKind ? payload().lists[i].items.size() : plain().lists[i].items.size();
}

void EventSystemEx::ResetForTests() {
  for (auto& l : plain().lists) l = {};
  for (auto& l : payload().lists) l = {};
}
