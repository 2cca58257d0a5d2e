/*
 * Stores colours as a short list of name and value pairs and turns JSON colour values into
 * vectors. One process-wide palette is current, and a generation number tracks its replacement so
 * that caches can tell palettes apart. Names are looked up in the current palette first and then
 * in a fixed shared one, which is built on first use.
 */
#include "engine/render/Palette.h"

#include <cassert>

#include "engine/render/RenderJson.h"

namespace engine {
namespace {
Palette& currentPalette() {
  static Palette p;
  return p;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Palette Palette::fromJson(const nlohmann::json& j, const std::string& source) {
  if (!j.is_object()) renderjson::fail(source, "a palette is an object of name: colour");
  Palette p;
  // Values resolve against the current and shared palettes, not the one being filled, so an entry
  // cannot refer to another entry of the same object.
  for (auto it = j.begin(); it != j.end(); ++it) p.set(it.key(), resolve(it.value(), source + "." + it.key()));
  return p;
}

// Overwrites an existing name in place, so names stay unique and the first match in find is the
// only one.
void Palette::set(const std::string& name, const Vec4& color) {
  for (auto& e : _entries)
    if (e.first == name) {
      e.second = color;
      return;
    }
  _entries.emplace_back(name, color);
}

bool Palette::find(const std::string& name, Vec4& out) const {
  for (auto& e : _entries)
    if (e.first == name) {
      out = e.second;
      return true;
    }
  return false;
}

namespace {
uint32_t g_generation = 0;
uint32_t g_scopedGeneration = 0;  // scoped generations carry the top bit
}  // namespace
const Palette& Palette::current() { return currentPalette(); }
void Palette::setCurrent(Palette palette) {
  currentPalette() = std::move(palette);
  ++g_generation;
}
uint32_t Palette::generation() { return g_generation; }

// The old entries and generation are saved before the body replaces them. With generation 5
// current, the first scope runs under 0x80000001 and the next under 0x80000002, and each puts 5
// back. Nested scopes must end in reverse order, which automatic objects do.
Palette::Scoped::Scoped(Palette palette) : _saved(currentPalette()._entries), _savedGeneration(g_generation) {
  currentPalette() = std::move(palette);
  g_generation = 0x80000000u | ++g_scopedGeneration;
}

Palette::Scoped::~Scoped() {
  currentPalette()._entries = std::move(_saved);
  g_generation = _savedGeneration;
}

const Palette& Palette::shared() {
  static const Palette p = [] {
    Palette s;
    const std::pair<const char*, const char*> accents[] = {
        {"white", "#f4f1ea"},        {"black", "#141414"},     {"alarmRed", "#d62b2b"},      {"barrelOrange", "#e8701a"},
        {"hazardYellow", "#f2c230"}, {"safeGreen", "#3fae4f"}, {"refugeeYellow", "#f4c542"}, {"refugeeBlue", "#8cc4f0"},
        {"amber", "#ffbd4d"},        {"blood", "#7a1014"},     {"skin", "#c9a27e"},          {"zombieSkin", "#8fa47a"},
        {"glass", "#2c3a48"},        {"lampLight", "#ffd98a"}, {"metal", "#7c848c"},         {"wood", "#7a5436"},
        {"concrete", "#9a968c"},     {"asphalt", "#3b3d42"},
    };
    for (auto& [name, hex] : accents) {
      Vec4 c;
      parseHex(hex, c);
      s.set(name, c);
    }
    return s;
  }();
  return p;
}

Vec4 Palette::accent(const std::string& name) {
  Vec4 c(1.f, 0.f, 1.f, 1.f);
  // The lookup stays outside the assert, which disappears under NDEBUG; an unknown name then
  // yields the magenta set above.
  const bool found = shared().find(name, c);
  assert(found && "Palette::accent: no shared colour by that name");
  (void)found;
  return c;
}

// `out` is written only on success.
bool Palette::parseHex(const std::string& t, Vec4& out) {
  if (t.empty() || t[0] != '#') return false;
  const size_t n = t.size() - 1;
  if (n != 3 && n != 6 && n != 8) return false;
  // The last two digits start at 15, so a six-digit colour gets alpha 255/255 = 1. With three
  // digits each is divided by 15: "#f80" gives (1, 0.533, 0, 1).
  int v[8] = {0, 0, 0, 0, 0, 0, 15, 15};
  for (size_t i = 0; i < n; ++i) {
    v[i] = hexDigit(t[i + 1]);
    if (v[i] < 0) return false;
  }
  if (n == 3) {
    out = Vec4(v[0] / 15.f, v[1] / 15.f, v[2] / 15.f, 1.f);
    return true;
  }
  out = Vec4((v[0] * 16 + v[1]) / 255.f, (v[2] * 16 + v[3]) / 255.f, (v[4] * 16 + v[5]) / 255.f, (v[6] * 16 + v[7]) / 255.f);
  return true;
}

Vec4 Palette::resolve(const nlohmann::json& value, const std::string& where) {
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    Vec4 c;
    if (s.size() > 0 && s[0] == '#') {
      if (parseHex(s, c)) return c;
      renderjson::fail(where, "\"" + s + "\" is not a #rrggbb colour");
    }
    // The current palette is asked first, so a scene can override a shared accent by reusing its
    // name.
    if (current().find(s, c) || shared().find(s, c)) return c;
    renderjson::fail(where, "unknown palette colour \"" + s + "\"");
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Starting from ones leaves alpha at 1 when only three components are given.
    Vec4 c(1.f);
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) renderjson::fail(where, "colour components must be numbers");
      c[static_cast<int>(i)] = value[i].get<float>();
    }
    return c;
  }
  renderjson::fail(where, "expected a colour (\"#rrggbb\", a palette name or [r, g, b, a])");
}

}  // namespace engine
