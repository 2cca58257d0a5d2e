// RenderSettings: the renderer's global look, set by the scene (the stage environment, the
// hub, the weapon room): flat ambient colour, linear fog and the shadow switch.
// The fog mixes towards fogColor between fogStart and fogEnd (distance from the camera);
// cameras usually clear to the same colour so the far town fades into the sky.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Math.h"

namespace engine {

struct RenderSettings {
  Vec3 ambient{0.42f, 0.42f, 0.46f};  // flat ambient light (multiplies the surface colour)
  bool fog = false;
  Vec3 fogColor{0.62f, 0.66f, 0.72f};
  float fogStart = 30.f;
  float fogEnd = 160.f;
  bool shadows = true;          // master switch of the main light's shadow map
  float shadowDistance = 90.f;  // shadows are drawn this far from the main camera
  int shadowMapSize = -1;       // texels per side; -1: the renderer's default
  float shadowStrength = 1.f;   // 1: shadowed surfaces get ambient light only
  int msaa = -1;                // multisampling of the world view (0 or 1 = off; -1: the renderer's default)

  static RenderSettings& get();
  // What the fields mean once the renderer's defaults are filled in.
  int msaaSamples() const { return msaa >= 0 ? msaa : s_defaultMsaa; }
  int shadowMapTexels() const { return shadowMapSize > 0 ? shadowMapSize : s_defaultShadowMapSize; }
  // The renderer's defaults, set once it knows what draws: 4 samples and 2048 texels on a
  // graphics card; a software renderer (every pixel drawn by the CPU) gets no multisampling
  // and a 1024 map, which halves its frame time at little cost to the look.
  static void setRendererDefaults(int msaa, int shadowMapSize) {
    s_defaultMsaa = msaa;
    s_defaultShadowMapSize = shadowMapSize;
  }
  // Applies the fields present in a JSON object (the RenderEnvironment parameters):
  // "ambient", "fog" {"enabled", "color", "start", "end"} or false, "shadows",
  // "shadowDistance", "shadowMapSize", "shadowStrength", "msaa". Throws on bad content.
  // The keys apply() reads.
  static constexpr const char* kKeys[] = {"ambient", "fog", "shadows", "shadowDistance", "shadowMapSize", "shadowStrength", "msaa"};
  void apply(const nlohmann::json& j, const std::string& where);

 private:
  static inline int s_defaultMsaa = 4;
  static inline int s_defaultShadowMapSize = 2048;
};

}  // namespace engine
