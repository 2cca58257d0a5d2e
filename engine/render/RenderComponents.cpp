/*
 * Turns JSON parameters into render components, one maker function per type, registered by name at
 * the end. A maker starts from a freshly built object or settings struct, whose current values
 * mostly serve as the defaults, overwrites them from the template, checks what could break later
 * code, and passes the result through finish. Bad content is reported through fail, and the code
 * after such a check relies on it not returning. The environment maker is the one that also
 * changes shared state while building.
 */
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
#include "engine/scene/TemplateParams.h"

namespace engine {
namespace {
namespace rj = renderjson;
using json = nlohmann::json;

// Shared last step of the makers: sets the enabled flag, true when omitted, and hands ownership
// over as the base type.
template <typename T> std::unique_ptr<Component> finish(std::unique_ptr<T> c, TemplateParams& p) {
  c->setEnabled(p.flag("enabled", true));
  return c;
}

// The default is turned into its own word first, so an omitted key goes through the same
// comparison as a written one and comes back as def. No return follows fail, so fail must not come
// back.
BlendMode blendOf(TemplateParams& p, BlendMode def) {
  const std::string s = p.text("blend", def == BlendMode::Alpha ? "alpha" : "additive");
  if (s == "alpha") return BlendMode::Alpha;
  if (s == "additive") return BlendMode::Additive;
  p.fail("blend", "expected \"alpha\" or \"additive\"");
}

// The names must stay in the order of BuiltinTexture, because the index is cast both ways: "smoke"
// is found at 3 and becomes Smoke. A new enumerator before Count needs a name here, or the loop
// reads past the array.
BuiltinTexture textureOf(TemplateParams& p, BuiltinTexture def) {
  static const char* names[] = {"white", "soft", "circle", "smoke", "line"};
  const std::string s = p.text("texture", names[static_cast<int>(def)]);
  for (int i = 0; i < static_cast<int>(BuiltinTexture::Count); ++i)
    if (s == names[i]) return static_cast<BuiltinTexture>(i);
  p.fail("texture", "unknown texture \"" + s + "\" (white, soft, circle, smoke, line)");
}

std::unique_ptr<Component> makeCamera(TemplateParams& p) {
  auto c = std::make_unique<Camera>();
  c->setFieldOfView(p.number("fieldOfView", c->fieldOfView()));
  c->setNearClip(p.number("near", c->nearClip()));
  c->setFarClip(p.number("far", c->farClip()));
  // Tests the values held by the camera, so a single given key is checked against the other's
  // default: near 1000 alone fails against far 1000. The negated comparison also refuses a near
  // that is not a number.
  if (!(c->nearClip() > 0.f) || c->farClip() <= c->nearClip()) p.fail("", "needs 0 < near < far");
  c->setCullingMask(rj::mask(p, "cullingMask", c->cullingMask()));
  const std::string clear = p.text("clear", "color");
  if (clear == "color")
    c->setClearMode(CameraClear::Color);
  else if (clear == "depth")
    c->setClearMode(CameraClear::Depth);
  else if (clear == "none")
    c->setClearMode(CameraClear::None);
  else
    p.fail("clear", "expected \"color\", \"depth\" or \"none\"");
  c->setBackgroundColor(rj::color(p, "background", c->backgroundColor()));
  c->setOrder(p.integer("order", 0));
  c->setViewport(p.vec4("viewport", c->viewport()));
  c->setMain(p.flag("main", false));
  c->setOrthographic(p.flag("orthographic", false));
  c->setOrthographicSize(p.number("orthographicSize", c->orthographicSize()));
  return finish(std::move(c), p);
}

std::unique_ptr<Component> makeDirectional(TemplateParams& p) {
  auto l = std::make_unique<DirectionalLight>();
  // The colour reader works with four components, so the default gets an alpha of 1 and the alpha
  // of the result is dropped.
  l->setColor(Vec3(rj::color(p, "color", Vec4(l->color(), 1.f))));
  l->setIntensity(p.number("intensity", l->intensity()));
  l->setCastShadows(p.flag("shadows", true));
  return finish(std::move(l), p);
}

std::unique_ptr<Component> makePoint(TemplateParams& p) {
  auto l = std::make_unique<PointLight>();
  l->setColor(Vec3(rj::color(p, "color", Vec4(l->color(), 1.f))));
  l->setIntensity(p.number("intensity", l->intensity()));
  l->setRange(p.number("range", l->range()));
  return finish(std::move(l), p);
}

std::unique_ptr<Component> makeMeshRenderer(TemplateParams& p) {
  auto m = std::make_unique<MeshRenderer>();
  // The lambda passes the place in the template along, so an error inside a mesh description can
  // say where it is.
  m->setMesh(p.readWith("mesh", m->mesh(), [](const json& v, const std::string& where) { return MeshLibrary::fromJson(v, where); }));
  m->setColor(rj::color(p, "color", Vec4(1.f)));
  m->setEmissive(p.number("emissive", 0.f));
  m->setUnlit(p.flag("unlit", false));
  m->setCastShadows(p.flag("castShadows", true));
  m->setReceiveShadows(p.flag("receiveShadows", true));
  m->setVisible(p.flag("visible", true));
  return finish(std::move(m), p);
}

// Fills a whole Settings value first and builds the component from it at the end, so a failed
// check leaves no half-configured system.
std::unique_ptr<Component> makeParticles(TemplateParams& p) {
  ParticleSystem::Settings s;
  s.duration = p.number("duration", s.duration);
  s.looping = p.flag("looping", s.looping);
  s.playOnEnable = p.flag("playOnEnable", s.playOnEnable);
  s.startDelay = p.number("startDelay", s.startDelay);
  s.rate = p.number("rate", s.rate);
  std::vector<TemplateParams> bursts = p.objects("bursts");
  // This has to come before the loop: bursts go into a fixed array of kMaxBursts entries and the
  // write below checks nothing.
  if (bursts.size() > ParticleSystem::kMaxBursts) p.fail("bursts", "expected a list of up to 6 bursts");
  for (TemplateParams& b : bursts) {
    ParticleSystem::Burst burst;
    burst.time = b.number("time", 0.f);
    const Vec2 count = rj::range(b, "count", Vec2(10.f));
    // The casts drop the fraction, so [2.7, 5.9] becomes 2 to 5. The range check runs on the
    // truncated numbers, which lets -0.5 through as 0.
    burst.minCount = static_cast<int>(count.x);
    burst.maxCount = static_cast<int>(count.y);
    if (burst.minCount < 0 || burst.maxCount < burst.minCount) b.fail("count", "expected 0 <= min <= max");
    s.bursts[s.burstCount++] = burst;
    // A burst has its own parameter reader, separate from p, so it is finished here on its own.
    b.finish();
  }
  s.lifetime = rj::range(p, "lifetime", s.lifetime);
  s.speed = rj::range(p, "speed", s.speed);
  s.size = rj::range(p, "size", s.size);
  s.rotation = rj::range(p, "rotation", s.rotation);
  s.spin = rj::range(p, "spin", s.spin);
  s.color = rj::color(p, "color", s.color);
  // The untouched default has alpha -1, which marks the second colour as unset; leaving the key
  // out therefore keeps a single start colour.
  s.color2 = rj::color(p, "color2", s.color2);
  // Without the key the count stays 0. The size check protects the fixed key array, and keys are
  // stored in the order given, without sorting or a range check on t.
  if (const json* it = p.raw("sizeOverLife")) {
    if (!it->is_array() || it->size() > ParticleSystem::kMaxKeys) p.fail("sizeOverLife", "expected up to 6 [t, factor] keys");
    for (auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) p.fail("sizeOverLife", "expected [t, factor]");
      s.sizeOverLife[s.sizeKeyCount++] = {k[0].get<float>(), k[1].get<float>()};
    }
  }
  if (const json* it = p.raw("colorOverLife")) {
    if (!it->is_array() || it->size() > ParticleSystem::kMaxKeys) p.fail("colorOverLife", "expected up to 6 [t, colour] keys");
    for (auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number()) p.fail("colorOverLife", "expected [t, colour]");
      // Names are resolved to a plain colour now, so a palette set later does not alter these
      // keys.
      s.colorOverLife[s.colorKeyCount++] = {k[0].get<float>(), Palette::resolve(k[1], p.where("colorOverLife"))};
    }
  }
  s.gravity = p.number("gravity", s.gravity);
  s.drag = p.number("drag", s.drag);
  const std::string shape = p.text("shape", "cone");
  if (shape == "cone")
    s.shape = ParticleSystem::Shape::Cone;
  else if (shape == "sphere")
    s.shape = ParticleSystem::Shape::Sphere;
  else if (shape == "hemisphere")
    s.shape = ParticleSystem::Shape::Hemisphere;
  else
    p.fail("shape", "expected \"cone\", \"sphere\" or \"hemisphere\"");
  s.angle = p.number("angle", s.angle);
  s.radius = p.number("radius", s.radius);
  const std::string space = p.text("space", "world");
  // Both words are checked first, so the comparison below can treat anything but "world" as local.
  if (space != "world" && space != "local") p.fail("space", "expected \"world\" or \"local\"");
  s.worldSpace = space == "world";
  s.maxParticles = p.integer("maxParticles", s.maxParticles);
  if (s.maxParticles < 1 || s.maxParticles > 10000) p.fail("maxParticles", "expected 1..10000");
  s.blend = blendOf(p, s.blend);
  s.texture = textureOf(p, s.texture);
  s.stretch = p.number("stretch", s.stretch);
  return finish(std::make_unique<ParticleSystem>(s), p);
}

