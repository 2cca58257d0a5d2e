// PrefabObject: the component base of every pooled scene object. It keeps the object's
// own bus registrations: AddEvent registers at most one handler per id and kind (the first
// wins), and UnEventRegister removes exactly those, which the pool does whenever the
// object goes back.
#pragma once
#include <map>

#include "engine/scene/Component.h"
#include "game/core/EventSystemEx.h"

class PrefabObject : public engine::Component {
 public:
  const char* typeName() const override { return "PrefabObject"; }

  void AddEvent(EGameEvent id, const EventSystemEx::EventHandler& handler);
  void AddEvent(EGameEvent id, const EventSystemEx::PayloadHandler& handler);
  // Shorthands for this object's own member operations.
  template <auto Method, typename T> void AddEvent(EGameEvent id, T* self) { AddEvent(id, EventSystemEx::EventHandler::Of<Method>(self)); }
  template <auto Method, typename T> void AddEventEx(EGameEvent id, T* self) { AddEvent(id, EventSystemEx::PayloadHandler::Of<Method>(self)); }
  void UnEventRegister();

 protected:
  std::map<EGameEvent, EventSystemEx::EventHandler> _eventHandlers;
  std::map<EGameEvent, EventSystemEx::PayloadHandler> _eventHandlerEs;
};
