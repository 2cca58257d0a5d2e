// PrefabObj: the pooled-object component added to item templates that carry none of their
// own. It adds nothing to PrefabObject.
#pragma once
#include "game/pool/PrefabObject.h"

class PrefabObj : public PrefabObject {
 public:
  const char* typeName() const override { return "PrefabObj"; }
};
