// PrefabLogic: the pooled-object component added to logic templates that carry none of their
// own. It adds nothing to PrefabObject.
#pragma once
#include "game/pool/PrefabObject.h"

class PrefabLogic : public PrefabObject {
 public:
  const char* typeName() const override { return "PrefabLogic"; }
};
