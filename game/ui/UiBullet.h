// UiBullet: one bullet marker of the sniper scope's row ("pkUiBullet"): bright while the
// round is in the magazine, dim once spent.
#pragma once
#include "engine/app/Math.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Image;
}

class UiBullet : public PrefabUi {
 public:
  const char* typeName() const override { return "UiBullet"; }
  engine::Image* imagIcon = nullptr;
  engine::Vec4 showColor{1.f, 0.85f, 0.45f, 1.f};
  engine::Vec4 hideColor{1.f, 1.f, 1.f, 0.22f};
  void SetState(bool present);
  bool Present() const { return _present; }

 private:
  bool _present = true;
};