std::unique_ptr<Component> makeTrail(TemplateParams& p) {
  auto t = std::make_unique<TrailRenderer>();
  t->time = p.number("time", t->time);
  t->widthStart = p.number("widthStart", t->widthStart);
  t->widthEnd = p.number("widthEnd", t->widthEnd);
  t->colorStart = rj::color(p, "colorStart", t->colorStart);
  t->colorEnd = rj::color(p, "colorEnd", t->colorEnd);
  t->minVertexDistance = p.number("minVertexDistance", t->minVertexDistance);
  t->setEmitting(p.flag("emitting", true));
  t->blend = blendOf(p, t->blend);
  t->texture = textureOf(p, t->texture);
  return finish(std::move(t), p);
}

std::unique_ptr<Component> makeSprite(TemplateParams& p) {
  auto s = std::make_unique<SpriteRenderer>();
  s->color = rj::color(p, "color", s->color);
  s->pixelsPerUnit = p.number("pixelsPerUnit", s->pixelsPerUnit);
  s->size = p.vec2("size", s->size);
  s->pivot = p.vec2("pivot", s->pivot);
  s->flipX = p.flag("flipX", false);
  s->flipY = p.flag("flipY", false);
  s->billboard = p.flag("billboard", false);
  s->blend = blendOf(p, s->blend);
  s->setVisible(p.flag("visible", true));
  // The atlas matters only together with a sprite name; given alone it has no effect, and the
  // sprite renderer keeps its initial image.
  const std::string atlas = p.text("atlas", ""), sprite = p.text("sprite", "");
  if (!sprite.empty()) s->setSprite(atlas, sprite);
  return finish(std::move(s), p);
}

std::unique_ptr<Component> makeEnvironment(TemplateParams& p) {
  // This happens while building, not on enabling, so the palette changes even when the component
  // has "enabled" false.
  if (p.has("palette"))
    Palette::setCurrent(
        p.readWith("palette", Palette::current(), [](const json& v, const std::string& where) { return Palette::fromJson(v, where); }));
  // Check the settings now (bad content fails at load), apply them when enabled.
  for (const char* key : RenderSettings::kKeys) p.raw(key);
  // A throwaway object takes the settings, so a bad value throws here while the shared
  // RenderSettings stay as they are until the component is enabled.
  RenderSettings probe;
  try {
    probe.apply(p.json(), p.place(""));
  } catch (const std::exception& e) {
    // Any standard exception is rethrown as a ContentError that carries the template's source, so
    // callers see one error type for bad content.
    throw ContentError(p.context().source(), e.what());
  }
  // The component stores its own JSON, since it applies the settings on each enable, long after
  // this reader is gone.
  return finish(std::make_unique<RenderEnvironment>(p.json(), p.where("")), p);
}
}  // namespace

// The makers are private to this file, so templates reach them only through these names; call this
// before building a template that uses one.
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
