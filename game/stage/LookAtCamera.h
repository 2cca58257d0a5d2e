// LookAtCamera: a flat sprite (a bolt, a far sign) that always faces the main camera; it is
// mirrored at start so its front, not its back, faces the viewer.
#pragma once
#include "engine/scene/Component.h"

class LookAtCamera : public engine::Component {
 public:
  const char* typeName() const override { return "LookAtCamera"; }

 protected:
  void onStart() override;
  void onUpdate() override;
};
