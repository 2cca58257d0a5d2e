/*
 * Lines up child rects in two passes: the first settles each size and sums the widths with the
 * spacing between them, the second uses that total to find the starting x and sets the positions.
 * Inactive children and those without a RectTransform take no room.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayout::arrange() {
  RectTransform* own = node().getComponent<RectTransform>();
  if (!own) return;
  // y grows upwards, so the lower corner moves by the bottom padding (w), not the top (z).
  const Rect area{own->localRect().min + Vec2(padding.x, padding.w),
                  own->localRect().size - Vec2(padding.x + padding.y, padding.z + padding.w)};
  auto& cells = _cells;
  cells.clear();
  float total = 0.f;
  for (const auto& ch : node().children()) {
    if (!ch->activeSelf()) continue;
    RectTransform* rt = ch->getComponent<RectTransform>();
    if (!rt) continue;
    Vec2 size = rt->size();
    if (controlChildWidth || controlChildHeight) {
      Graphic* g = ch->getComponent<Graphic>();
      const Vec2 pref = g ? g->preferredSize() : size;
      if (controlChildWidth) size.x = pref.x;
      if (controlChildHeight) size.y = pref.y;
      rt->setSize(size);
    }
    if (!cells.empty()) total += spacing;
    total += size.x;
    cells.push_back({rt, size});
  }
  const int a = static_cast<int>(childAlignment);
  // A value of 5 gives row 1, col 2: middle height, right edge.
  const int row = a / 3, col = a % 3;
  float x = area.min.x;
  if (col == 1)
    x += (area.size.x - total) * 0.5f;
  else if (col == 2)
    x += area.size.x - total;
  for (const auto& [rt, size] : cells) {
    float y = area.min.y + area.size.y - size.y;  // upper
    if (row == 1)
      y = area.min.y + (area.size.y - size.y) * 0.5f;
    else if (row == 2)
      y = area.min.y;
    rt->sync();
    // The position set is that of the pivot: left edge 10, width 40 and pivot 0.5 give x = 30.
    const Vec2 pos = Vec2(x, y) + rt->pivot() * size;
    const Vec3 lp = rt->node().localPosition();
    if (lp.x != pos.x || lp.y != pos.y) rt->node().setLocalPosition(Vec3(pos.x, pos.y, lp.z));
    x += size.x + spacing;
  }
}

}  // namespace engine
