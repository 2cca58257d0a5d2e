// UiMeshModifier: a component that changes the vertices of the graphic on its node each
// time the graphic's mesh is rebuilt, while the modifier is active and enabled (a vertical
// colour gradient on a text, for example). A modifier calls markDirty() when its own
// settings change so the mesh is rebuilt.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiVertex.h"

namespace engine {

class UiMeshModifier : public Component {
 public:
  // Changes the mesh (quads of four vertices, see UiVertex) in place.
  virtual void modifyMesh(std::vector<UiVertex>& vertices) = 0;
  // Asks the graphic on this node to rebuild its mesh.
  void markDirty();

 protected:
  void onEnable() override { markDirty(); }
  void onDisable() override { markDirty(); }
  bool wantsUpdate() const override { return false; }
};

}  // namespace engine
