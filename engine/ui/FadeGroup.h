// FadeGroup: fades a UI subtree and controls whether it takes touches. Alpha multiplies
// down the tree (unless a group ignores its parents). A subtree takes no touch when any
// group above it blocks no raycasts or when its combined alpha is 0, so closed pages that
// stay in place at alpha 0 never swallow input. Interactable off keeps the touches but
// makes the buttons, sliders and toggles inside ignore them. A group that ignores its
// parents goes by its own alpha and switches only.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class FadeGroup : public Component {
 public:
  ~FadeGroup() override;
  const char* typeName() const override { return "FadeGroup"; }

  float alpha() const { return _alpha; }
  void setAlpha(float a);
  bool interactable() const { return _interactable; }
  void setInteractable(bool on) { _interactable = on; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void setBlocksRaycasts(bool on) { _blocksRaycasts = on; }
  // Both switches at once: whether the group receives input.
  void setReceivesInput(bool on) {
    _interactable = on;
    _blocksRaycasts = on;
  }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void setIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

 protected:
  bool wantsUpdate() const override { return false; }

 private:
  float _alpha = 1.f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
