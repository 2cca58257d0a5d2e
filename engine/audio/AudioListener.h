// AudioListener: the ears of the game, on the camera's node. Sources compute their distance
// and direction from the enabled listener's world pose.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  const char* typeName() const override { return "AudioListener"; }

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }
};

}  // namespace engine
