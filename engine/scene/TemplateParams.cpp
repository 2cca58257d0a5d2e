/*
 * Reads one component's JSON parameters key by key, checks their types and ranges, and reports a
 * bad value as a ContentError naming the node, component and key. The typed readers go through
 * find(), which notes the key as read and lets an absent or null value fall back to the default.
 * finish() belongs after the last read, because it rejects the keys that were not asked for.
 * Nested objects get a reader of their own with a longer prefix, so each level needs its own
 * finish().
 */
#include "engine/scene/TemplateParams.h"

#include <algorithm>

namespace engine {
namespace {

// Static, so the reference stays valid for readers of an absent object.
const nlohmann::json& emptyObject() {
  static const nlohmann::json e = nlohmann::json::object();
  return e;
}

// A short rendering of a bad value for the error line.
std::string shown(const nlohmann::json& v) {
  std::string s = v.dump();
  // A 41-character value is cut to 37 plus the dots, so the result is never longer than 40.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

}  // namespace

TemplateParams::TemplateParams(const nlohmann::json& params, Node& node, TemplateContext& ctx, std::string type, std::string prefix)
    : _params(params), _node(node), _ctx(ctx), _type(std::move(type)), _prefix(std::move(prefix)) {
  // fail() uses the node, context, type and prefix, which the initializers above have already set.
  if (!_params.is_object()) fail("", "expected an object, got " + shown(_params));
}

// Empty parts are left out. Node "Lamp", type "Light", prefix "cone" and key "angle" give: node
// "Lamp": Light.cone.angle.
std::string TemplateParams::place(const std::string& key) const {
  std::string w = "node \"" + _node.name() + "\": " + _type;
  if (!_prefix.empty()) w += "." + _prefix;
  if (!key.empty()) w += "." + key;
  return w;
}

void TemplateParams::fail(const std::string& key, const std::string& problem) const {
  throw ContentError(_ctx.source(), place(key) + ": " + problem);
}

void TemplateParams::expected(const std::string& key, const std::string& what, const nlohmann::json& got) const {
  fail(key, "expected " + what + ", got " + shown(got));
}

// Doesn't mark the key as read, so a key that is only tested here is still unknown to finish().
bool TemplateParams::has(const char* key) const {
  auto it = _params.find(key);
  return it != _params.end() && !it->is_null();
}

const nlohmann::json* TemplateParams::find(const char* key) {
  auto it = _params.find(key);
  if (it == _params.end()) return nullptr;
  // Noted before the null test: a key written as null gives the default and still counts as known.
  _read.emplace_back(key);
  if (it->is_null()) return nullptr;
  return &*it;
}

const nlohmann::json* TemplateParams::raw(const char* key) { return find(key); }

float TemplateParams::number(const char* key, float def) {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_number()) expected(key, "a number", *v);
  return v->get<float>();
}

float TemplateParams::number(const char* key, float def, float min, float max) {
  const float f = number(key, def);
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused as
  // well. The default is checked too: a default of 5 with the range 0..1 throws when the key is
  // absent.
  if (!(f >= min && f <= max))
    fail(key, "expected a number in " + std::to_string(min) + ".." + std::to_string(max) + ", got " + std::to_string(f));
  return f;
}

int TemplateParams::integer(const char* key, int def) {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_number_integer()) expected(key, "a whole number", *v);
  return v->get<int>();
}

// Both bounds are allowed, and the default must lie within them as well.
int TemplateParams::integer(const char* key, int def, int min, int max) {
  const int i = integer(key, def);
  if (i < min || i > max)
    fail(key, "expected a whole number " + std::to_string(min) + ".." + std::to_string(max) + ", got " + std::to_string(i));
  return i;
}

bool TemplateParams::flag(const char* key, bool def) {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_boolean()) expected(key, "true or false", *v);
  return v->get<bool>();
}

std::string TemplateParams::text(const char* key, const std::string& def) {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_string()) expected(key, "a text", *v);
  return v->get<std::string>();
}

// An absent key and an empty list both give an empty result; one entry that isn't text fails the
// whole key.
std::vector<std::string> TemplateParams::texts(const char* key) {
  std::vector<std::string> out;
  const nlohmann::json* v = find(key);
  if (!v) return out;
  if (!v->is_array()) expected(key, "a list of texts", *v);
  for (const auto& e : *v) {
    if (!e.is_string()) expected(key, "a list of texts", *v);
    out.push_back(e.get<std::string>());
  }
  return out;
}

