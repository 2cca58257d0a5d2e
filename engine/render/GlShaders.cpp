/*
 * Holds the GLSL bodies of the renderer's programs and hands them out by Program value.
 * vertexBody() and fragmentBody() pick the two stages, and glslSource() turns either into text
 * that a compiler of the wanted dialect accepts. The two stages of a program meet by name: what a
 * vertex body writes out must appear in its fragment body with the same type and the same flat
 * qualifier, or the program does not link. Attribute locations are written into the text, so the
 * vertex setup of the draw code has to use the same numbers.
 */
#include "engine/render/GlShaders.h"

namespace engine::glshaders {
namespace {

// Lit, flat-shaded meshes. Per instance: model matrix, tint, (emissive, unlit, receives
// shadows). World positions stay in the engine's axes; only u_viewProj flips Z for GL.
// Every face has its own vertices with one normal and one colour, so those and the
// instance's parameters are handed on flat: the same over the face, and not interpolated
// per pixel (a software renderer sets up and interpolates every smooth value it is given).
const char* kLitVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_tint;
layout(location = 8) in vec4 a_params;
uniform mat4 u_viewProj;
uniform mat4 u_shadowViewProj;
uniform float u_shadowNormalOffset;
uniform vec3 u_ambient;
uniform vec3 u_dirDirection[4];
uniform vec3 u_dirColor[4];
uniform int u_shadowLight; // -1: none
out vec3 v_worldPos;
flat out vec3 v_normal;
flat out vec4 v_color;
flat out vec4 v_params;
flat out vec3 v_lit;
flat out vec3 v_sunLit;
out vec3 v_shadowPos;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  // Normal through the cofactor matrix: right for any scale, flipped back for mirrors.
  mat3 m = mat3(model);
  vec3 n = cross(m[1], m[2]) * a_normal.x + cross(m[2], m[0]) * a_normal.y + cross(m[0], m[1]) * a_normal.z;
  float det = dot(m[0], cross(m[1], m[2]));
  n *= det < 0.0 ? -1.0 : 1.0;
  float len = length(n);
  n = len > 1e-12 ? n / len : vec3(0.0, 1.0, 0.0);
  v_worldPos = world.xyz;
  v_normal = n;
  v_color = a_color * a_tint;
  v_params = a_params;
  // A face is flat with one colour, so the directional lights are the same over all of it:
  // lit here, once a corner, not once a pixel. The sun's share stays apart for the shadow,
  // which the fragment looks up. Unlit surfaces take their full colour (and no shadow).
  vec3 albedo = v_color.rgb;
  vec3 light = u_ambient, sun = vec3(0.0);
  if (a_params.y > 0.5) {
    light = vec3(1.0);
  } else {
    // All four slots every time (the ones past the frame's count are black).
    for (int i = 0; i < 4; ++i) {
      vec3 c = u_dirColor[i] * max(dot(n, -u_dirDirection[i]), 0.0);
      if (i == u_shadowLight) sun = c;
      else light += c;
    }
  }
  v_lit = albedo * light + albedo * a_params.x;
  v_sunLit = albedo * sun;
  vec4 sp = u_shadowViewProj * vec4(world.xyz + n * u_shadowNormalOffset, 1.0);
  v_shadowPos = sp.xyz * 0.5 + 0.5;
  gl_Position = u_viewProj * world;
}
)";

