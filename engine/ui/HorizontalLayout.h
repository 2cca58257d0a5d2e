// HorizontalLayout: places the active child rects of its node in a row, left to right,
// with spacing and padding, aligned inside its rect by childAlignment. Children keep their
// own sizes unless the layout controls width or height (then they get their preferred
// size: a text its text's, an image its sprite's). Runs in the UI layout pass, so cells
// created at local zero line up by the next draw or touch.
#pragma once
#include <utility>
#include <vector>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

class HorizontalLayout : public Component {
 public:
  const char* typeName() const override { return "HorizontalLayout"; }

  float spacing = 0.f;
  Vec4 padding{0.f};  // left, right, top, bottom
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;

  // Places the children now (the layout pass calls it).
  void arrange();

 protected:
  bool wantsUpdate() const override { return false; }

 private:
  std::vector<std::pair<RectTransform*, Vec2>> _cells;  // reused every pass
};

}  // namespace engine
