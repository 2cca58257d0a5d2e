/*
 * Keeps one shared settings object and merges JSON into it. Current values serve as defaults, so
 * repeated apply() calls build on each other.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderJson.h"

namespace engine {

RenderSettings& RenderSettings::get() {
  static RenderSettings s;
  return s;
}

void RenderSettings::apply(const nlohmann::json& j, const std::string& where) {
  namespace rj = renderjson;
  // The colour reader works in Vec4, so an alpha is added for the default and dropped from the
  // result.
  ambient = Vec3(rj::color(j, "ambient", Vec4(ambient, 1.f), where));
  if (auto it = j.find("fog"); it != j.end()) {
    if (it->is_boolean()) {
      fog = it->get<bool>();
    } else if (it->is_object()) {
      const std::string w = where + ".fog";
      // Unlike the other fields, this defaults to true: a fog object without "enabled" switches
      // fog on.
      fog = rj::boolean(*it, "enabled", true, w);
      fogColor = Vec3(rj::color(*it, "color", Vec4(fogColor, 1.f), w));
      fogStart = rj::number(*it, "start", fogStart, w);
      fogEnd = rj::number(*it, "end", fogEnd, w);
      // Compares the merged values, so {"end": 20} alone throws while start is still 30.
      if (fogEnd <= fogStart) rj::fail(w, "end must be beyond start");
    } else {
      rj::fail(where + ".fog", "expected false or {\"color\", \"start\", \"end\"}");
    }
  }
  shadows = rj::boolean(j, "shadows", shadows, where);
  shadowDistance = rj::number(j, "shadowDistance", shadowDistance, where);
  // Checked only when the key is present, since the unset value -1 would fail the range.
  if (j.contains("shadowMapSize")) {
    shadowMapSize = rj::integer(j, "shadowMapSize", shadowMapSize, where);
    if (shadowMapSize < 256 || shadowMapSize > 8192) rj::fail(where + ".shadowMapSize", "expected 256..8192");
  }
  shadowStrength = rj::number(j, "shadowStrength", shadowStrength, where);
  msaa = rj::integer(j, "msaa", msaa, where);
}

}  // namespace engine
