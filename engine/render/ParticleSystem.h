// ParticleSystem: CPU particles drawn as camera-facing quads (blood puffs, sparks, dust,
// smoke, fire). Emission over time and in bursts during a cycle of `duration` seconds,
// looping or one-shot; each particle has a lifetime, a start speed along the emitter shape,
// gravity and drag, and size and colour curves over its life. Simulated on scaled time in
// the update phase, only while its node is active (parked pool effects cost nothing and come
// back empty).
//
// Particle sizes, speeds and the emitter shape are in world units and ignore the node's
// scale: an effect spawned with local scale 0 still shows at full size. Positions follow the
// node's world position and rotation.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/app/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

class ParticleSystem : public Component {
 public:
  enum class Shape : int { Cone, Sphere, Hemisphere };
  static constexpr int kMaxKeys = 6;
  static constexpr int kMaxBursts = 6;
  struct Burst {
    float time = 0.f;  // seconds into the cycle
    int minCount = 10, maxCount = 10;
  };
  struct ScalarKey {
    float t = 0.f, value = 1.f;
  };
  struct ColorKey {
    float t = 0.f;
    Vec4 color{1.f};
  };
  // Every parameter, with its default; JSON keys have the same names.
  struct Settings {
    float duration = 1.f;
    bool looping = true;
    bool playOnEnable = true;
    float startDelay = 0.f;
    float rate = 10.f;  // particles per second
    int burstCount = 0;
    Burst bursts[kMaxBursts];
    Vec2 lifetime{1.f, 1.f};  // random in [x, y]
    Vec2 speed{1.f, 1.f};
    Vec2 size{0.2f, 0.2f};
    Vec2 rotation{0.f, 0.f};  // start angle in degrees, random in range
    Vec2 spin{0.f, 0.f};      // degrees per second
    Vec4 color{1.f};
    Vec4 color2{-1.f};  // when set (alpha >= 0): start colour random between color and color2
    int sizeKeyCount = 0;
    ScalarKey sizeOverLife[kMaxKeys];  // multiplier of the start size
    int colorKeyCount = 0;
    ColorKey colorOverLife[kMaxKeys];  // multiplier of the start colour
    float gravity = 0.f;               // times 9.81 down
    float drag = 0.f;                  // speed lost per second (fraction)
    Shape shape = Shape::Cone;
    float angle = 25.f;  // cone half-angle in degrees, around the node's +Z
    float radius = 0.f;  // emission radius
    bool worldSpace = true;
    int maxParticles = 100;
    BlendMode blend = BlendMode::Alpha;
    BuiltinTexture texture = BuiltinTexture::Soft;
    float stretch = 0.f;  // > 0: quads stretch along the velocity by speed * stretch
  };
  struct Particle {
    Vec3 position;  // world (or emitter-local in local space)
    Vec3 velocity;
    float age, lifetime;
    float size, rotation, spin;
    Vec4 color;
  };

  ParticleSystem();
  explicit ParticleSystem(const Settings& s);
  const char* typeName() const override { return "ParticleSystem"; }

  const Settings& settings() const { return _s; }
  // Replaces the settings (existing particles stay).
  void setSettings(const Settings& s);

  // Starts a new cycle (from the start delay). Already live particles stay.
  void play();
  // Stops emitting; with clear the live particles go too.
  void stop(bool clear = false);
  void clear();
  // Emitting, or particles still alive: what "has not stopped" means for pooled effects.
  bool isPlaying() const { return _emitting || !_particles.empty(); }
  bool isEmitting() const { return _emitting; }
  // Emits count particles now, whatever the state.
  void emit(int count);
  // Advances by dt seconds (the update phase calls it with the scaled frame time).
  void simulate(float dt);

  size_t particleCount() const { return _particles.size(); }
  const std::vector<Particle>& particles() const { return _particles; }
  // World-space centre and radius around the live particles (culling and sorting).
  const Vec3& boundsCenter() const { return _boundsCenter; }
  float boundsRadius() const { return _boundsRadius; }
  // Emitter pose used for local-space particles.
  Vec3 emitterPosition() const;
  Quat emitterRotation() const;
  // Size and colour of a particle now.
  float sizeOf(const Particle& p) const;
  Vec4 colorOf(const Particle& p) const;

  // Every particle system of a subtree (own node first, inactive nodes included).
  static void playAll(Node& root);
  static void stopAll(Node& root, bool clear = false);
  // True when no system in the subtree is playing (a subtree without systems counts).
  static bool allStopped(Node& root);

  int32_t& renderSlot() { return _slot; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void spawnOne();
  float rand01();
  float randRange(const Vec2& r) { return r.x + (r.y - r.x) * rand01(); }
  void updateBounds();

  Settings _s;
  std::vector<Particle> _particles;
  bool _emitting = false;
  float _delayLeft = 0.f;
  float _cycleTime = 0.f;
  float _emitAccumulator = 0.f;
  uint32_t _burstsFired = 0;  // bit per burst this cycle
  uint32_t _rng;
  Vec3 _boundsCenter{0.f};
  float _boundsRadius = 0.f;
  int32_t _slot = -1;
};

}  // namespace engine