// Adds the point lights, the shadow and the fog to the light the vertex stage worked out. A point
// light's weight is f squared with f = 1 - (distance / range)^2: at half the range f is 0.75 and
// the weight 0.5625, and at the range it reaches 0 without an edge. Closer than 1e-4 the direction
// is not computed, which avoids dividing by zero. Fog keeps (end - distance) / (end - start) of
// the colour, so start 50, end 100 and distance 75 keep half; end must differ from start. A point
// outside the shadow map counts as lit.
const char* kLitFs = R"(
#ifndef POINT_LIGHTS
#define POINT_LIGHTS 1
#endif
in vec3 v_worldPos;
flat in vec3 v_normal;
flat in vec4 v_color;
flat in vec4 v_params;
flat in vec3 v_lit;     // the face's colour under ambient, the unshadowed lights and its glow
flat in vec3 v_sunLit;  // and under the shadow-casting light, before its shadow
in vec3 v_shadowPos;
uniform vec3 u_cameraPos;
uniform int u_pointCount;
uniform vec4 u_pointPosRange[8];
uniform vec3 u_pointColor[8];
uniform vec3 u_fog;        // start, end, on (0/1)
uniform vec3 u_fogColor;
uniform int u_shadowLight; // -1: none
uniform float u_shadowStrength;
uniform sampler2DShadow u_shadowMap;
layout(location = 0) out vec4 o_color;

float shadowAt(vec3 sp) {
  if (sp.x <= 0.0 || sp.x >= 1.0 || sp.y <= 0.0 || sp.y >= 1.0 || sp.z >= 1.0) return 1.0;
  // One bilinear compare (the map is sampled with linear filtering): the edge is blended over
  // a texel, which at the map's size is a pixel or two of the street. Four compares half a
  // texel apart blurred it a little more for four times the texture work on every pixel.
  return texture(u_shadowMap, sp);
}

void main() {
  // The shadow only dims the sun's share: a face the sun does not light reads no map.
  float sun = u_shadowLight >= 0 && v_params.z > 0.5 && v_sunLit != vec3(0.0) ? mix(1.0, shadowAt(v_shadowPos), u_shadowStrength) : 1.0;
  vec3 c = v_lit + v_sunLit * sun;
#if POINT_LIGHTS
  if (v_params.y <= 0.5) {
    vec3 n = normalize(v_normal);
    vec3 light = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
      if (i >= u_pointCount) break;
      vec3 d = u_pointPosRange[i].xyz - v_worldPos;
      float dist = length(d);
      float f = clamp(1.0 - (dist * dist) / (u_pointPosRange[i].w * u_pointPosRange[i].w), 0.0, 1.0);
      if (f <= 0.0) continue;
      float ndl = dist > 1e-4 ? max(dot(n, d / dist), 0.0) : 1.0;
      light += u_pointColor[i] * (ndl * f * f);
    }
    c += v_color.rgb * light;
  }
#endif
  if (u_fog.z > 0.5) {
    float dist = length(v_worldPos - u_cameraPos);
    float keep = clamp((u_fog.y - dist) / (u_fog.y - u_fog.x), 0.0, 1.0);
    c = mix(u_fogColor, c, keep);
  }
  o_color = vec4(c, v_color.a);
}
)";

// The define has to stand before the body, because the body sets POINT_LIGHTS to 1 only if it is
// not defined yet. This is a string built during static initialisation, unlike the literals around
// it, so fragmentBody() must not be asked for it from another file's static initialiser.
const std::string kLitNoPointsFs = std::string("#define POINT_LIGHTS 0\n") + kLitFs;

// Shadow map: depth only.
const char* kDepthVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_viewProj;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

// Nothing to compute: the depth comes from gl_Position and there is no colour output. The vertex
// stage keeps the locations of kLitVs for the position (0) and the model columns (3 to 6), so both
// can read the same buffers.
const char* kDepthFs = R"(
void main() {}
)";

// Particles, trails and sprites: textured, unlit, fogged. Additive quads fade out in fog
// instead of turning fog-coloured.
const char* kBillboardVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_worldPos = a_position;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// The alpha test comes after the multiplication by the vertex colour, so a quad faded out through
// its colour is dropped as well as the empty parts of its texture. The limit 0.004 lies just above
// 1/255 (0.0039), the smallest 8-bit alpha. Adding the fog colour to an additive quad would
// brighten the fog behind it, so there the colour is scaled towards black; alpha is left alone in
// both cases.
const char* kBillboardFs = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D u_texture;
uniform int u_additive;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
uniform vec3 u_fogColor;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  if (c.a < 0.004) discard;
  if (u_fog.z > 0.5) {
    float dist = length(v_worldPos - u_cameraPos);
    float keep = clamp((u_fog.y - dist) / (u_fog.y - u_fog.x), 0.0, 1.0);
    if (u_additive == 1) c.rgb *= keep;
    else c.rgb = mix(u_fogColor, c.rgb, keep);
  }
  o_color = c;
}
)";

