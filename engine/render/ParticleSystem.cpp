/*
 * Simulates an effect's particles on the CPU and keeps a bounding sphere around them. Each update
 * ages and moves the live particles, then spends the time step on the start delay and the emission
 * cycle, where bursts and the steady rate spawn new ones, and finally refits the bounds. Settings
 * are clamped when set, and the simulation relies on those limits. Stopping ends emission only;
 * particles already alive run out their lifetimes unless they are cleared too.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
uint32_t g_seed = 0x9E3779B9u;
constexpr float kGravity = 9.81f;

float evalScalar(const ParticleSystem::ScalarKey* k, int n, float t) {
  if (n <= 0) return 1.f;
  if (t <= k[0].t) return k[0].value;
  for (int i = 1; i < n; ++i)
    if (t <= k[i].t) {
      const float span = k[i].t - k[i - 1].t;
      const float f = span > 0.f ? (t - k[i - 1].t) / span : 1.f;
      return k[i - 1].value + (k[i].value - k[i - 1].value) * f;
    }
  return k[n - 1].value;
}

Vec4 evalColor(const ParticleSystem::ColorKey* k, int n, float t) {
  if (n <= 0) return Vec4(1.f);
  if (t <= k[0].t) return k[0].color;
  for (int i = 1; i < n; ++i)
    if (t <= k[i].t) {
      const float span = k[i].t - k[i - 1].t;
      const float f = span > 0.f ? (t - k[i - 1].t) / span : 1.f;
      return glm::mix(k[i - 1].color, k[i].color, f);
    }
  return k[n - 1].color;
}
}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(Settings{}) {}

ParticleSystem::ParticleSystem(const Settings& s) : _rng(g_seed) {
  // Steps the shared seed so that the next system created starts from a different one.
  g_seed = g_seed * 1664525u + 1013904223u;
  // Zero is a fixed point of xorshift: the generator would return 0 forever.
  if (_rng == 0) _rng = 1;
  setSettings(s);
}

void ParticleSystem::setSettings(const Settings& s) {
  _s = s;
  // A cycle needs a length above zero, or the emission loop in simulate would make no progress
  // through its time step.
  _s.duration = std::max(_s.duration, 0.01f);
  _s.maxParticles = std::clamp(_s.maxParticles, 1, 10000);
  _s.burstCount = std::clamp(_s.burstCount, 0, kMaxBursts);
  _s.sizeKeyCount = std::clamp(_s.sizeKeyCount, 0, kMaxKeys);
  _s.colorKeyCount = std::clamp(_s.colorKeyCount, 0, kMaxKeys);
  // Room for every particle up front: no allocation while the effect runs.
  _particles.reserve(static_cast<size_t>(_s.maxParticles));
  // Lowering the limit drops the particles at the end of the list at once.
  if (_particles.size() > static_cast<size_t>(_s.maxParticles)) _particles.resize(static_cast<size_t>(_s.maxParticles));
}

float ParticleSystem::rand01() {
  // xorshift32: cheap, and independent of the game's seeded generator.
  uint32_t x = _rng;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  _rng = x;
  // The top 24 bits over 2^24 fit a float exactly, so the result lies in [0, 1) and never reaches
  // 1.
  return static_cast<float>(x >> 8) * (1.f / 16777216.f);
}

// Restarts the delay, the cycle and the bursts, but leaves live particles in place.
void ParticleSystem::play() {
  _emitting = true;
  _delayLeft = _s.startDelay;
  _cycleTime = 0.f;
  _emitAccumulator = 0.f;
  _burstsFired = 0;
}

void ParticleSystem::stop(bool clearToo) {
  _emitting = false;
  if (clearToo) clear();
}

void ParticleSystem::clear() {
  _particles.clear();
  _boundsRadius = 0.f;
}

void ParticleSystem::onEnable() {
  RenderScene::get().particles.add(this, _slot);
  if (_s.playOnEnable) play();
}

void ParticleSystem::onDisable() {
  RenderScene::get().particles.remove(_slot, [](ParticleSystem* p) -> int32_t& { return p->renderSlot(); });
  stop(true);
}

void ParticleSystem::onUpdate() { simulate(Time::deltaTime()); }

Vec3 ParticleSystem::emitterPosition() const { return node().position(); }
Quat ParticleSystem::emitterRotation() const { return node().rotation(); }

float ParticleSystem::sizeOf(const Particle& p) const {
  return p.size * evalScalar(_s.sizeOverLife, _s.sizeKeyCount, p.lifetime > 0.f ? p.age / p.lifetime : 1.f);
}

Vec4 ParticleSystem::colorOf(const Particle& p) const {
  return p.color * evalColor(_s.colorOverLife, _s.colorKeyCount, p.lifetime > 0.f ? p.age / p.lifetime : 1.f);
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
  if (_particles.size() >= static_cast<size_t>(_s.maxParticles)) return;
  // Direction and offset in the emitter's frame (+Z forward).
  Vec3 dir(0.f, 0.f, 1.f), offset(0.f);
  switch (_s.shape) {
    case Shape::Cone: {
      const float half = glm::radians(std::clamp(_s.angle, 0.f, 180.f));
      // Picking the cosine evenly between cos(half) and 1 spreads directions evenly over the
      // cone's solid angle; picking the angle evenly would crowd them around the axis.
      const float cosT = 1.f - rand01() * (1.f - std::cos(half));
      const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
      const float phi = rand01() * 6.2831853f;
      dir = Vec3(std::cos(phi) * sinT, std::sin(phi) * sinT, cosT);
      // The square root spreads points evenly over the disc's area: a random 0.25 lands at half
      // the radius.
      const float r = _s.radius * std::sqrt(rand01());
      const float a = rand01() * 6.2831853f;
      offset = Vec3(std::cos(a) * r, std::sin(a) * r, 0.f);
      break;
    }
    case Shape::Sphere:
    case Shape::Hemisphere: {
      const float z = rand01() * 2.f - 1.f;
      const float phi = rand01() * 6.2831853f;
      const float s = std::sqrt(std::max(0.f, 1.f - z * z));
      // A hemisphere folds the backward half onto the forward one, so no sample is thrown away.
      dir = Vec3(std::cos(phi) * s, std::sin(phi) * s, _s.shape == Shape::Hemisphere ? std::abs(z) : z);
      // The cube root fills the volume evenly (0.125 gives half the radius), and the offset
      // follows the direction, so particles fly straight out from the centre.
      offset = dir * (_s.radius * std::cbrt(rand01()));
      break;
    }
  }
  Particle p;
  const float speed = randRange(_s.speed);
  // World-space particles take the emitter's placement once, at birth, and do not follow it later;
  // the others stay in its local frame.
  if (_s.worldSpace && created()) {
    const Quat q = emitterRotation();
    p.position = emitterPosition() + q * offset;
    p.velocity = q * dir * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  p.age = 0.f;
  p.lifetime = std::max(randRange(_s.lifetime), 1e-3f);
  p.size = randRange(_s.size);
  p.rotation = glm::radians(randRange(_s.rotation));
  p.spin = glm::radians(randRange(_s.spin));
  // A negative alpha in color2 turns blending off; otherwise one random factor mixes all four
  // channels.
  p.color = _s.color2.w >= 0.f ? glm::mix(_s.color, _s.color2, rand01()) : _s.color;
  _particles.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.f) dt = 0.f;
  // Live particles first, so particles emitted this step start exactly at the emitter.
  const Vec3 gravity = Vec3(0.f, -kGravity * _s.gravity, 0.f);
  // Clamped at 0 so that a long step stops a particle instead of reversing it: drag 2 over 1 s
  // would otherwise give -1.
  const float damp = std::max(0.f, 1.f - _s.drag * dt);
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so order is not kept, and i stays put because the moved
      // particle has yet to be updated.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (_emitting) {
    float remaining = dt;
    // Only the time left after the delay emits: a delay of 0.3 s in a 0.5 s step leaves 0.2 s.
    if (_delayLeft > 0.f) {
      const float used = std::min(_delayLeft, remaining);
      _delayLeft -= used;
      remaining -= used;
    }
    // Bursts fire once the cycle time reaches them (a burst at 0 fires on the first step
    // after play(), even at time scale 0); the rate accumulates fractions across frames.
    int cycles = 0;
    while (_emitting && _delayLeft <= 0.f) {
      // Steps end at the cycle's end: at 0.9 of a 1 s cycle, 0.3 s is split into 0.1 here and,
      // when looping, 0.2 in the next cycle.
      const float step = std::min(remaining, _s.duration - _cycleTime);
      const float to = _cycleTime + step;
      for (int b = 0; b < _s.burstCount; ++b) {
        const Burst& burst = _s.bursts[b];
        // One bit per burst keeps it from firing twice in a cycle.
        if ((_burstsFired & (1u << b)) || burst.time > to) continue;
        _burstsFired |= 1u << b;
        const int span = std::max(burst.maxCount - burst.minCount, 0);
        // Counts from minCount to maxCount are equally likely: for 2..5, span is 3 and a random
        // 0.6 gives 2 + 2 = 4. The min guards against rounding up to span + 1.
        emit(burst.minCount + std::min(static_cast<int>(rand01() * static_cast<float>(span + 1)), span));
      }
      // At rate 30 and steps of 1/60 s this gains 0.5 a step, so a particle appears every second
      // step.
      _emitAccumulator += _s.rate * step;
      const int n = static_cast<int>(_emitAccumulator);
      _emitAccumulator -= static_cast<float>(n);
      emit(n);
      _cycleTime = to;
      remaining -= step;
      if (_cycleTime >= _s.duration - 1e-6f) {
        if (!_s.looping) {
          _emitting = false;
          break;
        }
        _cycleTime = 0.f;
        _burstsFired = 0;
        if (++cycles > 1000) break;  // a huge step: the rest is lost rather than spinning
      }
      if (remaining <= 0.f) break;
    }
  }
  updateBounds();
}

void ParticleSystem::updateBounds() {
  if (_particles.empty()) {
    _boundsRadius = 0.f;
    _boundsCenter = created() ? emitterPosition() : Vec3(0.f);
    return;
  }
  Vec3 lo = _particles[0].position, hi = lo;
  float maxSize = 0.f;
  for (const Particle& p : _particles) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
    maxSize = std::max(maxSize, p.size);
  }
  float curveMax = 1.f;
  for (int i = 0; i < _s.sizeKeyCount; ++i) curveMax = std::max(curveMax, _s.sizeOverLife[i].value);
  const Vec3 c = (lo + hi) * 0.5f;
  // Half the box's diagonal reaches the farthest centre, and the largest size times the curve's
  // peak covers the particle itself. Centres from (0,0,0) to (2,0,0) with size 0.5 and no size
  // keys give a radius of 1.5.
  _boundsRadius = glm::length(hi - lo) * 0.5f + maxSize * curveMax;
  // Local particles have local bounds, so their centre is moved into the world by the emitter's
  // placement.
  _boundsCenter = (_s.worldSpace || !created()) ? c : emitterPosition() + emitterRotation() * c;
}

void ParticleSystem::playAll(Node& root) {
  root.visit([](Node& n) {
    for (auto& c : n.components())
      if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) p->play();
  });
}

void ParticleSystem::stopAll(Node& root, bool clearToo) {
  root.visit([clearToo](Node& n) {
    for (auto& c : n.components())
      if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) p->stop(clearToo);
  });
}

// One playing system anywhere under root makes this false; a tree without particle systems counts
// as stopped.
bool ParticleSystem::allStopped(Node& root) {
  bool stopped = true;
  root.visit([&stopped](Node& n) {
    for (auto& c : n.components())
      if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && p->isPlaying()) stopped = false;
  });
  return stopped;
}

}  // namespace engine
