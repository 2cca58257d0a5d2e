#include "game/ui/UiComponentTypes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiCoinCell.h"
#include "game/ui/UiGameFailed.h"
#include "game/ui/UiGameWin.h"
#include "game/ui/UiGuide.h"
#include "game/ui/UiCharacterHeadPanel.h"
#include "game/ui/UiDamage.h"
#include "game/ui/UiShootHeadMsg.h"

namespace {

using engine::Node;
using engine::TemplateContext;
using json = nlohmann::json;

Node* NodeAt(const json& path, const char* key, TemplateContext& ctx) {
  if (!path.is_string()) throw std::runtime_error(ctx.source() + ": " + key + ": expected a node path");
  Node* n = ctx.resolve(path.get<std::string>());
  if (!n) throw std::runtime_error(ctx.source() + ": " + key + ": no node at '" + path.get<std::string>() + "'");
  return n;
}

Node* PathOf(const json& p, const char* key, TemplateContext& ctx) { return p.contains(key) ? NodeAt(p[key], key, ctx) : nullptr; }

// The component of type T on the node at p[key], linked once the whole template exists.
template <typename T> void Link(T*& field, const json& p, const char* key, TemplateContext& ctx) {
  Node* n = PathOf(p, key, ctx);
  if (!n) return;
  T** slot = &field;
  ctx.afterBuild([slot, n] { *slot = n->getComponent<T>(); });
}

template <typename T> void LinkList(std::vector<T*>& field, const json& p, const char* key, TemplateContext& ctx) {
  if (!p.contains(key)) return;
  if (!p[key].is_array()) throw std::runtime_error(ctx.source() + ": " + key + ": expected a list of node paths");
  std::vector<Node*> nodes;
  for (const auto& e : p[key]) nodes.push_back(NodeAt(e, key, ctx));
  std::vector<T*>* slot = &field;
  ctx.afterBuild([slot, nodes] {
    slot->clear();
    for (Node* n : nodes) {
      if constexpr (std::is_same_v<T, Node>) slot->push_back(n);
      else slot->push_back(n->getComponent<T>());
    }
  });
}

EGameWinItemType ItemTypeOf(const std::string& s, TemplateContext& ctx) {
  if (s == "StarLevel") return EGameWinItemType::StarLevel;
  if (s == "Mission") return EGameWinItemType::Mission;
  if (s == "HeadShot") return EGameWinItemType::HeadShot;
  if (s == "Total") return EGameWinItemType::Total;
  throw std::runtime_error(ctx.source() + ": itemType: '" + s + "' is not a reward item");
}

}  // namespace

void RegisterUiComponentTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::add("UiGameWin", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiGameWin>();
    c->aniRoot = PathOf(p, "aniRoot", ctx);
    c->tfNext = PathOf(p, "tfNext", ctx);
    c->objBossMission = PathOf(p, "objBossMission", ctx);
    LinkList(c->starIcon, p, "starIcon", ctx);
    LinkList(c->starFx, p, "starFx", ctx);
    LinkList(c->uiGameWinItems, p, "uiGameWinItems", ctx);
    Link(c->tMission, p, "tMission", ctx);
    Link(c->tMissionBk, p, "tMissionBk", ctx);
    Link(c->btRefuges, p, "btRefuges", ctx);
    Link(c->btRv, p, "btRv", ctx);
    Link(c->btNoThanks, p, "btNoThanks", ctx);
    Link(c->btNext, p, "btNext", ctx);
    Link(c->cgNoThanks, p, "cgNoThanks", ctx);
    return c;
  });
  ComponentRegistry::add("UiGameWinItem", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiGameWinItem>();
    c->itemType = ItemTypeOf(p.value("itemType", "Mission"), ctx);
    Link(c->coin, p, "coin", ctx);
    return c;
  });
  ComponentRegistry::add("UiGameFailed", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiGameFailed>();
    Link(c->txtInfo, p, "txtInfo", ctx);
    Link(c->btRestart, p, "btRestart", ctx);
    Link(c->btRefuges, p, "btRefuges", ctx);
    return c;
  });
  ComponentRegistry::add("UiGuide", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiGuide>();
    Link(c->topText, p, "topText", ctx);
    Link(c->nameText, p, "nameText", ctx);
    Link(c->describeText, p, "describeText", ctx);
    Link(c->icon, p, "icon", ctx);
    Link(c->button, p, "button", ctx);
    return c;
  });
  ComponentRegistry::add("UiCharacterHeadPanel", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiCharacterHeadPanel>();
    Link(c->_tag, p, "tag", ctx);
    Link(c->_rootCanvasGroup, p, "rootCanvasGroup", ctx);
    Link(c->_describe, p, "describe", ctx);
    Link(c->txtName, p, "txtName", ctx);
    Link(c->txtTalk, p, "txtTalk", ctx);
    Link(c->txtUid, p, "txtUid", ctx);
    Link(c->_textDistance, p, "textDistance", ctx);
    c->_tfDistance = PathOf(p, "tfDistance", ctx);
    LinkList(c->describeAni, p, "describeAni", ctx);
    return c;
  });
  ComponentRegistry::add("UiDamage", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiDamage>();
    Link(c->imgIcon, p, "imgIcon", ctx);
    Link(c->tDamage, p, "tDamage", ctx);
    return c;
  });
  ComponentRegistry::add("UiShootHeadDeathAni", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiShootHeadDeathAni>();
    Link(c->_text, p, "text", ctx);
    return c;
  });
  ComponentRegistry::addSimple<UiShootHeadMsg>("UiShootHeadMsg");
  ComponentRegistry::add("UiCoinCell", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<UiCoinCell>();
    if (p.contains("target")) {
      const auto& t = p["target"];
      if (!t.is_array() || t.size() != 2) throw std::runtime_error(ctx.source() + ": target: expected [x, y]");
      c->target = engine::Vec2(t[0].get<float>(), t[1].get<float>());
    }
    return c;
  });
}