// The kept world picture onto the window: one triangle over the whole screen, each pixel
// copied as it is.
const char* kPresentVs = R"(
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// texelFetch reads one texel without filtering or texture coordinates. gl_FragCoord lies at pixel
// centres, so (10.5, 4.5) is cut to texel (10, 4). The picture must therefore be at least as large
// as the area drawn. The triangle's corners (-1,-1), (3,-1) and (-1,3) just enclose the clip
// square, whose corner (1,1) lies on the long edge.
const char* kPresentFs = R"(
uniform sampler2D u_world;
layout(location = 0) out vec4 o_color;
void main() {
  o_color = texelFetch(u_world, ivec2(gl_FragCoord.xy), 0);
}
)";

// The ring outside a circle as one strip of 130 corners: the inner ones on the polygon whose
// edges touch the circle from outside, the outer ones far beyond the view.
const char* kCoverVs = R"(
uniform vec3 u_circle;  // centre (pixels in the view) and radius
uniform vec2 u_viewSize;
void main() {
  float a = float(gl_VertexID / 2) * (6.28318531 / 64.0);
  float r = (gl_VertexID % 2 == 0) ? u_circle.z / cos(3.14159265 / 64.0) : 4.0 * (u_viewSize.x + u_viewSize.y);
  vec2 p = u_circle.xy + r * vec2(cos(a), sin(a));
  gl_Position = vec4(p / u_viewSize * 2.0 - 1.0, -1.0, 1.0);
}
)";

// Depth is all that counts here: the vertex stage sets z to -1 with w at 1, the near end of clip
// space. Its 130 corners are 65 pairs, the last at a full turn to close the ring. Dividing the
// radius by cos(pi/64) moves a circle of 400 pixels out to about 400.48 at the corners, so the
// straight edges do not cut into it.
const char* kCoverFs = R"(
void main() {}
)";
}  // namespace

// Both lit programs use one vertex body, so a change to its outputs needs a matching change in
// kLitFs alone, from which the other fragment body is built. The pointers refer to static text
// that the caller must not free.
const char* vertexBody(Program p) {
  switch (p) {
    case Program::Lit:
    case Program::LitNoPoints: return kLitVs;
    case Program::Depth: return kDepthVs;
    case Program::Billboard: return kBillboardVs;
    case Program::Present: return kPresentVs;
    case Program::Cover: return kCoverVs;
    default: return "";
  }
}

const char* fragmentBody(Program p) {
  switch (p) {
    case Program::Lit: return kLitFs;
    // The pointer stays valid because the string is const and lives until the program ends.
    case Program::LitNoPoints: return kLitNoPointsFs.c_str();
    case Program::Depth: return kDepthFs;
    case Program::Billboard: return kBillboardFs;
    case Program::Present: return kPresentFs;
    case Program::Cover: return kCoverFs;
    default: return "";
  }
}

const char* programName(Program p) {
  switch (p) {
    case Program::Lit: return "lit";
    case Program::LitNoPoints: return "lit (no point lights)";
    case Program::Depth: return "depth";
    case Program::Billboard: return "billboard";
    case Program::Present: return "present";
    case Program::Cover: return "cover";
    default: return "?";
  }
}

// The version line must come before everything else in a shader, so the body is appended to the
// header and must not bring its own. ES fragment shaders have no default precision for float or
// for sampler2DShadow, and the statements must precede the first declaration that relies on them.
// The same header serves both stages. body must not be null.
std::string glslSource(const char* body, bool es) {
  std::string s =
      es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp sampler2DShadow;\n"
         : "#version 330 core\n";
  s += body;
  return s;
}

}  // namespace engine::glshaders
