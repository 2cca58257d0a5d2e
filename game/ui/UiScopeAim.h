// UiScopeAim: one weapon's scope picture ("pkUi_Aim<weapon>_<sight level>"): the round lens
// with its mil-dot crosshair, the dark surround and the lens tint. The crosshair turns red
// while a character is marked under it. While the surround is fully shown, the main camera
// draws only the round lens (what lies under the black is never seen).
#pragma once
#include <vector>

#include "engine/app/Math.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Graphic;
}

class UiScopeAim : public PrefabUi {
 public:
  const char* typeName() const override { return "UiScopeAim"; }
  engine::Node* crosshair = nullptr;  // its graphics are recoloured
  engine::Vec4 normalColor{0.05f, 0.05f, 0.05f, 0.95f};
  engine::Vec4 targetColor{0.92f, 0.12f, 0.1f, 1.f};
  bool OnTarget() const { return _onTarget; }

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabUpdate() override;
  void PrefabDisable() override;
  void onDestroy() override;

 private:
  void Colour(bool onTarget);
  // The lens circle on the screen when the mask and the sides around it hide all the rest
  // (radius 0 otherwise), as the frame is about to be drawn.
  engine::Vec3 OpenCircle() const;
  void CoverView();
  void StopCovering();  // the view whole again, the hook gone
  std::vector<engine::Graphic*> _lines;
  engine::Graphic* _mask = nullptr;
  std::vector<engine::Graphic*> _sides;
  int _coverHook = 0;
  bool _onTarget = false;
};
