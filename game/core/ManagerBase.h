// ManagerBase: base of managers that are scene components; runs Init when created.
#pragma once
#include "engine/scene/Component.h"

class ManagerBase : public engine::Component {
 protected:
  virtual void Init() {}
  void onCreate() override { Init(); }
};
