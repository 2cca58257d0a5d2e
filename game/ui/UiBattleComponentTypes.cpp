// Parameters of the battle screen's template component types (node paths relative to the
// template root; links resolve once the whole template exists):
//   UiBattleMain         tfPaused, tfAimRoot, aimCanvasGroup (a FadeGroup), imgSmallSight (an Image)
//   UiSightSniper        tfAim, btCancel, tfBullets
//   UiSightAssaultRifle  tBulletNum (a Text), slider (a Slider)
//   UiBullet             imagIcon (an Image), showColor, hideColor [r, g, b, a] (0..1)
//   UiScopeAim           crosshair (its graphics turn red over a target), normalColor, targetColor
//   UiMission            tTitle, tContents, tZombies0, tZombies (Texts), cgMission, cgZombies (FadeGroups)
//   UiPlayerHp           igmHeard (a filled Image), tHp (a Text)
//   UiPlayerBlood        (none: the hit flash)
//   UiBattlePaused       btHome, btResume, btClose (Buttons), aniRoot
#include "game/ui/UiBattleComponentTypes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UiBattleMain.h"
#include "game/ui/UiBattlePaused.h"
#include "game/ui/UiBullet.h"
#include "game/ui/UiPlayerBlood.h"
#include "game/ui/UiMission.h"
#include "game/ui/UiPlayerHp.h"
#include "game/ui/UiScopeAim.h"
#include "game/ui/UiSightAssaultRifle.h"
#include "game/ui/UiSightSniper.h"

namespace {

using engine::ComponentRegistry;
using engine::Node;
using engine::TemplateContext;
using json = nlohmann::json;

Node* At(const json& p, const char* key, TemplateContext& ctx) {
  if (!p.contains(key)) return nullptr;
  if (!p[key].is_string()) throw std::runtime_error(ctx.source() + ": " + key + ": expected a node path");
  Node* n = ctx.resolve(p[key].get<std::string>());
  if (!n) throw std::runtime_error(ctx.source() + ": " + key + ": no node at '" + p[key].get<std::string>() + "'");
  return n;
}

template <typename T> void Link(T*& field, const json& p, const char* key, TemplateContext& ctx) {
  Node* n = At(p, key, ctx);
  if (!n) return;
  T** slot = &field;
  ctx.afterBuild([slot, n] { *slot = n->getComponent<T>(); });
}

engine::Vec4 ColourOf(const json& p, const char* key, engine::Vec4 def) {
  if (!p.contains(key)) return def;
  const auto& v = p[key];
  return engine::Vec4(v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.size() > 3 ? v[3].get<float>() : 1.f);
}

}  // namespace

void RegisterBattleUiComponentTypes() {
  ComponentRegistry::addSimple<UiPlayerBlood>("UiPlayerBlood");
  ComponentRegistry::add("UiBattleMain", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiBattleMain>();
    c->tfPaused = At(p, "tfPaused", ctx);
    c->tfAimRoot = At(p, "tfAimRoot", ctx);
    Link(c->aimCanvasGroup, p, "aimCanvasGroup", ctx);
    Link(c->imgSmallSight, p, "imgSmallSight", ctx);
    return c;
  });
  ComponentRegistry::add("UiSightSniper", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiSightSniper>();
    c->tfAim = At(p, "tfAim", ctx);
    c->btCancel = At(p, "btCancel", ctx);
    c->tfBullets = At(p, "tfBullets", ctx);
    return c;
  });
  ComponentRegistry::add("UiSightAssaultRifle", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiSightAssaultRifle>();
    Link(c->tBulletNum, p, "tBulletNum", ctx);
    Link(c->slider, p, "slider", ctx);
    return c;
  });
  ComponentRegistry::add("UiBullet", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiBullet>();
    Link(c->imagIcon, p, "imagIcon", ctx);
    c->showColor = ColourOf(p, "showColor", c->showColor);
    c->hideColor = ColourOf(p, "hideColor", c->hideColor);
    return c;
  });
  ComponentRegistry::add("UiScopeAim", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiScopeAim>();
    c->crosshair = At(p, "crosshair", ctx);
    c->normalColor = ColourOf(p, "normalColor", c->normalColor);
    c->targetColor = ColourOf(p, "targetColor", c->targetColor);
    return c;
  });
  ComponentRegistry::add("UiMission", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiMission>();
    Link(c->tTitle, p, "tTitle", ctx);
    Link(c->tContents, p, "tContents", ctx);
    Link(c->tZombies0, p, "tZombies0", ctx);
    Link(c->tZombies, p, "tZombies", ctx);
    Link(c->cgMission, p, "cgMission", ctx);
    Link(c->cgZombies, p, "cgZombies", ctx);
    return c;
  });
  ComponentRegistry::add("UiPlayerHp", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiPlayerHp>();
    Link(c->igmHeard, p, "igmHeard", ctx);
    Link(c->tHp, p, "tHp", ctx);
    return c;
  });
  ComponentRegistry::add("UiBattlePaused", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiBattlePaused>();
    Link(c->btHome, p, "btHome", ctx);
    Link(c->btResume, p, "btResume", ctx);
    Link(c->btClose, p, "btClose", ctx);
    c->aniRoot = At(p, "aniRoot", ctx);
    return c;
  });
}
