// The event bus's unchecked core, for tests only: any id with any record and both handler
// kinds on one id (the tests of the bus's own rules), or a stand-in record where the real
// one would drag in a whole subsystem (a fake character for a game mode's test).
#pragma once
#include "game/core/EventSystemEx.h"

struct EventSystemExTestAccess {
  template <typename H> static void Register(EGameEvent id, const H& h) { EventSystemEx::Register(id, h); }
  template <typename H> static void UnRegister(EGameEvent id, const H& h) { EventSystemEx::UnRegister(id, h); }
  static void Send(EGameEvent id) { EventSystemEx::Send(id); }
  static void Send(EGameEvent id, IEventData&& data, void* sender = nullptr) { EventSystemEx::Send(id, data, sender); }
  static void Send(EGameEvent id, IEventData& data, void* sender = nullptr) { EventSystemEx::Send(id, data, sender); }
};
