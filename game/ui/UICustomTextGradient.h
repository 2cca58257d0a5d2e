// UICustomTextGradient: colours a text (or any graphic) with a vertical gradient from
// bottomColor to topColor, with a movable midpoint: below `center` the colour runs from the
// bottom colour to the halfway colour, above it from the halfway colour to the top colour.
#pragma once
#include "engine/ui/UiMeshModifier.h"

class UICustomTextGradient : public engine::UiMeshModifier {
 public:
  const char* typeName() const override { return "UICustomTextGradient"; }
  engine::Color32 topColor{255, 255, 255, 255};
  engine::Color32 bottomColor{0, 0, 0, 255};
  float center = 0.5f;

  void modifyMesh(std::vector<engine::UiVertex>& vertices) override;
  // The colour at height fraction t (0 bottom, 1 top).
  engine::Color32 Blend(float t) const;
};
