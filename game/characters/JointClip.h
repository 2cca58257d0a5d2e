// JointClip: an authored animation of a figure's joints (content/Animators/Clips/<name>.json):
// per joint, keys of Euler rotations (degrees, relative to the standing posture), plus an
// optional pelvis offset track (bob and weight shift). Keys are sampled linearly (spherical
// for rotations); a looping clip wraps its last key to its first.
//
// { "duration": 1.2, "loop": true,
//   "joints": { "LegUpperL": [[0, 20, 0, 0], [0.6, -20, 0, 0]] },   // [time, x, y, z]
//   "pelvis": [[0, 0, 0, 0], [0.3, 0, 0.03, 0]],                     // [time, x, y, z] offset
//   "posture": 1 }                                                    // share of the standing posture kept
// Pelvis offsets are authored for legs 0.9 long and scale with the kind's leg length.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "game/characters/FigureBuild.h"

class JointClip {
 public:
  struct RotKey {
    float time;
    engine::Quat rot;
  };
  struct PosKey {
    float time;
    engine::Vec3 pos;
  };

  std::string name;
  float duration = 1.f;
  bool loop = true;
  std::vector<RotKey> joints[kJointCount];
  std::vector<PosKey> pelvis;
  // How much of the kind's standing posture (hunch, reaching arms) the clip keeps: falls to the
  // ground keep little of it, so every build ends up lying flat.
  float posture = 1.f;

  // Parses a clip; throws std::runtime_error naming `source` and the problem.
  static std::shared_ptr<const JointClip> Parse(const std::string& text, const std::string& source);
  // "Animators/Clips/<name>" under the content folder, read once; nullptr when missing.
  static std::shared_ptr<const JointClip> Load(const std::string& name);
  static void ClearCache();

  // The clip's rotation of a joint at time t (identity for a joint it does not animate).
  engine::Quat Rotation(int joint, float t) const;
  engine::Vec3 PelvisOffset(float t) const;
  // t folded into the clip (wrapped when looping, clamped otherwise).
  float Fold(float t) const;
};
