// PrefabObject: the component base of every pooled scene object. It gives pooled objects one
// lifecycle, driven by the pools:
//   PrefabAwake    once per instance, the first time it is made ready;
//   PrefabEnable   every time it is put into use, then PrefabEvent (its bus registrations);
//   PrefabUpdate   each frame while IsActive (in use);
//   PrefabDisable  when it is returned (PrefabDestroy), before it is parked; its bus
//                  registrations are removed at the end of the return.
// Subclasses override those five; they should not use the engine's onUpdate for game work.
//
// Bus registrations: AddEvent registers at most one handler per id and kind (the first
// wins), and UnEventRegister removes exactly those, which the pool does whenever the object
// goes back.
#pragma once
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/PrefabInfo.h"

namespace engine {
class Node;
}
class GamePrefabObject;

class PrefabObject : public engine::Component {
 public:
  PrefabObject() = default;
  // Unlinks from the pool's record (also for objects destroyed without ever being created,
  // such as preloads still parked when their scene goes away).
  ~PrefabObject() override;
  const char* typeName() const override { return "PrefabObject"; }

  GamePrefabObject* CurGamePrefab = nullptr;  // the pool's record of this object
  bool IsActive = false;                      // in use: between enabling and returning

  // The request this object serves (an empty request before the first one).
  const PrefabInfo& Info() const;
  // The request's create data (none when the request had none).
  const IPrefabCreateData* CreateData() const;
  template <typename T> const T* CreateDataAs() const { return dynamic_cast<const T*>(CreateData()); }

  // Prepares the object for the request in gamePrefab->Info (called by the pool).
  void PrefabInit(GamePrefabObject* gamePrefab, bool reUse);
  // Returns the object to its pool; harmless when it is already returned or only parked.
  // Pooled objects placed under it (not screens) go back to their pools with it.
  void PrefabDestroy();
  // The parking node of the object's kind; throws std::invalid_argument for the kinds that
  // have none (UiAutoAnimation, ItemAnimation).
  engine::Node* GetPoolParent() const;

  // Registers a handler for as long as the object is in use (UnEventRegister drops them all);
  // one handler per id and kind. Checked against the id's payload like EventSystemEx::Register.
  template <EGameEvent Id> void AddEvent(const EventSystemEx::EventHandler& handler) {
    static_assert(std::is_void_v<PayloadOf<Id>>, "this id carries a payload: AddEventEx");
    AddEventUnchecked(Id, handler);
  }
  template <EGameEvent Id, typename P> void AddEvent(const EventSystemEx::PayloadHandlerOf<P>& handler) {
    static_assert(EventSystemEx::kHandlerFits<Id, P>, "the handler takes another payload record than this id carries");
    AddEventUnchecked(Id, handler);
  }
  // Shorthands for this object's own member operations.
  template <EGameEvent Id, auto Method, typename T> void AddEvent(T* self) { AddEvent<Id>(EventSystemEx::EventHandler::Of<Method>(self)); }
  template <EGameEvent Id, auto Method, typename T> void AddEventEx(T* self) {
    AddEvent<Id>(EventSystemEx::PayloadHandler::Of<Method>(self));
  }
  void UnEventRegister();

 protected:
  // The pooled lifecycle (all empty here).
  virtual void PrefabAwake() {}
  virtual void PrefabEnable() {}
  virtual void PrefabDisable() {}
  virtual void PrefabEvent() {}
  virtual void PrefabUpdate() {}

  void onUpdate() override;
  void onDestroy() override;

 private:
  // Returns the pooled objects placed under this one (see PrefabDestroy).
  void ReturnRiders();
  void AddEventUnchecked(EGameEvent id, const EventSystemEx::EventHandler& handler);
  void AddEventUnchecked(EGameEvent id, const EventSystemEx::PayloadHandler& handler);

 protected:
  // Vectors, not maps: their capacity survives UnEventRegister, so reuse does not allocate.
  std::vector<std::pair<EGameEvent, EventSystemEx::EventHandler>> _eventHandlers;
  std::vector<std::pair<EGameEvent, EventSystemEx::PayloadHandler>> _eventHandlerEs;
};
