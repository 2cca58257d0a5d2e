/*
 * Keeps the bus's two handler tables, one for plain and one for payload handlers, behind a shared
 * add and remove. Both call prepareChange before altering a list, so a send in progress keeps
 * walking its old buffer.
 */
#include "game/core/EventSystemEx.h"

#include <cassert>

namespace {

using PlainTable = EventSystemEx::Table<EventSystemEx::EventHandler>;
using PayloadTable = EventSystemEx::Table<EventSystemEx::PayloadHandler>;

bool inRange(EGameEvent id) {
  const auto i = static_cast<int32_t>(id);
  return i >= 0 && i < kGameEventCount;
}

template <typename T, typename H> void add(T& t, EGameEvent id, const H& h) {
  assert(inRange(id) && "EventSystemEx: an id outside EGameEvent");
  // With asserts compiled out, a bad id is ignored.
  if (!inRange(id)) return;
  auto& l = t.lists[static_cast<int32_t>(id)];
  // Never cleared by remove, so HasEntry can be true while HandlerCount is 0.
  l.exists = true;
  l.prepareChange();
  l.items.push_back(h);
}

template <typename T, typename H> void remove(T& t, EGameEvent id, const H& h) {
  if (!inRange(id)) return;
  auto& l = t.lists[static_cast<int32_t>(id)];
  if (!l.exists) return;
  // Searches from the back and removes one match: A, B, A becomes A, B. A handler registered twice
  // therefore needs two removals.
  for (size_t i = l.items.size(); i-- > 0;) {
    if (l.items[i] == h) {
      // During a send this leaves a copy in items with the same order, so i still points at the
      // match.
      l.prepareChange();
      l.items.erase(l.items.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

}  // namespace

// Constant-initialised: no construction guard on the hot path.
constinit EventSystemEx::Table<EventSystemEx::EventHandler> EventSystemEx::_events;
constinit EventSystemEx::Table<EventSystemEx::PayloadHandler> EventSystemEx::_eventExs;

void EventSystemEx::Register(EGameEvent id, const EventHandler& h) { add(_events, id, h); }
void EventSystemEx::Register(EGameEvent id, const PayloadHandler& h) { add(_eventExs, id, h); }

void EventSystemEx::UnRegister(EGameEvent id, const EventHandler& h) {
  // An empty handler equals nothing, so the search could not find it.
  if (h.empty()) return;
  remove(_events, id, h);
}
void EventSystemEx::UnRegister(EGameEvent id, const PayloadHandler& h) { remove(_eventExs, id, h); }

void EventSystemEx::Reserve(EGameEvent id, size_t n) {
  if (!inRange(id)) return;
  const auto i = static_cast<int32_t>(id);
  _events.lists[i].items.reserve(n);
  _eventExs.lists[i].items.reserve(n);
}

bool EventSystemEx::HasEntry(EGameEvent id, bool payloadKind) {
  if (!inRange(id)) return false;
  const auto i = static_cast<int32_t>(id);
  return payloadKind ? _eventExs.lists[i].exists : _events.lists[i].exists;
}

size_t EventSystemEx::HandlerCount(EGameEvent id, bool payloadKind) {
  if (!inRange(id)) return 0;
  const auto i = static_cast<int32_t>(id);
  return payloadKind ? _eventExs.lists[i].items.size() : _events.lists[i].items.size();
}

void EventSystemEx::ResetForTests() {
  // A fresh list also drops the reserved room, the retired buffers and the send count.
  for (auto& l : _events.lists) l = {};
  for (auto& l : _eventExs.lists) l = {};
}
