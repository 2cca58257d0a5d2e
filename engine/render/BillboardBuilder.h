// BillboardBuilder: turns particles, trails and sprites into quads for one camera. Quads
// come out as four vertices in order around the quad; the renderer batches them by texture
// and blend mode. Sizes are world units and never pick up an effect root's scale.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/app/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;
class SpriteRenderer;

// Where quads are written: a buffer that only grows (no allocation once it is big enough).
struct QuadSink {
  std::vector<BillboardVertex>* storage = nullptr;
  size_t used = 0;  // vertices written this pass
  BillboardVertex* take4() {
    if (used + 4 > storage->size()) storage->resize(std::max<size_t>(storage->size() * 2, used + 4096));
    BillboardVertex* p = storage->data() + used;
    used += 4;
    return p;
  }
  size_t quads() const { return used / 4; }
};

struct BillboardView {
  Vec3 position;  // camera position
  Vec3 right, up, forward;
};

class BillboardBuilder {
 public:
  // Appends one quad per live particle (alpha-blended systems back to front); returns the count.
  static size_t particles(const ParticleSystem& ps, const BillboardView& view, QuadSink& out, std::vector<float>& depthScratch,
                          std::vector<uint32_t>& orderScratch);
  // Appends the ribbon segments of a trail; returns the quad count.
  static size_t trail(const TrailRenderer& trail, const BillboardView& view, QuadSink& out);
  // Appends the quad of a sprite; returns 1 (0 when it has no area).
  static size_t sprite(const SpriteRenderer& sprite, const BillboardView& view, QuadSink& out);
};

}  // namespace engine
