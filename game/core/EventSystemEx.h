// EventSystemEx: the game's synchronous publish/subscribe bus. A sender raises an
// EGameEvent id; every handler registered for that id runs at once, inside the send, in
// registration order. Two handler kinds are kept apart: no-argument handlers and payload
// handlers (sender, payload). A handler is a receiver plus an operation; two handlers with
// the same receiver and operation are equal, which is what UnRegister goes by.
//
// Ids and payloads are checked at compile time: each id's payload record is declared by the
// folder that owns it (EventPayload.h), and sends and registrations name the id as a template
// argument, so a record of the wrong type does not compile:
//   EventSystemEx::Send<EGameEvent::SyncBullets>(EventInt(5));
//   EventSystemEx::Send<EGameEvent::GameFsmBattleClear>();
//   EventSystemEx::Register<EGameEvent::SyncBullets>(PH::Of<&UiSight::EsBullets>(this));
//     with  void UiSight::EsBullets(const EventInt& e)   (or (void* sender, const EventInt& e))
//   EventSystemEx::UnRegister<EGameEvent::SyncBullets>(PH::Of<&UiSight::EsBullets>(this));
//
// A send walks a snapshot of the id's list: handlers added during the send are first
// called by the next send, and handlers removed during it are still called if not yet
// reached. Sends may nest. Main thread only; no locks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>
#include "engine/app/StaticReset.h"

#include "game/core/EGameEvent.h"
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"

