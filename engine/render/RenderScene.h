// RenderScene: the live render components of the running world. Each render component
// enters its list when it becomes active and enabled and leaves it when it stops being so,
// so the renderer walks flat lists instead of the node tree, and parked pool objects (under
// inactive nodes) cost nothing. Also holds the screen size the camera helpers work in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class DirectionalLight;
class PointLight;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class SpriteRenderer;

// An unordered list with O(1) removal; each member keeps its slot.
template <typename T> class LiveList {
 public:
  // Room for a battle's worth of members: effects and trails enabled in play do not grow it.
  LiveList() { _items.reserve(512); }
  void add(T* item, int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<int32_t>(_items.size());
    _items.push_back(item);
  }
  // Swaps the last member into the hole; `slotOf` gives the slot field of a member.
  template <typename SlotOf> void remove(int32_t& slot, SlotOf slotOf) {
    if (slot < 0) return;
    T* last = _items.back();
    _items[slot] = last;
    slotOf(last) = slot;
    _items.pop_back();
    slot = -1;
  }
  const std::vector<T*>& items() const { return _items; }
  size_t size() const { return _items.size(); }

 private:
  std::vector<T*> _items;
};

class RenderScene {
 public:
  static RenderScene& get();

  // Cameras keep their activation order (ties in camera order keep it; "the main camera"
  // is the first live one flagged main).
  std::vector<Camera*> cameras;
  std::vector<DirectionalLight*> directionalLights;
  std::vector<PointLight*> pointLights;
  LiveList<MeshRenderer> meshes;
  LiveList<ParticleSystem> particles;
  LiveList<TrailRenderer> trails;
  LiveList<SpriteRenderer> sprites;

  // Size in pixels of the screen the cameras draw to (the drawable, or --size headless).
  int screenWidth = 1280;
  int screenHeight = 720;
};

}  // namespace engine
