#include "engine/render/RenderScene.h"

namespace engine {

RenderScene& RenderScene::get() {
  static RenderScene s = [] {
    RenderScene r;
    // Muzzle flashes and blasts light up in play: room for a battle's worth at once.
    r.pointLights.reserve(64);
    return r;
  }();
  return s;
}

}  // namespace engine
