// The UI component types templates can name, with their JSON parameters (defaults in the
// component headers; every parameter is optional):
//   RectTransform  anchorMin [x,y], anchorMax [x,y], pivot [x,y], size [w,h] (sizeDelta),
//                  anchoredPosition [x,y], stretch (bool: anchors 0..1, size 0)
//   Canvas         sortingLayer "name", sortingOrder int, overrideSorting bool,
//                  scaleMode "ScaleWithScreenSize" | "ConstantPixelSize",
//                  referenceResolution [w,h], match 0..1, scaleFactor
//   FadeGroup      alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Image          sprite "Atlas/Sprite", color, raycastTarget, imageType "Simple" | "Sliced" |
//                  "Filled", fillMethod "Horizontal" | "Vertical" | "Radial360", fillOrigin,
//                  fillAmount, fillClockwise, preserveAspect, nativeSize (bool)
//   Text           text, fontSize, bold, color, alignment ("UpperLeft" … "LowerRight"),
//                  wrap, truncate, lineSpacing, richText, raycastTarget
//   Button         interactable, targetGraphic "path", transition "ColorTint" | "None",
//                  normalColor, pressedColor, disabledColor
//   Slider         minValue, maxValue, value, wholeNumbers, interactable,
//                  direction "LeftToRight" | "RightToLeft" | "BottomToTop" | "TopToBottom",
//                  fillRect "path", handleRect "path", targetGraphic "path"
//   Toggle         isOn, interactable, mark "path" (its graphic shows while on), targetGraphic
//   HorizontalLayout  spacing, padding [left,right,top,bottom], childAlignment,
//                  controlChildWidth, controlChildHeight
//   UiEventTrigger (no parameters; callbacks are set in code)
// Colours are [r,g,b] or [r,g,b,a] in 0..1, or "#RRGGBB" / "#RRGGBBAA". Paths are node paths
// from the template root. A bad value is a load error naming the template and the key.
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventTrigger.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Where a parameter comes from, for error messages: the template, the node, the type.
struct Where {
  const TemplateContext& ctx;
  const Node& node;
  const char* type;
};

[[noreturn]] void bad(const Where& w, const std::string& key, const std::string& why) {
  throw std::runtime_error(w.ctx.source() + ": node \"" + w.node.name() + "\": " + w.type + "." + key + ": " + why);
}

float num(const json& p, const char* key, float def, const Where& w) {
  if (!p.contains(key)) return def;
  if (!p[key].is_number()) bad(w, key, "expected a number");
  return p[key].get<float>();
}

bool flag(const json& p, const char* key, bool def, const Where& w) {
  if (!p.contains(key)) return def;
  if (!p[key].is_boolean()) bad(w, key, "expected true or false");
  return p[key].get<bool>();
}

std::string text(const json& p, const char* key, const std::string& def, const Where& w) {
  if (!p.contains(key)) return def;
  if (!p[key].is_string()) bad(w, key, "expected a string");
  return p[key].get<std::string>();
}

Vec2 vec2(const json& p, const char* key, Vec2 def, const Where& w) {
  if (!p.contains(key)) return def;
  const json& v = p[key];
  if (v.is_number()) return Vec2(v.get<float>());
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) bad(w, key, "expected [x, y]");
  return Vec2(v[0].get<float>(), v[1].get<float>());
}

Vec4 color(const json& p, const char* key, Vec4 def, const Where& w) {
  if (!p.contains(key)) return def;
  const json& v = p[key];
  if (v.is_string()) {
    Vec4 c;
    if (!parseColor(v.get<std::string>(), c)) bad(w, key, "expected #RRGGBB or #RRGGBBAA");
    return c;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) bad(w, key, "expected [r, g, b] or [r, g, b, a]");
  Vec4 c(1.f);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) bad(w, key, "expected numbers 0..1");
    c[static_cast<int>(i)] = v[i].get<float>();
  }
  return c;
}

template <typename E, size_t N>
E choice(const json& p, const char* key, E def, const char* const (&names)[N], const Where& w) {
  if (!p.contains(key)) return def;
  const std::string s = text(p, key, "", w);
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return static_cast<E>(i);
  std::string all;
  for (size_t i = 0; i < N; ++i) all += (i ? ", " : "") + std::string(names[i]);
  bad(w, key, "'" + s + "' is not one of " + all);
}

