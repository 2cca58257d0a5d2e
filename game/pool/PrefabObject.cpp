#include "game/pool/PrefabObject.h"

void PrefabObject::AddEvent(EGameEvent id, const EventSystemEx::EventHandler& handler) {
  if (_eventHandlers.count(id)) return;
  _eventHandlers.emplace(id, handler);
  EventSystemEx::Register(id, handler);
}

void PrefabObject::AddEvent(EGameEvent id, const EventSystemEx::PayloadHandler& handler) {
  if (_eventHandlerEs.count(id)) return;
  _eventHandlerEs.emplace(id, handler);
  EventSystemEx::Register(id, handler);
}

void PrefabObject::UnEventRegister() {
  for (auto& [id, h] : _eventHandlers) EventSystemEx::UnRegister(id, h);
  for (auto& [id, h] : _eventHandlerEs) EventSystemEx::UnRegister(id, h);
  _eventHandlers.clear();
  _eventHandlerEs.clear();
}
