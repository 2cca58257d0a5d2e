// UiDrawItem: one graphic in the UI's draw order as the layout pass found it: where its
// local space lands on the screen, the alpha of the fade groups above it, and whether
// touches may land on it.
#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  Affine2 toScreen;        // the graphic's local space → screen pixels (where touches land)
  Affine2 feedback;        // then, for drawing only: the scale of the controls above (Selectable)
  Rect rect;               // the graphic's rect in its local space
  float groupAlpha = 1.f;  // product of the fade groups above
  float scale = 1.f;       // screen pixels per canvas unit
  bool hittable = true;    // no fade group above blocks touches or is fully transparent
};

}  // namespace engine
