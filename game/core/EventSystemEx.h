// EventSystemEx: the game's synchronous publish/subscribe bus. A sender raises an
// EGameEvent id; every handler registered for that id runs at once, inside the send, in
// registration order. Two handler kinds are kept apart: no-argument handlers and payload
// handlers (sender, payload). A handler is a receiver plus an operation; two handlers with
// the same receiver and operation are equal, which is what UnRegister goes by.
//
// A send walks a snapshot of the id's list: handlers added during the send are first
// called by the next send, and handlers removed during it are still called if not yet
// reached. Sends may nest. Main thread only; no locks.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "game/core/EGameEvent.h"
#include "game/core/EventData.h"

class EventSystemEx {
 public:
  // A no-argument handler.
  class EventHandler {
   public:
    EventHandler() = default;
    // receiver->Method(), e.g. EventHandler::Of<&UiMission::EsSyncZombieNum>(this).
    template <auto Method, typename T> static EventHandler Of(T* receiver) {
      EventHandler h;
      h._receiver = receiver;
      h._op = &kOpKey<Method>;
      h._thunk = [](const EventHandler& self) { (static_cast<T*>(self._receiver)->*Method)(); };
      return h;
    }
    // A static operation (no receiver).
    template <void (*Fn)()> static EventHandler Static() {
      EventHandler h;
      h._op = &kOpKey<Fn>;
      h._thunk = [](const EventHandler&) { Fn(); };
      return h;
    }
    // Any callable, made equal to others by (receiver, opKey); opKey names the operation.
    static EventHandler Bind(const void* receiver, const void* opKey, std::function<void()> fn) {
      EventHandler h;
      h._receiver = const_cast<void*>(receiver);
      h._op = opKey;
      h._fn = std::make_shared<std::function<void()>>(std::move(fn));
      h._thunk = [](const EventHandler& self) { (*self._fn)(); };
      return h;
    }
    bool empty() const { return _thunk == nullptr; }
    bool operator==(const EventHandler& o) const { return _receiver == o._receiver && _op == o._op && !empty() && !o.empty(); }
    void operator()() const { _thunk(*this); }

   private:
    template <auto> static inline const char kOpKey = 0;
    void* _receiver = nullptr;
    const void* _op = nullptr;
    void (*_thunk)(const EventHandler&) = nullptr;
    std::shared_ptr<std::function<void()>> _fn;
  };

  // A payload handler: (sender, payload). Methods may take (void*, IEventData&) or just
  // (IEventData&).
  class PayloadHandler {
   public:
    PayloadHandler() = default;
    template <auto Method, typename T> static PayloadHandler Of(T* receiver) {
      PayloadHandler h;
      h._receiver = receiver;
      h._op = &kOpKey<Method>;
      h._thunk = [](const PayloadHandler& self, void* sender, IEventData& data) {
        T* r = static_cast<T*>(self._receiver);
        if constexpr (std::is_invocable_v<decltype(Method), T*, void*, IEventData&>) (r->*Method)(sender, data);
        else (r->*Method)(data);
      };
      return h;
    }
    template <auto Fn> static PayloadHandler Static() {
      PayloadHandler h;
      h._op = &kOpKey<Fn>;
      h._thunk = [](const PayloadHandler&, void* sender, IEventData& data) {
        if constexpr (std::is_invocable_v<decltype(Fn), void*, IEventData&>) Fn(sender, data);
        else Fn(data);
      };
      return h;
    }
    static PayloadHandler Bind(const void* receiver, const void* opKey, std::function<void(void*, IEventData&)> fn) {
      PayloadHandler h;
      h._receiver = const_cast<void*>(receiver);
      h._op = opKey;
      h._fn = std::make_shared<std::function<void(void*, IEventData&)>>(std::move(fn));
      h._thunk = [](const PayloadHandler& self, void* sender, IEventData& data) { (*self._fn)(sender, data); };
      return h;
    }
    bool empty() const { return _thunk == nullptr; }
    bool operator==(const PayloadHandler& o) const { return _receiver == o._receiver && _op == o._op && !empty() && !o.empty(); }
    void operator()(void* sender, IEventData& data) const { _thunk(*this, sender, data); }

   private:
    template <auto> static inline const char kOpKey = 0;
    void* _receiver = nullptr;
    const void* _op = nullptr;
    void (*_thunk)(const PayloadHandler&, void*, IEventData&) = nullptr;
    std::shared_ptr<std::function<void(void*, IEventData&)>> _fn;
  };

  template <typename H> struct HandlerList;
  template <typename H> struct Table;
  template <typename H> struct SendGuard;

  static void Register(EGameEvent id, const EventHandler& handler);
  static void Register(EGameEvent id, const PayloadHandler& handler);
  static void UnRegister(EGameEvent id, const EventHandler& handler);
  static void UnRegister(EGameEvent id, const PayloadHandler& handler);
  // Calls the id's no-argument handlers.
  static inline void Send(EGameEvent id);
  // Calls the id's payload handlers with (sender, payload).
  static inline void Send(EGameEvent id, IEventData& data, void* sender = nullptr);
  static void Send(EGameEvent id, IEventData&& data, void* sender = nullptr) { Send(id, data, sender); }

  // Diagnostics for tests: whether the id has an entry of that kind, and its handler count.
  static bool HasEntry(EGameEvent id, bool payloadKind);
  static size_t HandlerCount(EGameEvent id, bool payloadKind);
  // Drops every registration (tests only; the game never clears the bus).
  static void ResetForTests();

 private:
  static Table<EventHandler> _events;
  static Table<PayloadHandler> _eventExs;
};

// One id's handler list. A send reads the list's buffer directly; a change made while any
// send of this id runs first moves that buffer aside (it stays alive until the outermost
// send ends), so running sends keep walking their snapshot untouched.
template <typename H> struct EventSystemEx::HandlerList {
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

template <typename H> struct EventSystemEx::Table {
  HandlerList<H> lists[kGameEventCount];
};

template <typename H> struct EventSystemEx::SendGuard {
  HandlerList<H>& l;
  explicit SendGuard(HandlerList<H>& list) : l(list) { ++l.sending; }
  ~SendGuard() {
    if (--l.sending == 0 && !l.retired.empty()) l.retired.clear();
  }
};

// Sends are inline: the common case is a short list, and a send to an id nobody listens
// to is one indexed lookup.
inline void EventSystemEx::Send(EGameEvent id) {
  const auto i = static_cast<uint32_t>(id);
  if (i >= static_cast<uint32_t>(kGameEventCount)) return;
  auto& l = _events.lists[i];
  const size_t n = l.items.size();
  if (n == 0) return;
  SendGuard<EventHandler> guard(l);
  const EventHandler* snapshot = l.items.data();
  for (size_t k = 0; k < n; ++k) snapshot[k]();
}

inline void EventSystemEx::Send(EGameEvent id, IEventData& data, void* sender) {
  const auto i = static_cast<uint32_t>(id);
  if (i >= static_cast<uint32_t>(kGameEventCount)) return;
  auto& l = _eventExs.lists[i];
  const size_t n = l.items.size();
  if (n == 0) return;
  SendGuard<PayloadHandler> guard(l);
  const PayloadHandler* snapshot = l.items.data();
  for (size_t k = 0; k < n; ++k) snapshot[k](sender, data);
}
