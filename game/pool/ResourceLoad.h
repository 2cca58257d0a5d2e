// ResourceLoad: the template loader's per-frame worker (see GameResourceLoad). Lives on the
// persistent object "ResourceLoad", created by the loader on first use.
#pragma once
#include "engine/scene/Component.h"

class ResourceLoad : public engine::Component {
 public:
  const char* typeName() const override { return "ResourceLoad"; }

 protected:
  void onUpdate() override;
  void onDestroy() override;
};
