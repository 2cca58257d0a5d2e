// Singleton<T>: base of scene components that exist once. The first live T becomes
// Instance; a later one removes its whole scene object when created. Subclasses that
// override onCreate/onDestroy call these first.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

template <typename T, typename Base = engine::Component> class Singleton : public Base {
 public:
  static T* Instance() { return _instance; }
  static bool IsInitialized() { return _instance != nullptr; }

 protected:
  // True when this object became the instance (false: it is a duplicate and is going away).
  bool SingletonAwake() {
    if (_instance && _instance != static_cast<T*>(this)) {
      if (auto* w = this->node().world()) w->destroyLater(&this->node());
      return false;
    }
    _instance = static_cast<T*>(this);
    return true;
  }
  void onCreate() override { SingletonAwake(); }
  void onDestroy() override {
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
  }
  bool IsTheInstance() const { return _instance == static_cast<const T*>(this); }

 private:
  static inline T* _instance = nullptr;
};
