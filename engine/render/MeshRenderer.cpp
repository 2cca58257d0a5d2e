/*
 * While enabled, the component is registered in the render scene's mesh list, with _slot passed to
 * both calls.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderScene.h"

namespace engine {

void MeshRenderer::onEnable() { RenderScene::get().meshes.add(this, _slot); }
void MeshRenderer::onDisable() {
  RenderScene::get().meshes.remove(_slot, [](MeshRenderer* m) -> int32_t& { return m->renderSlot(); });
}

}  // namespace engine
