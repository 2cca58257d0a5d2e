/*
 * Reads joint animations from JSON and samples them at a given time. Load finds a clip by name and
 * hands its text to Parse, which checks it and sorts the keys; results are shared through one
 * cache. Rotation and PelvisOffset do not wrap the time themselves, so a looping clip needs its
 * time passed through Fold first.
 */
#include "game/characters/JointClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/scene/Template.h"

namespace {
std::map<std::string, std::shared_ptr<const JointClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<const JointClip>> c;
  return c;
}

// Returns 0 both for empty keys and for a time before the first key, so callers test for empty
// first and clamp the blend factor. Keys must be in ascending time order.
template <typename K> size_t Segment(const std::vector<K>& keys, float t) {
  // Index of the last key at or before t (keys are few: a linear walk is the quickest).
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  return i;
}
}  // namespace

std::shared_ptr<const JointClip> JointClip::Parse(const std::string& text, const std::string& source) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(source + ": " + e.what());
  }
  auto clip = std::make_shared<JointClip>();
  clip->duration = j.value("duration", 1.f);
  clip->loop = j.value("loop", true);
  clip->posture = std::clamp(j.value("posture", 1.f), 0.f, 1.f);
  // Fold uses the duration as the divisor of fmod, where zero would give NaN.
  if (!(clip->duration > 0.f)) throw std::runtime_error(source + ": duration: must be above 0");
  auto keyOf = [&](const nlohmann::json& k, const std::string& where) {
    if (!k.is_array() || k.size() != 4) throw std::runtime_error(source + ": " + where + ": a key is [time, x, y, z]");
    return std::array<float, 4>{k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>()};
  };
  if (j.contains("joints")) {
    for (const auto& [name, keys] : j["joints"].items()) {
      const int idx = JointIndex(name.c_str());
      if (idx < 0) throw std::runtime_error(source + ": joints: no joint named '" + name + "'");
      for (const auto& k : keys) {
        const auto v = keyOf(k, "joints." + name);
        clip->joints[idx].push_back({v[0], engine::eulerToQuat(engine::Vec3(v[1], v[2], v[3]))});
      }
      // Segment relies on ascending times, but a file may list keys in any order. Keys with equal
      // times keep their file order, so the later one takes over from that moment.
      std::stable_sort(clip->joints[idx].begin(), clip->joints[idx].end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
  }
  if (j.contains("pelvis")) {
    for (const auto& k : j["pelvis"]) {
      const auto v = keyOf(k, "pelvis");
      clip->pelvis.push_back({v[0], engine::Vec3(v[1], v[2], v[3])});
    }
    std::stable_sort(clip->pelvis.begin(), clip->pelvis.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  return clip;
}

// A missing file is cached as null and not looked for again until ClearCache. A clip that fails to
// parse throws before it is stored, so the next call reads it again.
std::shared_ptr<const JointClip> JointClip::Load(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string path = engine::Template::contentDir() + "/Animators/Clips/" + name + ".json";
  std::ifstream in(path, std::ios::binary);
  std::shared_ptr<const JointClip> clip;
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = Parse(ss.str(), path);
    // The cast is valid because Parse creates the object non-const, and nobody else holds it yet.
    const_cast<JointClip&>(*parsed).name = name;
    clip = parsed;
  }
  cache[name] = clip;
  return clip;
}

// Clips still held elsewhere stay alive through their shared pointers.
void JointClip::ClearCache() { Cache().clear(); }

float JointClip::Fold(float t) const {
  if (loop) {
    // fmod keeps the sign: with duration 1.2, a time of -0.3 stays -0.3 and becomes 0.9.
    t = std::fmod(t, duration);
    return t < 0.f ? t + duration : t;
  }
  return std::clamp(t, 0.f, duration);
}

engine::Quat JointClip::Rotation(int joint, float t) const {
  const auto& keys = joints[joint];
  if (keys.empty()) return engine::Quat(1.f, 0.f, 0.f, 0.f);
  if (keys.size() == 1 || (t <= keys.front().time && !loop)) return keys.front().rot;
  const size_t i = Segment(keys, t);
  const RotKey& a = keys[i];
  if (i + 1 < keys.size()) {
    const RotKey& b = keys[i + 1];
    const float f = (t - a.time) / std::max(1e-6f, b.time - a.time);
    return glm::slerp(a.rot, b.rot, std::clamp(f, 0.f, 1.f));
  }
  if (!loop) return a.rot;
  // Wrap from the last key to the first one.
  const RotKey& b = keys.front();
  // The wrap runs from the last key over the clip's end to the first. With duration 1.2 and keys
  // at 0 and 0.6, the span is 0.6, so time 0.9 blends halfway.
  const float span = duration - a.time + b.time;
  const float f = span > 1e-6f ? (t - a.time) / span : 0.f;
  return glm::slerp(a.rot, b.rot, std::clamp(f, 0.f, 1.f));
}

engine::Vec3 JointClip::PelvisOffset(float t) const {
  if (pelvis.empty()) return engine::Vec3(0.f);
  if (pelvis.size() == 1) return pelvis.front().pos;
  const size_t i = Segment(pelvis, t);
  const PosKey& a = pelvis[i];
  // Past the last key, a looping track blends towards the first key and any other holds its last
  // position. Comparing b with the front below is enough to spot the wrap, since i + 1 is never 0.
  const PosKey* b = i + 1 < pelvis.size() ? &pelvis[i + 1] : (loop ? &pelvis.front() : nullptr);
  if (!b) return a.pos;
  const float span = b == &pelvis.front() ? duration - a.time + b->time : b->time - a.time;
  const float f = span > 1e-6f ? std::clamp((t - a.time) / span, 0.f, 1.f) : 0.f;
  return glm::mix(a.pos, b->pos, f);
}
