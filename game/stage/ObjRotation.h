// ObjRotation: the slowly turning cloud layer over a battle scene: a full turn about the
// vertical axis every 320 s, for ever.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

enum class EOjcRotation : int32_t { Cloud = 0 };

class ObjRotation : public engine::Component {
 public:
  const char* typeName() const override { return "ObjRotation"; }
  EOjcRotation rotationType = EOjcRotation::Cloud;

 protected:
  void onEnable() override;
  void onDestroy() override;
  bool wantsUpdate() const override { return false; }
};