namespace {
// Accepts minSize to N numbers and leaves the components beyond the array as the caller set them.
// On false, `out` may be partly written, so callers must not use it.
template <int N> bool readVec(const nlohmann::json& v, glm::vec<N, float>& out, bool scalarFills, int minSize) {
  if (scalarFills && v.is_number()) {
    out = glm::vec<N, float>(v.get<float>());
    return true;
  }
  if (!v.is_array() || static_cast<int>(v.size()) < minSize || static_cast<int>(v.size()) > N) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return true;
}
}  // namespace

Vec2 TemplateParams::vec2(const char* key, Vec2 def) {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  Vec2 out(0.f);
  if (!readVec<2>(*v, out, true, 2)) expected(key, "[x, y] or one number", *v);
  return out;
}

Vec3 TemplateParams::vec3(const char* key, Vec3 def) {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  Vec3 out(0.f);
  if (!readVec<3>(*v, out, true, 3)) expected(key, "[x, y, z] or one number", *v);
  return out;
}

Vec4 TemplateParams::vec4(const char* key, Vec4 def, bool allowThree) {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  // Starts at 1 so that a three-number colour is opaque: [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
  // The default isn't mixed in.
  Vec4 out(1.f);
  // The single-number form is off for colours, since 0.5 would fill alpha as well.
  if (!readVec<4>(*v, out, !allowThree, allowThree ? 3 : 4))
    expected(key, allowThree ? "[r, g, b] or [r, g, b, a]" : "[x, y, z, w] or one number", *v);
  return out;
}

// Returns the position in `names`, so their order must match the values the caller gives the
// indices. The match is exact, including case, and a number is refused even if it would be a valid
// index.
int TemplateParams::choiceIndex(const char* key, int def, const char* const* names, size_t count) {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  std::string all;
  for (size_t i = 0; i < count; ++i) all += (i ? ", " : "") + std::string("\"") + names[i] + "\"";
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    for (size_t i = 0; i < count; ++i)
      if (s == names[i]) return static_cast<int>(i);
  }
  // Ends in a throw, so there is no value to return for an unmatched choice.
  expected(key, "one of " + all, *v);
}

// Null means only that the key is absent or null; a path that leads nowhere throws.
Node* TemplateParams::path(const char* key) {
  const nlohmann::json* v = find(key);
  if (!v) return nullptr;
  if (!v->is_string()) expected(key, "a node path", *v);
  Node* n = _ctx.resolve(v->get<std::string>());
  if (!n) fail(key, "no node at \"" + v->get<std::string>() + "\"");
  return n;
}

// Keeps the order of the list and any repeated paths. One unresolved path fails the whole key, so
// the result holds no nulls.
std::vector<Node*> TemplateParams::paths(const char* key) {
  std::vector<Node*> out;
  for (const std::string& path : texts(key)) {
    Node* n = _ctx.resolve(path);
    if (!n) fail(key, "no node at \"" + path + "\"");
    out.push_back(n);
  }
  return out;
}

TemplateParams TemplateParams::object(const char* key) {
  const nlohmann::json* v = find(key);
  const std::string prefix = _prefix.empty() ? std::string(key) : _prefix + "." + key;
  // An absent object still gives a usable reader, whose reads all return their defaults.
  if (!v) return TemplateParams(emptyObject(), _node, _ctx, _type, prefix);
  if (!v->is_object()) expected(key, "an object", *v);
  return TemplateParams(*v, _node, _ctx, _type, prefix);
}

std::vector<TemplateParams> TemplateParams::objects(const char* key) {
  std::vector<TemplateParams> out;
  const nlohmann::json* v = find(key);
  if (!v) return out;
  if (!v->is_array()) expected(key, "a list of objects", *v);
  const std::string base = _prefix.empty() ? std::string(key) : _prefix + "." + key;
  for (size_t i = 0; i < v->size(); ++i) {
    // The index goes into the key, so the error points at the one bad entry, for example
    // "items[2]".
    if (!(*v)[i].is_object()) expected(std::string(key) + "[" + std::to_string(i) + "]", "an object", (*v)[i]);
    out.emplace_back((*v)[i], _node, _ctx, _type, base + "[" + std::to_string(i) + "]");
  }
  return out;
}

// Checks this level only; a nested object counts as read once object() or objects() has fetched
// it, whatever it contains.
void TemplateParams::finish() const {
  if (_acceptAll) return;
  for (auto it = _params.begin(); it != _params.end(); ++it) {
    // At the top level, "type" names the component itself and no reader asks for it. Inside a
    // nested object it is a key like any other and must be read.
    if (_prefix.empty() && it.key() == "type") continue;
    if (std::find(_read.begin(), _read.end(), it.key()) == _read.end()) fail(it.key(), "unknown key (not a parameter of " + _type + ")");
  }
}

}  // namespace engine
