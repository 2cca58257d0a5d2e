/*
 * Lights list themselves in the shared RenderScene while enabled, and shadowCaster() takes the
 * first in that list that casts shadows with an intensity above 0.
 */
#include "engine/render/DirectionalLight.h"

#include <algorithm>

#include "engine/render/RenderScene.h"
#include "engine/scene/Node.h"

namespace engine {

Vec3 DirectionalLight::direction() const { return normalizeSafe(node().forward()); }

DirectionalLight* DirectionalLight::shadowCaster() {
  for (DirectionalLight* l : RenderScene::get().directionalLights)
    if (l->_castShadows && l->_intensity > 0.f) return l;
  return nullptr;
}

void DirectionalLight::onEnable() {
  auto& list = RenderScene::get().directionalLights;
  // The search keeps a light from being listed twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void DirectionalLight::onDisable() {
  auto& list = RenderScene::get().directionalLights;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
