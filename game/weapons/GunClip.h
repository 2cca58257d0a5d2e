// GunClip: an authored animation of a held gun's parts (content/Animators/GunClips/<name>.json):
// per part (a node name under the gun), keys [time, px, py, pz, rx, ry, rz] giving the part's
// offset from its authored pose (position added, Euler degrees applied after its rotation).
// Keys are sampled linearly; a looping clip wraps its last key to its first.
//
// { "duration": 0.9, "loop": false, "parts": { "Bolt": [[0, 0,0,0, 0,0,0], [0.4, 0,0,-0.07, 0,0,60]] } }
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Math.h"

class GunClip {
 public:
  struct Key {
    float time = 0.f;
    engine::Vec3 pos{0.f};
    engine::Vec3 rot{0.f};
  };
  struct Track {
    std::string part;
    std::vector<Key> keys;
  };
  float duration = 1.f;
  bool loop = false;
  std::vector<Track> tracks;

  // Parses a clip; throws std::runtime_error naming `source` and the problem.
  static std::shared_ptr<const GunClip> Parse(const std::string& text, const std::string& source);
  // "Animators/GunClips/<name>.json" under the content folder, read once; nullptr when missing.
  static std::shared_ptr<const GunClip> Load(const std::string& name);
  static void ClearCache();
  // A track's offset at time t (seconds; wrapped for a looping clip, held at the ends otherwise).
  Key Sample(const Track& track, float t) const;
};
