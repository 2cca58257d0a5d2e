// WeaponViewAnim: poses the held gun's parts from the clip of its animation state. Each frame
// (after the animation step) it samples the current state's clip at the state's time and
// eases every animated part towards that pose, so state changes blend instead of jumping;
// parts the clip leaves out ease back to their authored pose.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
class GunClip;

class WeaponViewAnim : public engine::Component {
 public:
  const char* typeName() const override { return "WeaponViewAnim"; }
  // Seconds for a part to close most of the way to its pose (the blend between clips).
  float blendTime = 0.06f;
  // The model node hidden in these states (the scope picture covers the view there).
  engine::Node* model = nullptr;
  std::vector<std::string> hideInStates;

  // Snaps every part to the current pose at once (a fresh take-out).
  void Snap();

 protected:
  void onCreate() override;
  void onEnable() override;
  bool wantsLateUpdate() const override { return true; }
  void onLateUpdate() override;

 private:
  struct Part {
    engine::Node* node = nullptr;
    engine::Vec3 basePos{0.f};
    engine::Quat baseRot{1.f, 0.f, 0.f, 0.f};
  };
  void Pose(float follow);
  int PartIndex(const std::string& name);
  engine::Animator* _animator = nullptr;
  std::vector<Part> _parts;
  // Per state: its clip and, per track, the index of the part it moves.
  struct StateClip {
    std::shared_ptr<const GunClip> clip;
    std::vector<int> trackParts;
  };
  std::vector<StateClip> _stateClips;
  std::vector<engine::Vec3> _targetPos;
  std::vector<engine::Quat> _targetRot;
  std::vector<char> _hiddenState;  // per state index
};
