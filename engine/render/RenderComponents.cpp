#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderJson.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
namespace rj = renderjson;
using json = nlohmann::json;

std::string whereOf(const TemplateContext& ctx, const Node& node, const char* type) {
  return ctx.source() + ": node \"" + node.name() + "\": " + type;
}

template <typename T> std::unique_ptr<Component> finish(std::unique_ptr<T> c, const json& p, const std::string& w) {
  c->setEnabled(rj::boolean(p, "enabled", true, w));
  return c;
}

BlendMode blendOf(const json& p, BlendMode def, const std::string& w) {
  const std::string s = rj::text(p, "blend", def == BlendMode::Alpha ? "alpha" : "additive", w);
  if (s == "alpha") return BlendMode::Alpha;
  if (s == "additive") return BlendMode::Additive;
  rj::fail(w + ".blend", "expected \"alpha\" or \"additive\"");
}

BuiltinTexture textureOf(const json& p, BuiltinTexture def, const std::string& w) {
  static const char* names[] = {"white", "soft", "circle", "smoke", "line"};
  const std::string s = rj::text(p, "texture", names[static_cast<int>(def)], w);
  for (int i = 0; i < static_cast<int>(BuiltinTexture::Count); ++i)
    if (s == names[i]) return static_cast<BuiltinTexture>(i);
  rj::fail(w + ".texture", "unknown texture \"" + s + "\" (white, soft, circle, smoke, line)");
}

std::unique_ptr<Component> makeCamera(const json& p, Node& node, TemplateContext& ctx) {
  const std::string w = whereOf(ctx, node, "Camera");
  auto c = std::make_unique<Camera>();
  c->setFieldOfView(rj::number(p, "fieldOfView", c->fieldOfView(), w));
  c->setNearClip(rj::number(p, "near", c->nearClip(), w));
  c->setFarClip(rj::number(p, "far", c->farClip(), w));
  if (!(c->nearClip() > 0.f) || c->farClip() <= c->nearClip()) rj::fail(w, "needs 0 < near < far");
  c->setCullingMask(rj::mask(p, "cullingMask", c->cullingMask(), w));
  const std::string clear = rj::text(p, "clear", "color", w);
  if (clear == "color") c->setClearMode(CameraClear::Color);
  else if (clear == "depth") c->setClearMode(CameraClear::Depth);
  else if (clear == "none") c->setClearMode(CameraClear::None);
  else rj::fail(w + ".clear", "expected \"color\", \"depth\" or \"none\"");
  c->setBackgroundColor(rj::color(p, "background", c->backgroundColor(), w));
  c->setOrder(rj::integer(p, "order", 0, w));
  c->setViewport(rj::vec4(p, "viewport", c->viewport(), w));
  c->setMain(rj::boolean(p, "main", false, w));
  c->setOrthographic(rj::boolean(p, "orthographic", false, w));
  c->setOrthographicSize(rj::number(p, "orthographicSize", c->orthographicSize(), w));
  return finish(std::move(c), p, w);
}

std::unique_ptr<Component> makeDirectional(const json& p, Node& node, TemplateContext& ctx) {
  const std::string w = whereOf(ctx, node, "DirectionalLight");
  auto l = std::make_unique<DirectionalLight>();
  l->setColor(Vec3(rj::color(p, "color", Vec4(l->color(), 1.f), w)));
  l->setIntensity(rj::number(p, "intensity", l->intensity(), w));
  l->setCastShadows(rj::boolean(p, "shadows", true, w));
  return finish(std::move(l), p, w);
}

std::unique_ptr<Component> makePoint(const json& p, Node& node, TemplateContext& ctx) {
  const std::string w = whereOf(ctx, node, "PointLight");
  auto l = std::make_unique<PointLight>();
  l->setColor(Vec3(rj::color(p, "color", Vec4(l->color(), 1.f), w)));
  l->setIntensity(rj::number(p, "intensity", l->intensity(), w));
  l->setRange(rj::number(p, "range", l->range(), w));
  return finish(std::move(l), p, w);
}

