/*
 * Keeps the scene's shared list of point lights in step with enabling: a light joins once and
 * takes itself out again.
 */
#include "engine/render/PointLight.h"

#include <algorithm>

#include "engine/render/RenderScene.h"

namespace engine {

void PointLight::onEnable() {
  auto& list = RenderScene::get().pointLights;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void PointLight::onDisable() {
  auto& list = RenderScene::get().pointLights;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