Node* path(const json& p, const char* key, const Where& w) {
  if (!p.contains(key)) return nullptr;
  const std::string s = text(p, key, "", w);
  Node* n = w.ctx.resolve(s);
  if (!n) bad(w, key, "no node at '" + s + "'");
  return n;
}

constexpr const char* kAnchors[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

void graphicParams(Graphic& g, const json& p, const Where& w) {
  g.setColor(color(p, "color", Vec4(1.f), w));
  g.setRaycastTarget(flag(p, "raycastTarget", true, w));
}

void selectableParams(Selectable& s, const json& p, TemplateContext& ctx, const Where& w) {
  s.setInteractable(flag(p, "interactable", true, w));
  constexpr const char* kTransitions[] = {"None", "ColorTint"};
  s.setTransition(choice(p, "transition", Selectable::Transition::ColorTint, kTransitions, w));
  s.setColors(color(p, "normalColor", Vec4(1.f), w),
              color(p, "pressedColor", Vec4(0.78f, 0.78f, 0.78f, 1.f), w),
              color(p, "disabledColor", Vec4(0.78f, 0.78f, 0.78f, 0.5f), w));
  if (Node* n = path(p, "targetGraphic", w)) {
    Selectable* self = &s;
    ctx.afterBuild([self, n] { self->setTargetGraphic(n->getComponent<Graphic>()); });
  }
}

}  // namespace

