// BillboardBuilder: turns particles, trails and sprites into quads for one camera. Quads
// come out as four vertices in order around the quad; the renderer batches them by texture
// and blend mode. Sizes are world units and never pick up an effect root's scale.
#pragma once
#include <vector>

#include "engine/app/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;
class SpriteRenderer;

struct BillboardView {
  Vec3 position;  // camera position
  Vec3 right, up, forward;
};

class BillboardBuilder {
 public:
  // Appends one quad per live particle (alpha-blended systems back to front); returns the count.
  static size_t particles(const ParticleSystem& ps, const BillboardView& view, std::vector<BillboardVertex>& out,
                          std::vector<float>& depthScratch, std::vector<uint32_t>& orderScratch);
  // Appends the ribbon segments of a trail; returns the quad count.
  static size_t trail(const TrailRenderer& trail, const BillboardView& view, std::vector<BillboardVertex>& out);
  // Appends the quad of a sprite; returns 1 (0 when it has no area).
  static size_t sprite(const SpriteRenderer& sprite, const BillboardView& view, std::vector<BillboardVertex>& out);
};

}  // namespace engine
