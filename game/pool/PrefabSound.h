// PrefabSound: a pooled sound. It plays when put into use and returns itself to its pool in
// the first frame after its emitter has stopped; a looping sound lives until its owner
// returns it.
#pragma once
#include "game/pool/PrefabAudio.h"

class PrefabSound : public PrefabAudio {
 public:
  const char* typeName() const override { return "PrefabSound"; }

 protected:
  void PrefabUpdate() override;
};