void UiSystem::registerComponentTypes() {
  ComponentRegistry::add("RectTransform", [](const json& p, Node& node, TemplateContext& ctx) {
    auto r = std::make_unique<RectTransform>();
    const Where w{ctx, node, "RectTransform"};
    if (flag(p, "stretch", false, w)) r->stretch();
    r->setAnchorMin(vec2(p, "anchorMin", r->anchorMin(), w));
    r->setAnchorMax(vec2(p, "anchorMax", r->anchorMax(), w));
    r->setPivot(vec2(p, "pivot", r->pivot(), w));
    r->setSizeDelta(vec2(p, "size", r->sizeDelta(), w));
    if (p.contains("anchoredPosition")) {
      // Read as the anchored position when the rect is first placed (RectTransform.h).
      const Vec2 a = vec2(p, "anchoredPosition", Vec2(0.f), w);
      node.setLocalPosition(Vec3(a, node.localPosition().z));
    }
    return r;
  });
  ComponentRegistry::add("Canvas", [](const json& p, Node& node, TemplateContext& ctx) {
    auto c = std::make_unique<Canvas>();
    const Where w{ctx, node, "Canvas"};
    c->setSortingLayerName(text(p, "sortingLayer", "Default", w));
    c->setSortingOrder(static_cast<int>(num(p, "sortingOrder", 0.f, w)));
    c->setOverrideSorting(flag(p, "overrideSorting", false, w));
    constexpr const char* kModes[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    c->setScaleMode(choice(p, "scaleMode", Canvas::ScaleMode::ScaleWithScreenSize, kModes, w));
    c->setReferenceResolution(vec2(p, "referenceResolution", c->referenceResolution(), w));
    c->setMatch(num(p, "match", 0.f, w));
    c->setConstantScaleFactor(num(p, "scaleFactor", 1.f, w));
    return c;
  });
  ComponentRegistry::add("FadeGroup", [](const json& p, Node& node, TemplateContext& ctx) {
    auto g = std::make_unique<FadeGroup>();
    const Where w{ctx, node, "FadeGroup"};
    g->setAlpha(num(p, "alpha", 1.f, w));
    g->setInteractable(flag(p, "interactable", true, w));
    g->setBlocksRaycasts(flag(p, "blocksRaycasts", true, w));
    g->setIgnoreParentGroups(flag(p, "ignoreParentGroups", false, w));
    return g;
  });
  ComponentRegistry::add("Image", [](const json& p, Node& node, TemplateContext& ctx) {
    auto img = std::make_unique<Image>();
    const Where w{ctx, node, "Image"};
    graphicParams(*img, p, w);
    const std::string sprite = text(p, "sprite", "", w);
    if (!sprite.empty()) {
      const size_t slash = sprite.find('/');
      if (slash == std::string::npos) bad(w, "sprite", "expected \"Atlas/Sprite\"");
      img->setSprite(sprite.substr(0, slash), sprite.substr(slash + 1));
    }
    constexpr const char* kTypes[] = {"Simple", "Sliced", "Filled"};
    img->setType(choice(p, "imageType", Image::Type::Simple, kTypes, w));
    constexpr const char* kFills[] = {"Horizontal", "Vertical", "Radial360"};
    img->setFillMethod(choice(p, "fillMethod", Image::FillMethod::Horizontal, kFills, w));
    img->setFillOrigin(static_cast<int>(num(p, "fillOrigin", 0.f, w)));
    img->setFillAmount(num(p, "fillAmount", 1.f, w));
    img->setFillClockwise(flag(p, "fillClockwise", true, w));
    img->setPreserveAspect(flag(p, "preserveAspect", false, w));
    if (flag(p, "nativeSize", false, w)) {
      Image* raw = img.get();
      ctx.afterBuild([raw] { raw->setNativeSize(); });
    }
    return img;
  });
  ComponentRegistry::add("Text", [](const json& p, Node& node, TemplateContext& ctx) {
    auto tx = std::make_unique<Text>();
    const Where w{ctx, node, "Text"};
    graphicParams(*tx, p, w);
    tx->setText(text(p, "text", "", w));
    tx->setFontSize(num(p, "fontSize", 24.f, w));
    tx->setFontStyle(flag(p, "bold", false, w) ? FontStyle::Bold : FontStyle::Regular);
    tx->setAlignment(choice(p, "alignment", TextAnchor::UpperLeft, kAnchors, w));
    tx->setWrap(flag(p, "wrap", true, w));
    tx->setTruncate(flag(p, "truncate", false, w));
    tx->setLineSpacing(num(p, "lineSpacing", 1.f, w));
    tx->setRichText(flag(p, "richText", true, w));
    return tx;
  });
  ComponentRegistry::add("Button", [](const json& p, Node& node, TemplateContext& ctx) {
    auto b = std::make_unique<Button>();
    selectableParams(*b, p, ctx, Where{ctx, node, "Button"});
    return b;
  });
  ComponentRegistry::add("Slider", [](const json& p, Node& node, TemplateContext& ctx) {
    auto s = std::make_unique<Slider>();
    const Where w{ctx, node, "Slider"};
    selectableParams(*s, p, ctx, w);
    constexpr const char* kDirs[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    s->setDirection(choice(p, "direction", Slider::Direction::LeftToRight, kDirs, w));
    s->setRange(num(p, "minValue", 0.f, w), num(p, "maxValue", 1.f, w));
    s->setWholeNumbers(flag(p, "wholeNumbers", false, w));
    s->setValueWithoutNotify(num(p, "value", s->minValue(), w));
    Node* fill = path(p, "fillRect", w);
    Node* handle = path(p, "handleRect", w);
    Slider* raw = s.get();
    ctx.afterBuild([raw, fill, handle] {
      if (fill) raw->setFillRect(fill->getComponent<RectTransform>());
      if (handle) raw->setHandleRect(handle->getComponent<RectTransform>());
    });
    return s;
  });
  ComponentRegistry::add("Toggle", [](const json& p, Node& node, TemplateContext& ctx) {
    auto tg = std::make_unique<Toggle>();
    const Where w{ctx, node, "Toggle"};
    selectableParams(*tg, p, ctx, w);
    tg->setIsOnWithoutNotify(flag(p, "isOn", false, w));
    Node* mark = path(p, "mark", w);
    Toggle* raw = tg.get();
    if (mark) ctx.afterBuild([raw, mark] { raw->setMark(mark->getComponent<Graphic>()); });
    return tg;
  });
  ComponentRegistry::add("HorizontalLayout", [](const json& p, Node& node, TemplateContext& ctx) {
    auto h = std::make_unique<HorizontalLayout>();
    const Where w{ctx, node, "HorizontalLayout"};
    h->spacing = num(p, "spacing", 0.f, w);
    if (p.contains("padding")) {
      const json& v = p["padding"];
      if (!v.is_array() || v.size() != 4) bad(w, "padding", "expected [left, right, top, bottom]");
      for (int i = 0; i < 4; ++i) {
        if (!v[i].is_number()) bad(w, "padding", "expected numbers");
        h->padding[i] = v[i].get<float>();
      }
    }
    h->childAlignment = choice(p, "childAlignment", TextAnchor::UpperLeft, kAnchors, w);
    h->controlChildWidth = flag(p, "controlChildWidth", false, w);
    h->controlChildHeight = flag(p, "controlChildHeight", false, w);
    return h;
  });
  ComponentRegistry::addSimple<UiEventTrigger>("UiEventTrigger");
}

}  // namespace engine
