// EventPayload: which payload record each EGameEvent id carries, known at compile time, so
// that sending or handling an id with the wrong record does not compile.
//
// The folder that owns an id declares its payload in its own <Folder>Events.h, next to the
// record:
//   struct EdSwitchWeapon : IEventData { ... };
//   HG_EVENT_PAYLOAD(RequestSwitchWeapon, EdSwitchWeapon);
//   HG_EVENT_NO_PAYLOAD(GameFsmBattleClear);
// An id nobody declared cannot be sent or handled yet (EventPayload<Id> is incomplete): the
// first folder that needs it declares it. Each id is declared in exactly one header.
#pragma once
#include <type_traits>

#include "game/core/EGameEvent.h"

// Specialised once per id by HG_EVENT_PAYLOAD / HG_EVENT_NO_PAYLOAD.
template <EGameEvent Id> struct EventPayload;

// The id's payload record; void for an id sent without one.
template <EGameEvent Id> using PayloadOf = typename EventPayload<Id>::Type;

#define HG_EVENT_PAYLOAD(ID, TYPE) \
  template <> struct EventPayload<EGameEvent::ID> { using Type = TYPE; }
#define HG_EVENT_NO_PAYLOAD(ID) HG_EVENT_PAYLOAD(ID, void)
