// Parameters of the game's template component types (all optional; node paths are relative
// to the template root; links to other components resolve once the whole template exists):
//   UiManager, UiLayerBasic/Function/Dialog/Tips/Loading   (none)
//   UILoading         version "path", info "path"
//   UiCommonTips      tfRoot "path", tInfo "path", imgIcon "path"
//   UiRefugeLobby     btSetting, btGuns, btNoAds, btShop, btBatting, btCreatures,
//                     imgWeaponIcon, creaturesRed, objGm, tfBattle, aniRoot  (paths)
//   UiRedState        text "path", image "path"
//   UiSettingPanel    aniRoot, version, btClose  (paths)
//   UiSettingItem     settingType "Sound"|"Music"|"Vibration"|"Shadow"|"PowerSaving", on, off, button
//   UiSettingAimSensitivity  lSlider, rSlider, cSlider, aimLevel, btLeft, btRight  (paths)
//   RefugesMsg        moveTime, ambient [r,g,b], sky [r,g,b,a], fog [r,g,b], fogStart, fogEnd,
//                     light "path" (a DirectionalLight), gate, skull, zombie, board, weaponMode,
//                     rooms {"Lobby": {"pos": "path", "look": "path"}, ...}
//   (weapons, cameras, touch areas, the battle screen and the stage folder register their own types)
//   UICustomTextGradient  topColor [r,g,b,a], bottomColor [r,g,b,a] (0..1), center 0.5
//   PrefabUi, PrefabLogic (pool defaults)
#include "game/core/GameComponentTypes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/render/DirectionalLight.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/refuge/RefugesMsg.h"
#include "game/refuge/UiRedState.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/settings/UiSettingPanel.h"
#include "game/ui/UICustomTextGradient.h"
#include "game/ui/UILoading.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiLayerBase.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiQuitConfirm.h"

namespace {

using engine::ComponentRegistry;
using engine::Node;
using engine::TemplateContext;
using json = nlohmann::json;

// Makes every path parameter optional but strict when given. A missing key yields null, while a
// value that is not a string, or a path that leads to no node, throws with the template's source
// and the key, so a mistyped path stops the build instead of passing as an unset field.
Node* PathOf(const json& p, const char* key, TemplateContext& ctx) {
  if (!p.contains(key)) return nullptr;
  if (!p[key].is_string()) throw std::runtime_error(ctx.source() + ": " + key + ": expected a node path");
  Node* n = ctx.resolve(p[key].get<std::string>());
  if (!n) throw std::runtime_error(ctx.source() + ": " + key + ": no node at '" + p[key].get<std::string>() + "'");
  return n;
}

// Links a component field to the component of that type on the node at p[key].
template <typename T> void Link(T*& field, const json& p, const char* key, TemplateContext& ctx) {
  // The path is checked here and now, so a bad one throws during the factory call. Only the
  // component lookup is put off.
  Node* n = PathOf(p, key, ctx);
  if (!n) return;
  // The target node's components may not exist yet while the template is being built, so the field
  // is filled from afterBuild. Its address stays good until then because the component lives on
  // the heap: handing over the unique_ptr moves the ownership, not the object. A component built
  // by value and then moved would break this.
  T** slot = &field;
  ctx.afterBuild([slot, n] { *slot = n->getComponent<T>(); });
}

// Falls back to def only when the key is absent. An array with fewer than three entries, or an
// entry that is not a number, throws from the JSON library; entries after the third are ignored.
engine::Vec3 Vec3Of(const json& p, const char* key, engine::Vec3 def) {
  if (!p.contains(key)) return def;
  const auto& v = p[key];
  return engine::Vec3(v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>());
}

// The fourth entry may be left out and then counts as 1, whatever def holds there: [0.2, 0.4, 0.6]
// becomes (0.2, 0.4, 0.6, 1). The default applies only as a whole, when the key is absent.
engine::Vec4 Vec4Of(const json& p, const char* key, engine::Vec4 def) {
  if (!p.contains(key)) return def;
  const auto& v = p[key];
  return engine::Vec4(v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.size() > 3 ? v[3].get<float>() : 1.f);
}

// For types that read no parameters from the template.
template <typename T> void Simple(const char* name) { ComponentRegistry::addSimple<T>(name); }

// The match is exact and case-sensitive, so "sound" throws just as an unknown word does. A new
// setting needs a line here before templates can name it.
ESettingType SettingTypeOf(const std::string& s, TemplateContext& ctx) {
  if (s == "Sound") return ESettingType::Sound;
  if (s == "Music") return ESettingType::Music;
  if (s == "Vibration") return ESettingType::Vibration;
  if (s == "Shadow") return ESettingType::Shadow;
  if (s == "PowerSaving") return ESettingType::PowerSaving;
  throw std::runtime_error(ctx.source() + ": settingType: '" + s + "' is not a setting");
}

}  // namespace

