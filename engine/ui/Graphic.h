// Graphic: the base of everything the UI draws (Image, Text). A graphic has a colour, a
// raycast-target flag (whether touches can land on it; a fully transparent graphic still
// takes touches, which is how invisible touch areas work), and a mesh in its rect's local
// space that is rebuilt when something it depends on changes. Mesh modifiers on the same
// node (UiMeshModifier) run after every rebuild. Fade groups above it multiply its alpha
// when drawn, without a rebuild.
#pragma once
#include <vector>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiVertex.h"

namespace engine {

class Bitmap;

class Graphic : public Component {
 public:
  ~Graphic() override;

  Vec4 color() const { return _color; }
  void setColor(const Vec4& c);
  float alpha() const { return _color.w; }
  void setAlpha(float a) { setColor(Vec4(Vec3(_color), a)); }
  // A colour multiplied in when drawing, without a rebuild (button press tint, toggle mark).
  Vec4 tint() const { return _tint; }
  void setTint(const Vec4& t) { _tint = t; }
  bool raycastTarget() const { return _raycastTarget; }
  void setRaycastTarget(bool on) { _raycastTarget = on; }

  // The node's rect (added with defaults when the node has none).
  RectTransform& rect();
  // The size the graphic would like (an image: its sprite's; a text: its text's).
  virtual Vec2 preferredSize() { return rect().size(); }

  // The mesh for drawing at `scale` screen pixels per canvas unit (rebuilt when needed).
  const std::vector<UiVertex>& mesh(float scale);
  // The same with the rect already known (the layout pass has it).
  const std::vector<UiVertex>& mesh(float scale, const Rect& localRect);
  // The texture the mesh samples; nullptr draws with plain white.
  virtual const Bitmap* texture() const { return nullptr; }
  // Asks for a rebuild at the next draw.
  void setDirty() { _dirty = true; }

 protected:
  // Fills `out` with quads for `r` (the rect in local space).
  virtual void buildMesh(std::vector<UiVertex>& out, const Rect& r, float scale) = 0;
  // True when the mesh must be rebuilt for reasons of the subclass (a new glyph atlas…).
  virtual bool meshStale(float scale) const {
    (void)scale;
    return false;
  }
  void onEnable() override { _dirty = true; }
  bool wantsUpdate() const override { return false; }

  Vec4 _color{1.f};

 private:
  Vec4 _tint{1.f};
  bool _raycastTarget = true;
  bool _dirty = true;
  Vec2 _builtSize{-1.f};
  Vec2 _builtPivot{-1.f};
  float _builtScale = 0.f;
  std::vector<UiVertex> _mesh;
  RectTransform* _rect = nullptr;
};

}  // namespace engine