std::unique_ptr<Component> makeMeshRenderer(const json& p, Node& node, TemplateContext& ctx) {
  const std::string w = whereOf(ctx, node, "MeshRenderer");
  auto m = std::make_unique<MeshRenderer>();
  if (auto it = p.find("mesh"); it != p.end()) m->setMesh(MeshLibrary::fromJson(*it, w + ".mesh"));
  m->setColor(rj::color(p, "color", Vec4(1.f), w));
  m->setEmissive(rj::number(p, "emissive", 0.f, w));
  m->setUnlit(rj::boolean(p, "unlit", false, w));
  m->setCastShadows(rj::boolean(p, "castShadows", true, w));
  m->setReceiveShadows(rj::boolean(p, "receiveShadows", true, w));
  m->setVisible(rj::boolean(p, "visible", true, w));
  return finish(std::move(m), p, w);
}

std::unique_ptr<Component> makeParticles(const json& p, Node& node, TemplateContext& ctx) {
  const std::string w = whereOf(ctx, node, "ParticleSystem");
  ParticleSystem::Settings s;
  s.duration = rj::number(p, "duration", s.duration, w);
  s.looping = rj::boolean(p, "looping", s.looping, w);
  s.playOnEnable = rj::boolean(p, "playOnEnable", s.playOnEnable, w);
  s.startDelay = rj::number(p, "startDelay", s.startDelay, w);
  s.rate = rj::number(p, "rate", s.rate, w);
  if (auto it = p.find("bursts"); it != p.end()) {
    if (!it->is_array() || it->size() > ParticleSystem::kMaxBursts) rj::fail(w + ".bursts", "expected a list of up to 6 bursts");
    for (auto& b : *it) {
      if (!b.is_object()) rj::fail(w + ".bursts", "a burst is {\"time\": t, \"count\": n}");
      ParticleSystem::Burst burst;
      burst.time = rj::number(b, "time", 0.f, w + ".bursts");
      const Vec2 count = rj::range(b, "count", Vec2(10.f), w + ".bursts");
      burst.minCount = static_cast<int>(count.x);
      burst.maxCount = static_cast<int>(count.y);
      if (burst.minCount < 0 || burst.maxCount < burst.minCount) rj::fail(w + ".bursts", "bad count");
      s.bursts[s.burstCount++] = burst;
    }
  }
  s.lifetime = rj::range(p, "lifetime", s.lifetime, w);
  s.speed = rj::range(p, "speed", s.speed, w);
  s.size = rj::range(p, "size", s.size, w);
  s.rotation = rj::range(p, "rotation", s.rotation, w);
  s.spin = rj::range(p, "spin", s.spin, w);
  s.color = rj::color(p, "color", s.color, w);
  s.color2 = rj::color(p, "color2", s.color2, w);
  if (auto it = p.find("sizeOverLife"); it != p.end()) {
    if (!it->is_array() || it->size() > ParticleSystem::kMaxKeys) rj::fail(w + ".sizeOverLife", "expected up to 6 [t, factor] keys");
    for (auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) rj::fail(w + ".sizeOverLife", "expected [t, factor]");
      s.sizeOverLife[s.sizeKeyCount++] = {k[0].get<float>(), k[1].get<float>()};
    }
  }
  if (auto it = p.find("colorOverLife"); it != p.end()) {
    if (!it->is_array() || it->size() > ParticleSystem::kMaxKeys) rj::fail(w + ".colorOverLife", "expected up to 6 [t, colour] keys");
    for (auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number()) rj::fail(w + ".colorOverLife", "expected [t, colour]");
      s.colorOverLife[s.colorKeyCount++] = {k[0].get<float>(), Palette::resolve(k[1], w + ".colorOverLife")};
    }
  }
  s.gravity = rj::number(p, "gravity", s.gravity, w);
  s.drag = rj::number(p, "drag", s.drag, w);
  const std::string shape = rj::text(p, "shape", "cone", w);
  if (shape == "cone") s.shape = ParticleSystem::Shape::Cone;
  else if (shape == "sphere") s.shape = ParticleSystem::Shape::Sphere;
  else if (shape == "hemisphere") s.shape = ParticleSystem::Shape::Hemisphere;
  else rj::fail(w + ".shape", "expected \"cone\", \"sphere\" or \"hemisphere\"");
  s.angle = rj::number(p, "angle", s.angle, w);
  s.radius = rj::number(p, "radius", s.radius, w);
  const std::string space = rj::text(p, "space", "world", w);
  if (space != "world" && space != "local") rj::fail(w + ".space", "expected \"world\" or \"local\"");
  s.worldSpace = space == "world";
  s.maxParticles = rj::integer(p, "maxParticles", s.maxParticles, w);
  if (s.maxParticles < 1 || s.maxParticles > 10000) rj::fail(w + ".maxParticles", "expected 1..10000");
  s.blend = blendOf(p, s.blend, w);
  s.texture = textureOf(p, s.texture, w);
  s.stretch = rj::number(p, "stretch", s.stretch, w);
  return finish(std::make_unique<ParticleSystem>(s), p, w);
}

