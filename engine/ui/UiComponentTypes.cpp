// The UI component types templates can name, with their JSON parameters (defaults in the
// component headers; every parameter is optional):
//   RectTransform  anchorMin [x,y], anchorMax [x,y], pivot [x,y], size [w,h] (sizeDelta),
//                  anchoredPosition [x,y], stretch (bool: anchors 0..1, size 0)
//   Canvas         sortingLayer "name", sortingOrder int, overrideSorting bool,
//                  scaleMode "ScaleWithScreenSize" | "ConstantPixelSize",
//                  referenceResolution [w,h], match 0..1, matchMode "MatchWidthOrHeight" |
//                  "Shrink", minScale (smallest pixels per unit), scaleFactor
//   FadeGroup      alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Image          sprite "Atlas/Sprite", color, raycastTarget, imageType "Simple" | "Sliced" |
//                  "Filled", fillMethod "Horizontal" | "Vertical" | "Radial360", fillOrigin,
//                  fillAmount, fillClockwise, preserveAspect, nativeSize (bool)
//   Text           text, fontSize, bold, color, alignment ("UpperLeft" … "LowerRight"),
//                  wrap, truncate, lineSpacing, richText, raycastTarget, outline (colour),
//                  outlineWidth (canvas units, default 1.5 with an outline)
//   Button         interactable, targetGraphic "path", transition "ColorTint" | "None",
//                  normalColor, highlightedColor, pressedColor, disabledColor
//   Slider         minValue, maxValue, value, wholeNumbers, interactable,
//                  direction "LeftToRight" | "RightToLeft" | "BottomToTop" | "TopToBottom",
//                  fillRect "path", handleRect "path", targetGraphic "path"
//   Toggle         isOn, interactable, mark "path" (its graphic shows while on), targetGraphic
//   HorizontalLayout  spacing, padding [left,right,top,bottom], childAlignment,
//                  controlChildWidth, controlChildHeight
//   UiEventTrigger (no parameters; callbacks are set in code)
// Colours are [r,g,b] or [r,g,b,a] in 0..1, or "#RRGGBB" / "#RRGGBBAA". Paths are node paths
// from the template root. A bad value is a load error naming the template and the key.
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateParams.h"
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

// A colour: [r,g,b] / [r,g,b,a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
Vec4 color(TemplateParams& p, const char* key, Vec4 def) {
  const json* v = p.raw(key);
  if (!v) return def;
  if (v->is_string()) {
    Vec4 c;
    if (!parseColor(v->get<std::string>(), c)) p.fail(key, "expected #RRGGBB or #RRGGBBAA, got " + v->dump());
    return c;
  }
  return p.vec4(key, def, true);
}

constexpr const char* kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

void graphicParams(Graphic& g, TemplateParams& p) {
  g.setColor(color(p, "color", Vec4(1.f)));
  g.setRaycastTarget(p.flag("raycastTarget", true));
}

void selectableParams(Selectable& s, TemplateParams& p) {
  s.setInteractable(p.flag("interactable", true));
  constexpr const char* kTransitions[] = {"None", "ColorTint"};
  s.setTransition(p.choice("transition", Selectable::Transition::ColorTint, kTransitions));
  s.setColors(color(p, "normalColor", Vec4(1.f)), color(p, "pressedColor", Vec4(0.78f, 0.78f, 0.78f, 1.f)),
              color(p, "disabledColor", Vec4(0.78f, 0.78f, 0.78f, 0.5f)));
  s.setHighlightedColor(color(p, "highlightedColor", Vec4(1.16f, 1.16f, 1.16f, 1.f)));
  if (Node* n = p.path("targetGraphic")) {
    Selectable* self = &s;
    p.context().afterBuild([self, n] { self->setTargetGraphic(n->getComponent<Graphic>()); });
  }
}

}  // namespace

