// RenderTestScene: a small street of the game's kind for render tests — lit low-poly
// houses, a tower, parked cars, props, jointed figures, a fire and smoke effect spawned at
// scale 0, fog and the sun's shadows — seen by a main camera, with a gun camera drawing a
// weapon over it (depth-only clear) and an object on a layer the main camera does not draw.
//
// Used by the e2e render program (tests/e2e/render) and by anything that wants to draw on
// top of it (the UI scene adds its panel over this). The probe points are world positions
// whose pixels tell whether shadow, fog, particles and layer culling work.
#pragma once
#include <vector>

#include "engine/app/Math.h"

namespace engine {
class Node;
class Camera;
class DirectionalLight;
class ParticleSystem;
}  // namespace engine

namespace rendertest {

struct Options {
  bool shadows = true;
  // Seconds of particle simulation run at build time, so a single frame shows full effects.
  float prewarm = 2.f;
};

struct Probes {
  engine::Vec3 shadowedGround{0.f};  // asphalt inside the tower's shadow
  engine::Vec3 litGround;            // asphalt in full sun, same lighting otherwise
  engine::Vec3 nearSign;             // lit face of the near sign (no fog)
  engine::Vec3 farSign;              // the same face of an identical sign deep in the fog
  float farSignFogKeep = 0.f;        // fraction of the far sign's own colour the fog leaves
  engine::Vec3 fire;                 // centre of the fire effect
  engine::Vec3 hiddenBox;            // centre of the box on the culled layer
  engine::Vec3 gun;                  // a point on the gun model (seen by the gun camera), in front of
                                     // the sandbags on screen but behind them in depth
  engine::Vec3 sandbags;             // a point on the sandbags beside the gun
  engine::Vec4 hiddenColor;          // the culled box's colour (must not appear)
  engine::Vec4 gunColor;             // the gun's base colour
  engine::Vec4 skyColor;             // background = fog colour
};

struct Scene {
  engine::Node* root = nullptr;
  engine::Camera* mainCamera = nullptr;
  engine::Camera* gunCamera = nullptr;
  engine::DirectionalLight* sun = nullptr;
  std::vector<engine::ParticleSystem*> effects;
  Probes probes;
};

// Layers the scene uses.
constexpr int kWorldLayer = 0;
constexpr int kHiddenLayer = 5;
constexpr int kGunLayer = 30;
constexpr int kFxLayer = 31;

// Builds the scene under `parent` (which must be active in a world) and sets the render
// settings (ambient, fog, shadows) and the palette.
Scene buildRenderTestScene(engine::Node& parent, const Options& options = {});

}  // namespace rendertest
