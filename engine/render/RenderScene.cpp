#include "engine/render/RenderScene.h"

namespace engine {

RenderScene& RenderScene::get() {
  static RenderScene s;
  return s;
}

}  // namespace engine