void UiSystem::registerComponentTypes() {
  ComponentRegistry::add("RectTransform", [](TemplateParams& p) {
    auto r = std::make_unique<RectTransform>();
    if (p.flag("stretch", false)) r->stretch();
    r->setAnchorMin(p.vec2("anchorMin", r->anchorMin()));
    r->setAnchorMax(p.vec2("anchorMax", r->anchorMax()));
    r->setPivot(p.vec2("pivot", r->pivot()));
    r->setSizeDelta(p.vec2("size", r->sizeDelta()));
    if (p.has("anchoredPosition")) {
      // Read as the anchored position when the rect is first placed (RectTransform.h).
      const Vec2 a = p.vec2("anchoredPosition", Vec2(0.f));
      p.node().setLocalPosition(Vec3(a, p.node().localPosition().z));
    }
    return r;
  });
  ComponentRegistry::add("Canvas", [](TemplateParams& p) {
    auto c = std::make_unique<Canvas>();
    c->setSortingLayerName(p.text("sortingLayer", "Default"));
    c->setSortingOrder(static_cast<int>(p.number("sortingOrder", 0.f)));
    c->setOverrideSorting(p.flag("overrideSorting", false));
    constexpr const char* kModes[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    c->setScaleMode(p.choice("scaleMode", Canvas::ScaleMode::ScaleWithScreenSize, kModes));
    c->setReferenceResolution(p.vec2("referenceResolution", c->referenceResolution()));
    c->setMatch(p.number("match", 0.f));
    constexpr const char* kMatchModes[] = {"MatchWidthOrHeight", "Shrink"};
    c->setShrink(p.choice("matchMode", 0, kMatchModes) == 1);
    c->setMinScale(p.number("minScale", 0.f));
    c->setConstantScaleFactor(p.number("scaleFactor", 1.f));
    return c;
  });
  ComponentRegistry::add("FadeGroup", [](TemplateParams& p) {
    auto g = std::make_unique<FadeGroup>();
    g->setAlpha(p.number("alpha", 1.f));
    g->setInteractable(p.flag("interactable", true));
    g->setBlocksRaycasts(p.flag("blocksRaycasts", true));
    g->setIgnoreParentGroups(p.flag("ignoreParentGroups", false));
    return g;
  });
  ComponentRegistry::add("Image", [](TemplateParams& p) {
    auto img = std::make_unique<Image>();
    graphicParams(*img, p);
    const std::string sprite = p.text("sprite", "");
    if (!sprite.empty()) {
      const size_t slash = sprite.find('/');
      if (slash == std::string::npos) p.fail("sprite", "expected \"Atlas/Sprite\"");
      img->setSprite(sprite.substr(0, slash), sprite.substr(slash + 1));
    }
    constexpr const char* kTypes[] = {"Simple", "Sliced", "Filled"};
    img->setType(p.choice("imageType", Image::Type::Simple, kTypes));
    constexpr const char* kFills[] = {"Horizontal", "Vertical", "Radial360"};
    img->setFillMethod(p.choice("fillMethod", Image::FillMethod::Horizontal, kFills));
    img->setFillOrigin(static_cast<int>(p.number("fillOrigin", 0.f)));
    img->setFillAmount(p.number("fillAmount", 1.f));
    img->setFillClockwise(p.flag("fillClockwise", true));
    img->setPreserveAspect(p.flag("preserveAspect", false));
    if (p.flag("nativeSize", false)) {
      Image* raw = img.get();
      p.context().afterBuild([raw] { raw->setNativeSize(); });
    }
    return img;
  });
  ComponentRegistry::add("Text", [](TemplateParams& p) {
    auto tx = std::make_unique<Text>();
    graphicParams(*tx, p);
    tx->setText(p.text("text", ""));
    tx->setFontSize(p.number("fontSize", 24.f));
    tx->setFontStyle(p.flag("bold", false) ? FontStyle::Bold : FontStyle::Regular);
    tx->setAlignment(p.choice("alignment", TextAnchor::UpperLeft, kAnchors));
    tx->setWrap(p.flag("wrap", true));
    tx->setTruncate(p.flag("truncate", false));
    tx->setLineSpacing(p.number("lineSpacing", 1.f));
    tx->setRichText(p.flag("richText", true));
    if (p.raw("outline")) tx->setOutline(color(p, "outline", Vec4(0.f)), p.number("outlineWidth", 1.5f));
    return tx;
  });
  ComponentRegistry::add("Button", [](TemplateParams& p) {
    auto b = std::make_unique<Button>();
    selectableParams(*b, p);
    return b;
  });
  ComponentRegistry::add("Slider", [](TemplateParams& p) {
    auto s = std::make_unique<Slider>();
    selectableParams(*s, p);
    constexpr const char* kDirs[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    s->setDirection(p.choice("direction", Slider::Direction::LeftToRight, kDirs));
    s->setRange(p.number("minValue", 0.f), p.number("maxValue", 1.f));
    s->setWholeNumbers(p.flag("wholeNumbers", false));
    s->setValueWithoutNotify(p.number("value", s->minValue()));
    Node* fill = p.path("fillRect");
    Node* handle = p.path("handleRect");
    Slider* raw = s.get();
    p.context().afterBuild([raw, fill, handle] {
      if (fill) raw->setFillRect(fill->getComponent<RectTransform>());
      if (handle) raw->setHandleRect(handle->getComponent<RectTransform>());
    });
    return s;
  });
  ComponentRegistry::add("Toggle", [](TemplateParams& p) {
    auto tg = std::make_unique<Toggle>();
    selectableParams(*tg, p);
    tg->setIsOnWithoutNotify(p.flag("isOn", false));
    Node* mark = p.path("mark");
    Toggle* raw = tg.get();
    if (mark) p.context().afterBuild([raw, mark] { raw->setMark(mark->getComponent<Graphic>()); });
    return tg;
  });
  ComponentRegistry::add("HorizontalLayout", [](TemplateParams& p) {
    auto h = std::make_unique<HorizontalLayout>();
    h->spacing = p.number("spacing", 0.f);
    if (const json* padding = p.raw("padding")) {
      const json& v = *padding;
      if (!v.is_array() || v.size() != 4) p.fail("padding", "expected [left, right, top, bottom]");
      for (int i = 0; i < 4; ++i) {
        if (!v[i].is_number()) p.fail("padding", "expected numbers");
        h->padding[i] = v[i].get<float>();
      }
    }
    h->childAlignment = p.choice("childAlignment", TextAnchor::UpperLeft, kAnchors);
    h->controlChildWidth = p.flag("controlChildWidth", false);
    h->controlChildHeight = p.flag("controlChildHeight", false);
    return h;
  });
  ComponentRegistry::addSimple<UiEventTrigger>("UiEventTrigger");
}

}  // namespace engine