namespace eventsystem_detail {
// The payload record a handler takes, read from its signature: (P&), (const P&), or
// (void* sender, P&) / (void* sender, const P&).
template <typename F> struct HandlerArg;
template <typename A> struct HandlerArg<void (*)(A)> {
  using Type = std::remove_cvref_t<A>;
  static constexpr bool kSender = false;
};
template <typename A> struct HandlerArg<void (*)(void*, A)> {
  using Type = std::remove_cvref_t<A>;
  static constexpr bool kSender = true;
};
template <typename C, typename A> struct HandlerArg<void (C::*)(A)> : HandlerArg<void (*)(A)> {};
template <typename C, typename A> struct HandlerArg<void (C::*)(void*, A)> : HandlerArg<void (*)(void*, A)> {};
template <typename C, typename A> struct HandlerArg<void (C::*)(A) const> : HandlerArg<void (*)(A)> {};
template <typename C, typename A> struct HandlerArg<void (C::*)(void*, A) const> : HandlerArg<void (*)(void*, A)> {};
}  // namespace eventsystem_detail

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

  template <typename P> class PayloadHandlerOf;

  // A payload handler: (sender, payload). Stores no type; the typed front is
  // PayloadHandlerOf<P>, which Of/Static/Bind return and Register<Id> checks against the id.
  class PayloadHandler {
   public:
    PayloadHandler() = default;
    template <auto Method, typename T> static auto Of(T* receiver);
    template <auto Fn> static auto Static();
    // Any callable taking (sender, const P&) or (const P&), made equal to others by
    // (receiver, opKey); P is read from the callable's signature.
    template <typename F> static auto Bind(const void* receiver, const void* opKey, F fn);
    // Only the (receiver, opKey) identity, for UnRegister of a handler made by Bind.
    static PayloadHandlerOf<IEventData> Bind(const void* receiver, const void* opKey, std::nullptr_t);
    bool empty() const { return _thunk == nullptr; }
    bool operator==(const PayloadHandler& o) const { return _receiver == o._receiver && _op == o._op && !empty() && !o.empty(); }
    void operator()(void* sender, IEventData& data) const { _thunk(*this, sender, data); }

   private:
    template <typename> friend class EventSystemEx::PayloadHandlerOf;
    template <auto> static inline const char kOpKey = 0;
    void* _receiver = nullptr;
    const void* _op = nullptr;
    void (*_thunk)(const PayloadHandler&, void*, IEventData&) = nullptr;
    std::shared_ptr<std::function<void(void*, IEventData&)>> _fn;
  };

  // A payload handler known to take P (only ever called with a P: Register<Id> checks it).
  template <typename P> class PayloadHandlerOf : public PayloadHandler {
   public:
    using Payload = P;
    template <auto Method, typename T> static PayloadHandlerOf Make(T* receiver) {
      PayloadHandlerOf h;
      h._receiver = receiver;
      h._op = &kOpKey<Method>;
      h._thunk = [](const PayloadHandler& self, void* sender, IEventData& data) {
        T* r = static_cast<T*>(self._receiver);
        P& payload = static_cast<P&>(data);
        if constexpr (eventsystem_detail::HandlerArg<decltype(Method)>::kSender)
          (r->*Method)(sender, payload);
        else {
          (void)sender;
          (r->*Method)(payload);
        }
      };
      return h;
    }
    template <auto Fn> static PayloadHandlerOf MakeStatic() {
      PayloadHandlerOf h;
      h._op = &kOpKey<Fn>;
      h._thunk = [](const PayloadHandler&, void* sender, IEventData& data) {
        P& payload = static_cast<P&>(data);
        if constexpr (eventsystem_detail::HandlerArg<decltype(Fn)>::kSender)
          Fn(sender, payload);
        else {
          (void)sender;
          Fn(payload);
        }
      };
      return h;
    }
    static PayloadHandlerOf MakeBound(const void* receiver, const void* opKey, std::function<void(void*, P&)> fn) {
      PayloadHandlerOf h;
      h._receiver = const_cast<void*>(receiver);
      h._op = opKey;
      h._fn = std::make_shared<std::function<void(void*, IEventData&)>>(
          [f = std::move(fn)](void* sender, IEventData& data) { f(sender, static_cast<P&>(data)); });
      h._thunk = [](const PayloadHandler& self, void* sender, IEventData& data) { (*self._fn)(sender, data); };
      return h;
    }
  };

  // Typed sends and registrations (see the top of this file).
  template <EGameEvent Id> static void Send() {
    static_assert(std::is_void_v<PayloadOf<Id>>, "this id carries a payload: Send<Id>(payload)");
    Send(Id);
  }
  template <EGameEvent Id, typename P> static void Send(P&& data, void* sender = nullptr) {
    using Expected = PayloadOf<Id>;
    static_assert(!std::is_void_v<Expected>, "this id carries no payload: Send<Id>()");
    static_assert(std::is_base_of_v<Expected, std::remove_cvref_t<P>>, "wrong payload record for this id (see its HG_EVENT_PAYLOAD)");
    Send(Id, const_cast<std::remove_cvref_t<P>&>(static_cast<const std::remove_cvref_t<P>&>(data)), sender);
  }
  template <EGameEvent Id> static void Register(const EventHandler& handler) {
    static_assert(std::is_void_v<PayloadOf<Id>>, "this id carries a payload: register a payload handler");
    Register(Id, handler);
  }
  // A handler may also take a base of the id's record (IEventData itself, for a handler that
  // only needs to know the event happened or hands the record on).
  template <EGameEvent Id, typename P> static constexpr bool kHandlerFits =
      std::disjunction_v<std::is_same<P, IEventData>, std::is_same<P, PayloadOf<Id>>, std::is_base_of<P, PayloadOf<Id>>>;
  template <EGameEvent Id, typename P> static void Register(const PayloadHandlerOf<P>& handler) {
    static_assert(!std::is_void_v<PayloadOf<Id>>, "this id carries no payload: register a no-argument handler");
    static_assert(kHandlerFits<Id, P>, "the handler takes another payload record than this id carries");
    Register(Id, static_cast<const PayloadHandler&>(handler));
  }
  template <EGameEvent Id> static void UnRegister(const EventHandler& handler) {
    static_assert(std::is_void_v<PayloadOf<Id>>, "this id carries a payload: unregister a payload handler");
    UnRegister(Id, handler);
  }
  template <EGameEvent Id, typename P> static void UnRegister(const PayloadHandlerOf<P>& handler) {
    static_assert(kHandlerFits<Id, P>, "the handler takes another payload record than this id carries");
    UnRegister(Id, static_cast<const PayloadHandler&>(handler));
  }

  template <typename H> struct HandlerList;
  template <typename H> struct Table;
  template <typename H> struct SendGuard;

  // Room for n handlers of each kind on the id (under a loading cover, for the objects a battle
  // wakes that register there: every character listens for the battle's start and end).
  static void Reserve(EGameEvent id, size_t n);

  // Diagnostics for tests: whether the id has an entry of that kind, and its handler count.
  static bool HasEntry(EGameEvent id, bool payloadKind);
  static size_t HandlerCount(EGameEvent id, bool payloadKind);
  // Drops every registration (tests only; the game never clears the bus).
  static void ResetForTests();
  HG_STATIC_RESET(EventSystemEx, ResetForTests);

  // Removes a handler stored with its id at run time (a list of registrations to undo).
  static void UnRegister(EGameEvent id, const EventHandler& handler);
  static void UnRegister(EGameEvent id, const PayloadHandler& handler);

 private:
  // The unchecked core: only the typed front above (and PrefabObject's registration list,
  // checked the same way) reach it. Tests of the bus itself use EventSystemExTestAccess.
  friend class PrefabObject;
  friend struct EventSystemExTestAccess;
  static void Register(EGameEvent id, const EventHandler& handler);
  static void Register(EGameEvent id, const PayloadHandler& handler);
  // Calls the id's no-argument handlers.
  static inline void Send(EGameEvent id);
  // Calls the id's payload handlers with (sender, payload).
  static inline void Send(EGameEvent id, IEventData& data, void* sender = nullptr);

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

