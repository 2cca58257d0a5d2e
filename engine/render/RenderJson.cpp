/*
 * Reads typed values out of JSON objects for render components. The object readers look their key
 * up through field(), so a missing key, an explicit null and a parent that is not an object all
 * give the caller's default, while a value of the wrong type throws with its key in the message.
 * Colours are the exception: Palette judges them. The TemplateParams overloads wrap one raw value
 * in a temporary object and run the same readers on it, so both routes accept the same forms.
 */
#include "engine/render/RenderJson.h"

#include <stdexcept>

#include "engine/render/Palette.h"
#include "engine/scene/TemplateParams.h"

namespace engine::renderjson {

void fail(const std::string& where, const std::string& problem) { throw std::runtime_error(where + ": " + problem); }

namespace {
// The result points into obj, so it is usable only while obj lives and stays unchanged.
const nlohmann::json* field(const nlohmann::json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}
std::string at(const std::string& where, const char* key) { return where + "." + key; }

template <int N>
glm::vec<N, float> vecN(const nlohmann::json& obj, const char* key, const glm::vec<N, float>& def, const std::string& where) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return def;
  glm::vec<N, float> out(0.f);
  if (v->is_number()) return glm::vec<N, float>(v->get<float>());
  // The length must match exactly: [1, 2] read as a Vec3 throws instead of leaving z at 0.
  if (!v->is_array() || v->size() != static_cast<size_t>(N))
    fail(at(where, key), "expected a number or a list of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) {
    if (!(*v)[i].is_number()) fail(at(where, key), "expected numbers");
    out[i] = (*v)[i].get<float>();
  }
  return out;
}
}  // namespace

float number(const nlohmann::json& obj, const char* key, float def, const std::string& where) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return def;
  if (!v->is_number()) fail(at(where, key), "expected a number");
  return v->get<float>();
}

int integer(const nlohmann::json& obj, const char* key, int def, const std::string& where) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return def;
  // The JSON type decides, not the value: 3 passes, but 3.0 is parsed as a float and is refused.
  if (!v->is_number_integer()) fail(at(where, key), "expected a whole number");
  return v->get<int>();
}

bool boolean(const nlohmann::json& obj, const char* key, bool def, const std::string& where) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return def;
  if (!v->is_boolean()) fail(at(where, key), "expected true or false");
  return v->get<bool>();
}

std::string text(const nlohmann::json& obj, const char* key, const std::string& def, const std::string& where) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return def;
  if (!v->is_string()) fail(at(where, key), "expected a text");
  return v->get<std::string>();
}

Vec2 vec2(const nlohmann::json& o, const char* k, const Vec2& d, const std::string& w) { return vecN<2>(o, k, d, w); }
Vec3 vec3(const nlohmann::json& o, const char* k, const Vec3& d, const std::string& w) { return vecN<3>(o, k, d, w); }
Vec4 vec4(const nlohmann::json& o, const char* k, const Vec4& d, const std::string& w) { return vecN<4>(o, k, d, w); }

Vec4 color(const nlohmann::json& obj, const char* key, const Vec4& def, const std::string& where) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return def;
  return Palette::resolve(*v, at(where, key));
}

uint32_t mask(const nlohmann::json& obj, const char* key, uint32_t def, const std::string& where) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return def;
  // Read as 64 bits, then cut to the low 32, so -1 becomes 0xFFFFFFFF and selects all 32 layers.
  if (v->is_number_integer()) return static_cast<uint32_t>(v->get<int64_t>());
  if (v->is_array()) {
    // Each layer number sets its own bit: [0, 3] gives 1 | 8 = 9. Repeated numbers change nothing,
    // and an empty list gives 0, no layer at all.
    uint32_t m = 0;
    for (auto& e : *v) {
      // The type test must come first, since get<int>() on a text would throw without naming the
      // key. The range keeps the shift below the width of the mask.
      if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() > 31) fail(at(where, key), "expected layer numbers 0..31");
      m |= 1u << e.get<int>();
    }
    return m;
  }
  fail(at(where, key), "expected a mask number or a list of layers");
}

Vec2 range(const nlohmann::json& obj, const char* key, const Vec2& def, const std::string& where) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return def;
  if (v->is_number()) return Vec2(v->get<float>());
  return vecN<2>(obj, key, def, where);
}

// The parameter readers hand the raw value to the JSON readers above, with the reader's
// "node: Type" place so the message names the key the same way.
namespace {
// The value is copied under its own key into a one-entry object, because the readers look keys up
// in an object. T fixes both the default and the result.
template <typename T, typename F> T viaParams(TemplateParams& p, const char* key, const T& def, F read) {
  const nlohmann::json* v = p.raw(key);
  if (!v) return def;
  nlohmann::json one = nlohmann::json::object();
  one[key] = *v;
  try {
    return read(one, key, def, p.place("").c_str());
  } catch (const ContentError&) {
    // Passes on unchanged; the handler below would otherwise wrap it a second time if it is a
    // std::exception too.
    throw;
  } catch (const std::exception& e) {
    throw ContentError(p.context().source(), e.what());
  }
}
}  // namespace

Vec4 color(TemplateParams& p, const char* key, const Vec4& def) {
  // The lambda picks the JSON overload, as F cannot be deduced from an overloaded name.
  return viaParams(p, key, def, [](const nlohmann::json& o, const char* k, const Vec4& d, const char* w) { return color(o, k, d, w); });
}
uint32_t mask(TemplateParams& p, const char* key, uint32_t def) {
  return viaParams(p, key, def, [](const nlohmann::json& o, const char* k, uint32_t d, const char* w) { return mask(o, k, d, w); });
}
Vec2 range(TemplateParams& p, const char* key, const Vec2& def) {
  return viaParams(p, key, def, [](const nlohmann::json& o, const char* k, const Vec2& d, const char* w) { return range(o, k, d, w); });
}

}  // namespace engine::renderjson
