/*
 * Draws three white sprites into an atlas, then builds a panel with texts, a slider and a button
 * between two canvases whose squares overlap its edges, so draw order shows in pixels. The builder
 * returns pointers to the live widgets, and the probe function later turns their current
 * transforms into screen points to sample. The button's window position is worked out separately
 * from shared layout constants, so it needs no live panel.
 */
#include "tests/support/UiTestPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec2 kReference{768.f, 1366.f};
constexpr Vec2 kPanelSize{440.f, 300.f};
// Both the builder and buttonFraction read this, so the drawn button and the computed click point
// move together.
constexpr Vec2 kButtonPos{0.f, -95.f};
constexpr Vec2 kButtonSize{200.f, 64.f};

// Every shape is filled white so that the colour set on an Image becomes the visible colour. The
// sprites are all added before pack.
void drawAtlas() {
  engine::SpriteAtlas& atlas = engine::SpriteAtlases::create("UiTest");
  {
    engine::Bitmap bm(48, 48);
    engine::Painter p(bm);
    p.fillRoundedRect(Vec2(0.f), Vec2(48.f), 14.f, engine::Paint::solid(Vec4(1.f)));
    // The 16-pixel slice border is wider than the 14-pixel corner radius, so the curves stay
    // inside the unstretched corners and only flat areas stretch.
    atlas.add("panel", std::move(bm), Vec4(16.f));
  }
  {
    engine::Bitmap bm(48, 48);
    engine::Painter p(bm);
    p.fillRoundedRect(Vec2(0.f), Vec2(48.f), 14.f, engine::Paint::solid(Vec4(1.f)));
    p.strokeRoundedRect(Vec2(0.f), Vec2(48.f), 14.f, 2.f, engine::Paint::solid(Vec4(1.f, 1.f, 1.f, 0.6f)));
    atlas.add("button", std::move(bm), Vec4(16.f));
  }
  {
    engine::Bitmap bm(24, 24);
    engine::Painter(bm).fillRoundedRect(Vec2(0.f), Vec2(24.f), 10.f, engine::Paint::solid(Vec4(1.f)));
    atlas.add("bar", std::move(bm), Vec4(10.f));
  }
  atlas.pack();
}

Node* rect(Node& parent, const char* name, Vec2 pos, Vec2 size) {
  Node* n = parent.createChild(name);
  n->addComponent<engine::RectTransform>()->setSizeDelta(size);
  n->setLocalPosition(Vec3(pos, 0.f));
  return n;
}

// A null sprite leaves the image a plain coloured rectangle, as the overlap squares use. Any other
// name must be one that drawAtlas added.
engine::Image* image(Node& n, const char* sprite, const Vec4& color, bool sliced = true) {
  auto* img = n.addComponent<engine::Image>();
  if (sprite) img->setSprite("UiTest", sprite);
  if (sliced) img->setType(engine::Image::Type::Sliced);
  img->setColor(color);
  return img;
}

engine::Text* text(Node& n, const char* s, float size, bool bold, engine::TextAnchor a = engine::TextAnchor::MiddleCenter) {
  auto* t = n.addComponent<engine::Text>();
  t->setText(s);
  t->setFontSize(size);
  t->setFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Regular);
  t->setAlignment(a);
  // The button's label lies over its face, so text must not take the pointer hit meant for the
  // button.
  t->setRaycastTarget(false);
  return t;
}

// All canvases share one reference resolution, so equal positions on different canvases coincide
// on screen. The overlap squares depend on this.
engine::Canvas* canvas(Node& parent, const char* name, const char* layer) {
  Node* n = parent.createChild(name);
  n->addComponent<engine::RectTransform>();
  auto* c = n->addComponent<engine::Canvas>();
  c->setSortingLayerName(layer);
  c->setReferenceResolution(kReference);
  return c;
}