// Each name is the key templates use, so renaming one breaks the templates that mention it. A
// factory creates the component, copies its parameters and returns it. Node fields are set before
// the return, but fields filled through Link get their value only after the whole template is
// built, so nothing in a factory may read them.
void RegisterGameComponentTypes() {
  Simple<UiManager>("UiManager");
  Simple<UiLayerBasic>("UiLayerBasic");
  Simple<UiLayerFunction>("UiLayerFunction");
  Simple<UiLayerDialog>("UiLayerDialog");
  Simple<UiLayerTips>("UiLayerTips");
  Simple<UiLayerLoading>("UiLayerLoading");
  Simple<PrefabUi>("PrefabUi");

  ComponentRegistry::add("UICustomTextGradient", [](const json& p, Node&, TemplateContext&) {
    auto c = std::make_unique<UICustomTextGradient>();
    // An absent key returns the component's own colour, so leaving out topColor keeps the default
    // set in the class.
    auto color = [&](const char* key, engine::Color32 def) {
      if (!p.contains(key)) return def;
      // The white default is never used, because the key is known to be present at this point.
      const engine::Vec4 v = Vec4Of(p, key, engine::Vec4(1.f));
      return engine::Color32::fromFloat(v);
    };
    c->topColor = color("topColor", c->topColor);
    c->bottomColor = color("bottomColor", c->bottomColor);
    // The current field value is passed as the default, so the class stays the one place where
    // defaults are written.
    c->center = p.value("center", c->center);
    return c;
  });

  ComponentRegistry::add("UILoading", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UILoading>();
    Link(c->version, p, "version", ctx);
    Link(c->info, p, "info", ctx);
    return c;
  });
  ComponentRegistry::add("UiCommonTips", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiCommonTips>();
    // This field holds a node rather than a component, so it needs no afterBuild step and is set
    // straight away.
    c->tfRoot = PathOf(p, "tfRoot", ctx);
    Link(c->tInfo, p, "tInfo", ctx);
    Link(c->imgIcon, p, "imgIcon", ctx);
    return c;
  });
  ComponentRegistry::add("UiRedState", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiRedState>();
    Link(c->text, p, "text", ctx);
    Link(c->_image, p, "image", ctx);
    return c;
  });
  ComponentRegistry::add("UiRefugeLobby", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiRefugeLobby>();
    Link(c->btSetting, p, "btSetting", ctx);
    Link(c->btGuns, p, "btGuns", ctx);
    Link(c->btNoAds, p, "btNoAds", ctx);
    Link(c->btShop, p, "btShop", ctx);
    Link(c->btBatting, p, "btBatting", ctx);
    Link(c->btCreatures, p, "btCreatures", ctx);
    Link(c->imgWeaponIcon, p, "imgWeaponIcon", ctx);
    Link(c->creaturesRed, p, "creaturesRed", ctx);
    // These three are plain nodes and are ready when the factory returns, unlike the links above,
    // which are still waiting.
    c->objGm = PathOf(p, "objGm", ctx);
    c->tfBattle = PathOf(p, "tfBattle", ctx);
    c->aniRoot = PathOf(p, "aniRoot", ctx);
    return c;
  });
  // Takes btYes and btNo as optional node paths; each field receives the component found on that
  // node.
  ComponentRegistry::add("UiQuitConfirm", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiQuitConfirm>();
    Link(c->btYes, p, "btYes", ctx);
    Link(c->btNo, p, "btNo", ctx);
    return c;
  });
  ComponentRegistry::add("UiSettingPanel", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiSettingPanel>();
    c->aniRoot = PathOf(p, "aniRoot", ctx);
    Link(c->version, p, "version", ctx);
    Link(c->btClose, p, "btClose", ctx);
    return c;
  });
  ComponentRegistry::add("UiSettingItem", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiSettingItem>();
    // A missing settingType means "Sound", so an item that forgets the key acts on the sound
    // setting without an error. Only a name that is present and unknown throws.
    c->settingType = SettingTypeOf(p.value("settingType", "Sound"), ctx);
    c->on = PathOf(p, "on", ctx);
    c->off = PathOf(p, "off", ctx);
    Link(c->button, p, "button", ctx);
    return c;
  });
  // Link takes the component type from the field it fills, so changing a field's type also changes
  // what is looked up on the node.
  ComponentRegistry::add("UiSettingAimSensitivity", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiSettingAimSensitivity>();
    Link(c->lSlider, p, "lSlider", ctx);
    Link(c->rSlider, p, "rSlider", ctx);
    Link(c->cSlider, p, "cSlider", ctx);
    Link(c->aimLevel, p, "aimLevel", ctx);
    Link(c->btLeft, p, "btLeft", ctx);
    Link(c->btRight, p, "btRight", ctx);
    return c;
  });
  ComponentRegistry::add("RefugesMsg", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<RefugesMsg>();
    c->moveTime = p.value("moveTime", c->moveTime);
    c->ambient = Vec3Of(p, "ambient", c->ambient);
    // Several keys differ from the fields they fill: "sky" and "fog" set the colours, "light" sets
    // hubLight and "board" sets _textMission.
    c->skyColor = Vec4Of(p, "sky", c->skyColor);
    c->fogColor = Vec3Of(p, "fog", c->fogColor);
    c->fogStart = p.value("fogStart", c->fogStart);
    c->fogEnd = p.value("fogEnd", c->fogEnd);
    Link(c->hubLight, p, "light", ctx);
    c->_tfGate = PathOf(p, "gate", ctx);
    c->_tfSkull = PathOf(p, "skull", ctx);
    c->tfZombie = PathOf(p, "zombie", ctx);
    c->_textMission = PathOf(p, "board", ctx);
    c->_tfWeaponMode = PathOf(p, "weaponMode", ctx);
    // Ties the room names used in templates to the enum. The loop below walks this table and not
    // the JSON, so a room name that is not listed here is ignored without an error.
    const std::pair<const char*, ERefugeBuild> rooms[] = {
        {"Lobby", ERefugeBuild::Lobby}, {"Weapon", ERefugeBuild::Weapon}, {"Creatures", ERefugeBuild::Creatures}, {"Refuges", ERefugeBuild::Refuges}};
    if (p.contains("rooms"))
      for (auto [name, kind] : rooms) {
        // A room the template leaves out adds no entry to buildInfo, which is different from an
        // entry with null nodes.
        if (!p["rooms"].contains(name)) continue;
        const json& r = p["rooms"][name];
        // Each of the three paths is optional by itself. A room given as {"pos": "A"} gets an
        // entry with pos set and with lookTf and build null.
        RefugesMsg::PosInfo info;
        info.pos = PathOf(r, "pos", ctx);
        info.lookTf = PathOf(r, "look", ctx);
        info.build = PathOf(r, "build", ctx);
        c->buildInfo[kind] = info;
      }
    return c;
  });
}
