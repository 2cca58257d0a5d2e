// UiTestPanel: a battle-screen-like UI for the offscreen UI test, drawn over the render test
// scene: a dark rounded panel (a sliced sprite drawn in code) with an English title, a
// Chinese line, a slider and a button, plus a square on a lower sorting layer and one on a
// higher sorting layer, each overlapping the panel's edge. The probe rects say where to
// look on screen once the UI is laid out.
#pragma once
#include "engine/app/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class Node;
class Slider;
class Text;
class RectTransform;
}  // namespace engine

namespace uitest {

// Screen rectangles in pixels from the bottom-left corner.
struct ScreenRect {
  engine::Vec2 min{0.f}, max{0.f};
  engine::Vec2 center() const { return (min + max) * 0.5f; }
  engine::Vec2 at(float fx, float fy) const { return min + (max - min) * engine::Vec2(fx, fy); }
};

struct PanelProbes {
  ScreenRect title;                // the English title's text rect
  ScreenRect chinese;              // the Chinese line's text rect
  ScreenRect panel;                // the whole panel
  engine::Vec2 panelEmpty{0.f};    // a point of the panel with nothing on it
  engine::Vec2 underPanel{0.f};    // where the lower-layer square hides under the panel
  engine::Vec2 lowOutside{0.f};    // the lower-layer square clear of the panel
  engine::Vec2 overPanel{0.f};     // where the higher-layer square covers the panel
  engine::Vec2 sliderFilled{0.f};  // a point of the slider's fill
  engine::Vec2 sliderEmpty{0.f};   // a point of the slider past its value
  engine::Vec2 buttonFace{0.f};    // a point of the button clear of its label
  engine::Vec2 buttonCenter{0.f};
};

struct Panel {
  engine::Node* root = nullptr;
  engine::Button* button = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* title = nullptr;
  engine::Text* chinese = nullptr;
  engine::Text* buttonLabel = nullptr;
};

// Colours the probes look for.
inline const engine::Vec4 kPanelColor{0.06f, 0.06f, 0.07f, 0.85f};
inline const engine::Vec4 kAmber{0.96f, 0.69f, 0.15f, 1.f};
inline const engine::Vec4 kClickedGreen{0.2f, 0.8f, 0.3f, 1.f};
inline const engine::Vec4 kLowRed{0.9f, 0.1f, 0.1f, 1.f};
inline const engine::Vec4 kHighBlue{0.15f, 0.35f, 0.95f, 1.f};

// Sets the game's sorting layers, draws and packs the "UiTest" atlas and builds the UI
// under `parent`. A click on the button turns it green and its label to "DONE".
Panel buildUiTestPanel(engine::Node& parent);
// Where the probes are (lay the UI out first: UiSystem::layout()).
PanelProbes panelProbes(const Panel& panel);
// The button's centre before any layout, as a fraction of a width x height screen (for
// input scripts written before the engine starts).
engine::Vec2 buttonFraction(int width, int height);

}  // namespace uitest