ScreenRect screenRect(engine::RectTransform& r) {
  const engine::Rect l = r.localRect();
  const Vec2 a = r.localToScreenPoint(l.min), b = r.localToScreenPoint(l.max());
  // The corners are sorted per axis because the conversion to screen space may reverse an axis.
  return ScreenRect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace

Panel buildUiTestPanel(Node& parent) {
  engine::SortingLayers::setNames(
      {"Default", "UiLayerBasic", "UiLayerFunction", "UiLayerDialog", "UiLayerTips", "UiLayerLoading", "UiLayerGuide"});
  drawAtlas();
  Node* ui = parent.createChild("UiRoot");
  // Created first but on the highest layer: must draw over the panel.
  engine::Canvas* dialog = canvas(*ui, "Canvas UI Dialog", "UiLayerDialog");
  engine::Canvas* function = canvas(*ui, "Canvas UI Function", "UiLayerFunction");
  // Created last but on the lowest layer: must stay under the panel.
  engine::Canvas* basic = canvas(*ui, "Canvas UI Basic", "UiLayerBasic");

  Panel out;
  out.root = ui;
  Node* panel = rect(function->node(), "panel", Vec2(0.f), kPanelSize);
  image(*panel, "panel", kPanelColor);
  Node* title = rect(*panel, "title", Vec2(0.f, 105.f), Vec2(400.f, 50.f));
  out.title = text(*title, "MISSION <color=#F5B027>12</color>", 36.f, true);
  Node* chinese = rect(*panel, "chinese", Vec2(0.f, 55.f), Vec2(400.f, 40.f));
  out.chinese = text(*chinese, "\u53d1\u73b0\u8b66\u62a5\u5668", 30.f, false);

  Node* bar = rect(*panel, "slider", Vec2(0.f, 0.f), Vec2(320.f, 24.f));
  image(*bar, "bar", Vec4(0.35f, 0.35f, 0.38f, 1.f));
  // Zero size makes the fill exactly its anchor span: full bar height and, at value 0.6, 0.6 * 320
  // = 192 units wide.
  Node* fill = rect(*bar, "fill", Vec2(0.f), Vec2(0.f));
  fill->getComponent<engine::RectTransform>()->setAnchors(Vec2(0.f, 0.f), Vec2(0.f, 1.f));  // the slider sets x
  image(*fill, "bar", kAmber);
  out.slider = bar->addComponent<engine::Slider>();
  out.slider->setFillRect(fill->getComponent<engine::RectTransform>());
  out.slider->setValue(0.6f);

  Node* button = rect(*panel, "button", kButtonPos, kButtonSize);
  engine::Image* face = image(*button, "button", kAmber);
  out.button = button->addComponent<engine::Button>();
  Node* label = rect(*button, "label", Vec2(0.f), Vec2(120.f, 40.f));
  out.buttonLabel = text(*label, "FIRE", 30.f, true);
  out.buttonLabel->setColor(Vec4(0.1f, 0.08f, 0.05f, 1.f));
  engine::Text* buttonLabel = out.buttonLabel;
  // The pointers are captured by value because `out` is a local that is gone by the time of a
  // click. Both targets live in the button's own subtree.
  out.button->addListener([face, buttonLabel] {
    face->setColor(kClickedGreen);
    buttonLabel->setText("DONE");
  });

  // Squares over the panel's left and right edges on the lower and higher layers.
  Node* low = rect(basic->node(), "low", Vec2(-kPanelSize.x / 2.f, 0.f), Vec2(80.f, 80.f));
  image(*low, nullptr, kLowRed, false);
  Node* high = rect(dialog->node(), "high", Vec2(kPanelSize.x / 2.f, -40.f), Vec2(80.f, 80.f));
  image(*high, nullptr, kHighBlue, false);
  return out;
}

// Points follow the current layout, so take them again after a resize. The title must stay a
// direct child of the panel, and the square paths must match the names given in the builder.
PanelProbes panelProbes(const Panel& p) {
  PanelProbes o;
  Node* panel = p.title->node().parent();
  o.title = screenRect(p.title->rect());
  o.chinese = screenRect(p.chinese->rect());
  o.panel = screenRect(*panel->getComponent<engine::RectTransform>());
  // On the 440 by 300 panel this is 167 units left of centre and 24 off the middle, just clear of
  // the slider, which ends at 160 and is 12 half-high.
  o.panelEmpty = o.panel.at(0.12f, 0.42f);
  Node* ui = p.root;
  auto& low = *ui->find("Canvas UI Basic/low")->getComponent<engine::RectTransform>();
  auto& high = *ui->find("Canvas UI Dialog/high")->getComponent<engine::RectTransform>();
  const ScreenRect lr = screenRect(low), hr = screenRect(high);
  // The low square spans x -260 to -180 and the panel starts at -220, so 0.8 gives -196, under the
  // panel, and 0.2 gives -244, outside it.
  o.underPanel = lr.at(0.8f, 0.5f);
  o.lowOutside = lr.at(0.2f, 0.5f);
  o.overPanel = hr.at(0.2f, 0.5f);
  const ScreenRect bar = screenRect(*p.slider->node().getComponent<engine::RectTransform>());
  // With the value at 0.6, 0.3 lies well within the fill and 0.9 well past its end.
  o.sliderFilled = bar.at(0.3f, 0.5f);
  o.sliderEmpty = bar.at(0.9f, 0.5f);
  const ScreenRect button = screenRect(*p.button->node().getComponent<engine::RectTransform>());
  // A tenth across is 80 units left of the button's centre, beyond the label's 60-unit half width,
  // so no glyph covers it.
  o.buttonFace = button.at(0.1f, 0.5f);
  o.buttonCenter = button.center();
  return o;
}

// Only width sets the scale; height just changes the fraction. At 1536 by 1366 the scale is 2, so
// y is 0.5 - 190 / 1366, about 0.36. Both sizes must be above zero.
Vec2 buttonFraction(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float s = w / kReference.x;  // the canvases match the width
  return Vec2(0.5f + kButtonPos.x * s / w, 0.5f + kButtonPos.y * s / h);
}

}  // namespace uitest
