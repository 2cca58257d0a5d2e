// MeshRenderer: draws a mesh at its node's world transform when the node's layer is in a
// camera's culling mask. The tint multiplies the mesh's vertex colours; an alpha below 1
// draws it blended, after the opaque world. `visible` hides it without disabling the
// component (skins, silencers, the visible bullet). Jointed figures are node hierarchies
// with one MeshRenderer per part, moved by rotating the joint nodes.
#pragma once
#include <memory>

#include "engine/app/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh) : _mesh(std::move(mesh)) {}
  const char* typeName() const override { return "MeshRenderer"; }

  const std::shared_ptr<const Mesh>& mesh() const { return _mesh; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
  const Vec4& color() const { return _color; }
  void setColor(const Vec4& tint) { _color = tint; }
  // Light the surface gives off by itself, as a fraction of its colour (lit windows, lamps).
  float emissive() const { return _emissive; }
  void setEmissive(float e) { _emissive = e; }
  // Full colour regardless of lights (and still fogged).
  bool unlit() const { return _unlit; }
  void setUnlit(bool u) { _unlit = u; }
  bool castShadows() const { return _castShadows; }
  void setCastShadows(bool on) { _castShadows = on; }
  bool receiveShadows() const { return _receiveShadows; }
  void setReceiveShadows(bool on) { _receiveShadows = on; }
  bool visible() const { return _visible; }
  void setVisible(bool v) { _visible = v; }

  int32_t& renderSlot() { return _slot; }

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  std::shared_ptr<const Mesh> _mesh;
  Vec4 _color{1.f};
  float _emissive = 0.f;
  bool _unlit = false;
  bool _castShadows = true;
  bool _receiveShadows = true;
  bool _visible = true;
  int32_t _slot = -1;
};

}  // namespace engine