std::unique_ptr<Component> makeTrail(const json& p, Node& node, TemplateContext& ctx) {
  const std::string w = whereOf(ctx, node, "TrailRenderer");
  auto t = std::make_unique<TrailRenderer>();
  t->time = rj::number(p, "time", t->time, w);
  t->widthStart = rj::number(p, "widthStart", t->widthStart, w);
  t->widthEnd = rj::number(p, "widthEnd", t->widthEnd, w);
  t->colorStart = rj::color(p, "colorStart", t->colorStart, w);
  t->colorEnd = rj::color(p, "colorEnd", t->colorEnd, w);
  t->minVertexDistance = rj::number(p, "minVertexDistance", t->minVertexDistance, w);
  t->setEmitting(rj::boolean(p, "emitting", true, w));
  t->blend = blendOf(p, t->blend, w);
  t->texture = textureOf(p, t->texture, w);
  return finish(std::move(t), p, w);
}

std::unique_ptr<Component> makeSprite(const json& p, Node& node, TemplateContext& ctx) {
  const std::string w = whereOf(ctx, node, "SpriteRenderer");
  auto s = std::make_unique<SpriteRenderer>();
  s->color = rj::color(p, "color", s->color, w);
  s->pixelsPerUnit = rj::number(p, "pixelsPerUnit", s->pixelsPerUnit, w);
  s->size = rj::vec2(p, "size", s->size, w);
  s->pivot = rj::vec2(p, "pivot", s->pivot, w);
  s->flipX = rj::boolean(p, "flipX", false, w);
  s->flipY = rj::boolean(p, "flipY", false, w);
  s->billboard = rj::boolean(p, "billboard", false, w);
  s->blend = blendOf(p, s->blend, w);
  s->setVisible(rj::boolean(p, "visible", true, w));
  const std::string atlas = rj::text(p, "atlas", "", w), sprite = rj::text(p, "sprite", "", w);
  if (!sprite.empty()) s->setSprite(atlas, sprite);
  return finish(std::move(s), p, w);
}

std::unique_ptr<Component> makeEnvironment(const json& p, Node& node, TemplateContext& ctx) {
  const std::string w = whereOf(ctx, node, "RenderEnvironment");
  if (auto it = p.find("palette"); it != p.end()) Palette::setCurrent(Palette::fromJson(*it, w + ".palette"));
  // Check the settings now (bad content fails at load), apply them when enabled.
  RenderSettings probe;
  probe.apply(p, w);
  return finish(std::make_unique<RenderEnvironment>(p, w), p, w);
}
}  // namespace

void registerRenderComponents() {
  ComponentRegistry::add("Camera", makeCamera);
  ComponentRegistry::add("DirectionalLight", makeDirectional);
  ComponentRegistry::add("PointLight", makePoint);
  ComponentRegistry::add("MeshRenderer", makeMeshRenderer);
  ComponentRegistry::add("ParticleSystem", makeParticles);
  ComponentRegistry::add("TrailRenderer", makeTrail);
  ComponentRegistry::add("SpriteRenderer", makeSprite);
  ComponentRegistry::add("RenderEnvironment", makeEnvironment);
}

}  // namespace engine
