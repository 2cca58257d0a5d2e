// CharacterFigure: the jointed low-poly body of a character, and the player of its joint
// clips. It builds one skin per kind of its set (zombies: index = data id 0..11; refugees:
// index = data id − 100) under the child "Skins": every skin is a joint tree (pelvis, spine,
// neck, head, upper/lower arms, upper/lower legs) with a mesh per part, its props, and hit
// zones (TargetMeshCollider) on the head, torso, pelvis ("Lock"), upper arms and legs. Only
// the shown skin is active. After the animation phase it poses the shown skin from the clip
// of the animator's current state: the clip name may hold a parameter in braces
// ("zombie_walk{WalkIndex}") that picks the variant; changes of clip blend over 0.18 s.
//
// Template type "CharacterFigure": {"type": "CharacterFigure", "set": "zombies" | "refugees"}
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "game/characters/FigureBuild.h"
#include "game/characters/JointClip.h"

namespace engine {
class Node;
class Animator;
class AnimatorGraph;
}  // namespace engine

class CharacterFigure : public engine::Component {
 public:
  enum class ESet { Zombies, Refugees };
  static constexpr float FadeSeconds = 0.18f;

  // Builds every skin of the set under `root` (hidden until one is shown).
  CharacterFigure(engine::Node& root, ESet set);
  const char* typeName() const override { return "CharacterFigure"; }

  ESet Set() const { return _set; }
  int SkinCount() const { return static_cast<int>(_skins.size()); }
  // Shows the skin with that index (out of range: the first); hides the one shown before.
  void ShowSkin(int index);
  int CurSkin() const { return _cur; }
  const FigureBuild& Look() const;
  engine::Node* SkinNode(int index) const { return _skins[static_cast<size_t>(index)].root; }
  engine::Node* Joint(EJoint j) const;
  engine::Node* HeadLock() const;
  // Uniform scale of the whole body (a slight random size per instance).
  void SetBodyScale(float s);

  // Where the head looks, in degrees of pitch over the clip (negative: up), for characters
  // that turn their body only horizontally.
  void SetLookPitch(float degrees) { _lookPitch = degrees; }
  float LookPitch() const { return _lookPitch; }

  // Poses the shown skin from a clip at time t (no blending); the lineup and tools use it.
  void Pose(const JointClip& clip, float t);
  // The clip the animator's current state plays now (none without an animator or clip).
  const JointClip* CurrentClip() const { return _clip; }
  // Samples the animator and poses the skin (the late update does this every frame).
  void Animate(float dt);
  // Reads every clip a graph can play, once for the run: each state's clip, and for a state
  // with a parameter every value from 0 up to the first one with no clip. The first figure on
  // a graph does it when enabled; start-up does it ahead (CharacterMsg::PrepareAhead).
  static void PreloadClips(const engine::AnimatorGraph* graph);

 protected:
  void onEnable() override;
  void onLateUpdate() override;
  bool wantsUpdate() const override { return false; }
  bool wantsLateUpdate() const override { return true; }

 private:
  struct Skin {
    engine::Node* root = nullptr;
    std::array<engine::Node*, kJointCount> joints{};
    std::array<engine::Quat, kJointCount> posture{};
    engine::Vec3 pelvisBind{0.f};
    engine::Node* headLock = nullptr;
  };
  void BuildSkin(engine::Node& skinsRoot, const FigureBuild& spec, int index);
  const JointClip* ResolveClip();
  void Apply(const JointClip* clip, float t, float fade);

  ESet _set;
  engine::Node* _skinsRoot = nullptr;
  std::vector<Skin> _skins;
  int _cur = -1;
  engine::Animator* _ani = nullptr;
  // The resolved clip for the current state and parameter value (re-resolved only when they change).
  int _clipState = -2;
  int _clipParamValue = 0;
  int _clipParam = -1;
  const JointClip* _clip = nullptr;
  std::shared_ptr<const JointClip> _clipHold;
  std::array<engine::Quat, kJointCount> _fadeFrom{};
  engine::Vec3 _fadeFromPelvis{0.f};
  float _fadeLeft = 0.f;
  float _lookPitch = 0.f;
};
