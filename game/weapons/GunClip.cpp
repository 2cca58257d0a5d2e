/*
 * Turns gun clip JSON into key tracks and reads a part's offset out of them at a given time. Load
 * answers from a cache by name and, for a new name, reads the file and passes its text to Parse.
 * Parse refuses malformed input with an exception, and so secures what Sample relies on: a
 * duration above zero, at least one key per track and key times in order.
 */
#include "game/weapons/GunClip.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"

namespace {
std::map<std::string, std::shared_ptr<const GunClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<const GunClip>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const GunClip> GunClip::Parse(const std::string& text, const std::string& source) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(source + ": " + e.what());
  }
  auto clip = std::make_shared<GunClip>();
  clip->duration = j.value("duration", 1.f);
  clip->loop = j.value("loop", false);
  if (!(clip->duration > 0.f)) throw std::runtime_error(source + ": duration: must be above 0");
  if (j.contains("parts")) {
    if (!j["parts"].is_object()) throw std::runtime_error(source + ": parts: expected an object");
    for (const auto& [part, keys] : j["parts"].items()) {
      Track track;
      track.part = part;
      if (!keys.is_array() || keys.empty()) throw std::runtime_error(source + ": parts." + part + ": expected a list of keys");
      for (const auto& key : keys) {
        if (!key.is_array() || key.size() != 7)
          throw std::runtime_error(source + ": parts." + part + ": a key is [time, px, py, pz, rx, ry, rz]");
        Key k;
        k.time = key[0].get<float>();
        k.pos = engine::Vec3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>());
        k.rot = engine::Vec3(key[4].get<float>(), key[5].get<float>(), key[6].get<float>());
        // Equal times are allowed: two keys at the same time make the part jump from one offset to
        // the other.
        if (!track.keys.empty() && k.time < track.keys.back().time)
          throw std::runtime_error(source + ": parts." + part + ": key times must not go back");
        track.keys.push_back(k);
      }
      clip->tracks.push_back(std::move(track));
    }
  }
  return clip;
}

std::shared_ptr<const GunClip> GunClip::Load(const std::string& name) {
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::shared_ptr<const GunClip> clip;
  const engine::Engine* eng = engine::Engine::instance();
  const std::string path = eng ? eng->contentPath("Animators/GunClips/" + name + ".json") : "content/Animators/GunClips/" + name + ".json";
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    clip = Parse(ss.str(), path);
  } else {
    engine::Log::warn("Weapon", "no gun clip: ", path);
  }
  // A missing file is cached as nullptr too, so it is looked for and warned about once until
  // ClearCache. A clip that fails to parse throws before this line and is read again next time.
  cache[name] = clip;
  return clip;
}

void GunClip::ClearCache() { Cache().clear(); }

GunClip::Key GunClip::Sample(const Track& track, float t) const {
  const auto& keys = track.keys;
  if (keys.size() == 1) return keys[0];
  if (loop) {
    // fmod keeps the sign of t, hence the correction: with a duration of 0.9, t = 2.0 gives 0.2
    // and t = -0.2 gives 0.7.
    t = std::fmod(t, duration);
    if (t < 0.f) t += duration;
  }
  if (t <= keys.front().time) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const float span = b.time - a.time;
      // With keys at 0 and 0.4, t = 0.1 gives f = 0.25, so a turn of 60 degrees stands at 15.
      const float f = span > 0.f ? (t - a.time) / span : 1.f;
      return Key{t, glm::mix(a.pos, b.pos, f), glm::mix(a.rot, b.rot, f)};
    }
  }
  return keys.back();
}
