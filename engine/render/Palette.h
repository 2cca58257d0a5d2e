// Palette: the named colours of a scene. Meshes described in JSON name their colours
// ("wall", "roof", "#c8a070"); names resolve against the current scene's palette first and
// then against the shared accents every scene has (alarm red, barrel orange, safe-house
// green, refugee yellow and blue, ...). The stage code sets the current palette before it
// builds a scene's meshes; colours are baked into the vertices when a mesh is built.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Math.h"

namespace engine {

class Palette {
 public:
  Palette() = default;
  // {"wall": "#8a8f96", "roof": [0.4, 0.2, 0.2], ...}; throws on a bad entry.
  static Palette fromJson(const nlohmann::json& j, const std::string& source);

  void set(const std::string& name, const Vec4& color);
  bool find(const std::string& name, Vec4& out) const;
  size_t size() const { return _entries.size(); }

  // The scene's palette (empty until a scene sets one).
  static const Palette& current();
  static void setCurrent(Palette palette);
  // Changes whenever the current palette is replaced (mesh caches key on it).
  static uint32_t generation();
  // Makes a palette current for a scope (a scene's meshes being built) and puts the previous
  // one back afterwards with its generation, so meshes cached under it stay valid; inside the
  // scope the generation is one no plain setCurrent ever gives.
  class Scoped {
   public:
    explicit Scoped(Palette palette);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

   private:
    std::vector<std::pair<std::string, Vec4>> _saved;
    uint32_t _savedGeneration;
  };

  // Colours shared by every scene.
  static const Palette& shared();
  // One shared colour by name ("amber", "alarmRed"); the game's accents are defined here once
  // and the UI art, the hub and the scenes all read them. Asserts on an unknown name.
  static Vec4 accent(const std::string& name);

  // A colour value: "#rgb", "#rrggbb", "#rrggbbaa", a palette name, or [r, g, b(, a)] in 0..1.
  // Throws std::runtime_error naming `where` for anything else.
  static Vec4 resolve(const nlohmann::json& value, const std::string& where);
  // Parses "#rrggbb"-style text; false when it is not one.
  static bool parseHex(const std::string& text, Vec4& out);

 private:
  std::vector<std::pair<std::string, Vec4>> _entries;
};

}  // namespace engine
