// UiSystem: runs the UI. Each frame it lays the canvases out (rects follow their anchors,
// row layouts place their children), orders every visible graphic for drawing (canvas
// sorting layers and orders, then tree order), turns the frame's pointer events from the
// input module into UI pointer events (PointerEvents.h), and draws after the 3D renderer.
// Headless runs skip only the drawing: layout, hit testing and events work the same.
//
// Screen points are drawable pixels with the origin at the bottom-left corner, y up (as
// the input module's touches and the renderer's screen points).
#pragma once
#include <optional>
#include <vector>

#include "engine/app/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class Engine;
class Graphic;
class Node;

class UiSystem {
 public:
  // Registers the UI component types, the Input-phase hook that delivers pointer events
  // (after the input module's own hook) and the Render-phase hook that draws (after the 3D
  // renderer's). Call after Input::install.
  static void install(Engine& engine);
  // Registers the component types with ComponentRegistry (install does it; idempotent).
  static void registerComponentTypes();

  // The screen the root canvases cover: the engine's drawable size, or what tests set.
  static Vec2 screenSize();
  static void setScreenSize(Vec2 size);

  // Lays out every canvas and rebuilds the draw order.
  static void layout();
  // The draw order of the last layout, bottom first.
  static const std::vector<UiDrawItem>& drawList();
  // The topmost graphic that takes touches at a screen point (after layout()); nullptr.
  static Graphic* raycast(Vec2 screen);
  // Every graphic that takes touches at a point, topmost first.
  static void raycastAll(Vec2 screen, std::vector<Graphic*>& out);

  // Readies a screen's touchable graphics for touches as it is made, so that the first touch
  // on each in a battle allocates nothing.
  static void prepareTouch(Node& root);

  // Delivers pointer events (the input module's order) to UI handlers; lays out first.
  static void dispatch(const std::vector<InputEvent>& events);
  // The mouse resting at a point with no button down (none: away from the window): what it is
  // over gets enter, what it left exit, as a touch would (the Input hook calls this each frame
  // with Input::hoverPosition()).
  static void hover(const std::optional<Vec2>& mouse);
  // Movement before a press becomes a drag, in pixels (default 10).
  static void setDragThreshold(float pixels);

  // Draws the last layout with OpenGL into the current framebuffer (needs a GL context).
  static void drawGl();
  // Frees GL objects (call while the context is still current).
  static void shutdownGl();

  // Forgets canvases, touches in progress and GL objects (tests).
  static void reset();

  // Canvas bookkeeping (Canvas calls these when enabled and disabled).
  static void registerCanvas(Canvas* canvas);
  static void unregisterCanvas(Canvas* canvas);
  // A node that goes away while a touch refers to it (PointerGuard calls this).
  static void forgetNode(const Node* node);
};

}  // namespace engine
