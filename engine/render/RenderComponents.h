// The render component types as templates name them, with their JSON parameters (every
// field optional; defaults as in each component's header). Colours are "#rrggbb(aa)",
// palette names or [r, g, b(, a)]; every entry also takes "enabled" (true).
//
//   "Camera"           fieldOfView 60, near 0.3, far 1000, cullingMask (number or list of
//                      layers; all), clear "color" | "depth" | "none", background colour,
//                      order 0, viewport [x, y, w, h] (0..1 from the bottom-left), main false,
//                      orthographic false, orthographicSize 5
//   "DirectionalLight" color, intensity 1, shadows true
//   "PointLight"       color, intensity 1, range 10
//   "MeshRenderer"     mesh (a MeshLibrary name or description), color (tint) white,
//                      emissive 0, unlit false, castShadows true, receiveShadows true,
//                      visible true
//   "ParticleSystem"   duration 1, looping true, playOnEnable true, startDelay 0, rate 10,
//                      bursts [{"time": 0, "count": n or [min, max]}], lifetime, speed,
//                      size, rotation, spin (number or [min, max]), color, color2,
//                      sizeOverLife [[t, factor], ...], colorOverLife [[t, colour], ...],
//                      gravity 0, drag 0, shape "cone" | "sphere" | "hemisphere", angle 25,
//                      radius 0, space "world" | "local", maxParticles 100,
//                      blend "alpha" | "additive", texture "soft" | "circle" | "smoke" |
//                      "line" | "white", stretch 0
//   "TrailRenderer"    time 0.3, widthStart 0.1, widthEnd 0, colorStart, colorEnd,
//                      minVertexDistance 0.1, emitting true, blend "additive", texture "line"
//   "SpriteRenderer"   atlas, sprite, color, pixelsPerUnit 100, size [w, h], pivot [0.5, 0.5],
//                      flipX, flipY, billboard false, blend "alpha", visible true
//   "RenderEnvironment" ambient, fog false | {"color", "start", "end"}, shadows,
//                      shadowDistance, shadowMapSize, shadowStrength, msaa, palette {...}
#pragma once

namespace engine {

// Registers every render type with ComponentRegistry (idempotent; Renderer::install calls it).
void registerRenderComponents();

}  // namespace engine