template <typename H> struct EventSystemEx::Table { HandlerList<H> lists[kGameEventCount]; };

template <typename H> struct EventSystemEx::SendGuard {
  HandlerList<H>& l;
  explicit SendGuard(HandlerList<H>& list) : l(list) { ++l.sending; }
  ~SendGuard() {
    if (--l.sending == 0 && !l.retired.empty()) l.retired.clear();
  }
};

template <auto Method, typename T> auto EventSystemEx::PayloadHandler::Of(T* receiver) {
  using P = typename eventsystem_detail::HandlerArg<decltype(Method)>::Type;
  return PayloadHandlerOf<P>::template Make<Method>(receiver);
}

template <auto Fn> auto EventSystemEx::PayloadHandler::Static() {
  using P = typename eventsystem_detail::HandlerArg<decltype(Fn)>::Type;
  return PayloadHandlerOf<P>::template MakeStatic<Fn>();
}

inline EventSystemEx::PayloadHandlerOf<IEventData> EventSystemEx::PayloadHandler::Bind(const void* receiver, const void* opKey,
                                                                                       std::nullptr_t) {
  return PayloadHandlerOf<IEventData>::MakeBound(receiver, opKey, [](void*, IEventData&) {});
}

template <typename F> auto EventSystemEx::PayloadHandler::Bind(const void* receiver, const void* opKey, F fn) {
  using Arg = eventsystem_detail::HandlerArg<decltype(&F::operator())>;
  using P = typename Arg::Type;
  if constexpr (Arg::kSender)
    return PayloadHandlerOf<P>::MakeBound(receiver, opKey, std::move(fn));
  else
    return PayloadHandlerOf<P>::MakeBound(receiver, opKey, [f = std::move(fn)](void*, P& data) { f(data); });
}

// Sends are inline: the common case is a short list, and a send to an id nobody listens
// to is one indexed lookup.
inline void EventSystemEx::Send(EGameEvent id) {
  const auto i = static_cast<uint32_t>(id);
  if (i >= static_cast<uint32_t>(kGameEventCount)) return;
  auto& l = _events.lists[i];
  const size_t n = l.items.size();
  if (n == 0) return;
  SendGuard<EventHandler> guard(l);
  // One pointer walks the snapshot: the loop is the plain loop over callbacks.
  for (const EventHandler *h = l.items.data(), *end = h + n; h != end; ++h) (*h)();
}

inline void EventSystemEx::Send(EGameEvent id, IEventData& data, void* sender) {
  const auto i = static_cast<uint32_t>(id);
  if (i >= static_cast<uint32_t>(kGameEventCount)) return;
  auto& l = _eventExs.lists[i];
  const size_t n = l.items.size();
  if (n == 0) return;
  SendGuard<PayloadHandler> guard(l);
  for (const PayloadHandler *h = l.items.data(), *end = h + n; h != end; ++h) (*h)(sender, data);
}
