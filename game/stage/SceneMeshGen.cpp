/*
 * Turns one JSON generator call into coloured primitives and colliders for a piece of scenery. Run
 * checks the call, finds its function by "kind" in a table, sets the context's placement and calls
 * it. The function reads its parameters with defaults, adds shapes to the solid or glow mesh
 * through At, and registers boxes through Collider, both of which depend on the placement Run has
 * just set. Shapes are written in local metres with the floor at y = 0, and what a call adds is
 * appended to what the context already holds.
 */
#include "game/stage/SceneMeshGen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/render/Palette.h"
#include "engine/render/RenderJson.h"

namespace {

using engine::Mat4;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using json = nlohmann::json;
namespace rj = engine::renderjson;

// A colour parameter: the call's value, else the palette entry `name`, else `fallback`.
Vec4 Col(const json& g, const char* key, const char* name, const char* fallback, const SceneGenContext& ctx) {
  // A value given in the call is resolved here and never falls through to the defaults; the path
  // passed along names the exact key in an error.
  if (g.contains(key)) return engine::Palette::resolve(g[key], ctx.where + "." + key);
  Vec4 c;
  // The current palette is asked before the shared one, so a palette in use can override a shared
  // colour of the same name.
  if (engine::Palette::current().find(name, c) || engine::Palette::shared().find(name, c)) return c;
  engine::Palette::parseHex(fallback, c);
  return c;
}

float Num(const json& g, const char* key, float def, const SceneGenContext& ctx) { return rj::number(g, key, def, ctx.where); }
int Int(const json& g, const char* key, int def, const SceneGenContext& ctx) { return rj::integer(g, key, def, ctx.where); }
bool Flag(const json& g, const char* key, bool def, const SceneGenContext& ctx) { return rj::boolean(g, key, def, ctx.where); }
Vec3 V3(const json& g, const char* key, const Vec3& def, const SceneGenContext& ctx) { return rj::vec3(g, key, def, ctx.where); }
Vec2 V2(const json& g, const char* key, const Vec2& def, const SceneGenContext& ctx) { return rj::vec2(g, key, def, ctx.where); }
// Scales only red, green and blue and keeps alpha. Nothing is clamped here, so factors above 1
// brighten: 0.5 shaded by 1.12 becomes 0.56.
Vec4 Shade(const Vec4& c, float f) { return Vec4(Vec3(c) * f, c.w); }
// Linear blend, alpha included: t = 0 gives a and t = 1 gives b.
Vec4 Mix(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }

// --- props shared with the hub ---

void Crate(const json& g, SceneGenContext& c) {
  const float size = Num(g, "size", 0.8f, c);
  const Vec4 wood = Col(g, "color", "wood", "#8f613a", c), dark = Col(g, "colorDark", "woodDark", "#664429", c);
  // Shapes are placed by their centre, so half the height lifts the base onto the floor. The same
  // pattern holds for the pieces below.
  c.solid.addBox(Vec3(size), wood, c.At(Vec3(0, size * 0.5f, 0)));
  // Dark bands around the crate.
  c.solid.addBox(Vec3(size * 1.02f, size * 0.12f, size * 1.02f), dark, c.At(Vec3(0, size * 0.2f, 0)));
  // The bands are 2% wider than the crate so their faces do not coincide with the wood: at size
  // 0.8 they measure 0.816 and stand out 8 mm on each side.
  c.solid.addBox(Vec3(size * 1.02f, size * 0.12f, size * 1.02f), dark, c.At(Vec3(0, size * 0.8f, 0)));
  // With "collide" off the crate is drawn but leaves no collider, and so no navigation obstacle
  // either.
  if (Flag(g, "collide", true, c)) c.Collider(Vec3(0, size * 0.5f, 0), Vec3(size), "", ESceneNav::Obstacle);
}

void Barrel(const json& g, SceneGenContext& c) {
  const Vec4 color = Col(g, "color", "rust", "#8c4a29", c), band = Col(g, "band", "steelDark", "#40454c", c);
  c.solid.addCylinder(0.32f, 0.95f, color, c.At(Vec3(0, 0.475f, 0)), 10);
  c.solid.addCylinder(0.335f, 0.06f, band, c.At(Vec3(0, 0.3f, 0)), 10);
  c.solid.addCylinder(0.335f, 0.06f, band, c.At(Vec3(0, 0.7f, 0)), 10);
  // The box encloses the round body: 0.64 is twice the radius 0.32. The bands, at radius 0.335,
  // reach slightly past it.
  if (Flag(g, "collide", true, c)) c.Collider(Vec3(0, 0.475f, 0), Vec3(0.64f, 0.95f, 0.64f), "Metal", ESceneNav::Obstacle);
}

// A wall of staggered sandbags from "from" to "to" (on the floor), "rows" high.
void SandbagWall(const json& g, SceneGenContext& c) {
  const Vec3 a = V3(g, "from", Vec3(0.f), c), e = V3(g, "to", Vec3(1.f, 0.f, 0.f), c);
  const int rows = Int(g, "rows", 3, c);
  const Vec4 light = Col(g, "color", "sandbag", "#998a61", c), dark = Col(g, "colorDark", "sandbagDark", "#7d704d", c);
  const Vec3 d = e - a;
  // Length is measured on the floor plan only, so a height difference between the ends does not
  // add bags.
  const float len = glm::length(Vec3(d.x, 0.f, d.z));
  // atan2(x, z) is the heading from +Z; taking off 90 degrees lays local X along the wall. A wall
  // from (0,0,0) to (4,0,0) has heading 90 and so yaw 0. The collider below is therefore long in
  // X.
  const float yaw = glm::degrees(std::atan2(d.x, d.z)) - 90.f;
  const float bag = 0.72f;
  // At least one bag, which also keeps the division by count below valid. A 4 m wall gives 4 /
  // 0.72 = 5.55, so 5 bags, spread evenly over the full length.
  const int count = std::max(1, static_cast<int>(len / bag));
  for (int row = 0; row < rows; ++row) {
    // Odd rows shift by half a bag and hold one bag fewer, like brickwork. With 5 bags the even
    // rows sit at 0.1, 0.3 ... 0.9 of the length and the odd rows at 0.2 ... 0.8. With a single
    // bag the odd rows are empty.
    const float offset = (row % 2) * 0.5f;
    for (int i = 0; i < count - (row % 2); ++i) {
      const float t = (static_cast<float>(i) + 0.5f + offset) / static_cast<float>(count);
      const Vec3 p = a + d * t + Vec3(0.f, 0.15f + 0.26f * row, 0.f);
      const float jitter = c.Rand(-6.f, 6.f);
      const Vec4& col = ((i + row) % 3 == 0) ? dark : light;
      // A bag lies along its wall: a squashed capsule turned on its side.
      c.solid.addCapsule(0.17f, bag * 0.98f, col, c.At(p, Vec3(0.f, yaw + jitter, 90.f), Vec3(0.78f, 1.f, 1.15f)), 7, 2);
    }
  }
  // A wall of 0.1 m or less gets no collider, as its box would have next to no length. Otherwise
  // the height follows the rows: 3 rows give 0.15 + 0.78 = 0.93 m.
  if (Flag(g, "collide", true, c) && len > 0.1f) {
    const float h = 0.15f + 0.26f * static_cast<float>(rows);
    c.Collider((a + e) * 0.5f + Vec3(0, h * 0.5f, 0), Vec3(len, h, 0.5f), "Dirt", ESceneNav::Obstacle, yaw);
  }
}

// The far town: blocks in a fan around "center", lit windows fading into the fog. The
// blocks go into the meshes in order round the fan (their random draws stay in the order
// they were made), so the renderer's runs of a merged mesh are narrow slices of the town
// and a view draws only the slices it faces.
void Skyline(const json& g, SceneGenContext& c) {
  const int count = Int(g, "count", 34, c);
  const Vec2 angle = V2(g, "angle", Vec2(-80.f, 80.f), c), dist = V2(g, "distance", Vec2(22.f, 70.f), c);
  const Vec2 width = V2(g, "width", Vec2(6.f, 14.f), c), depth = V2(g, "depth", Vec2(6.f, 12.f), c),
             height = V2(g, "height", Vec2(4.f, 18.f), c);
  const Vec3 center = V3(g, "center", Vec3(0.f), c);
  const float lit = Num(g, "lit", 0.28f, c), turn = Num(g, "turn", 20.f, c);
  // Facing the centre: each building turns its lit face towards the one who looks (the hub).
  const bool faceCenter = Flag(g, "faceCenter", false, c);
  const Vec4 wall = Col(g, "color", "town", "#404050", c), roof = Col(g, "roof", "townRoof", "#544a4f", c),
             win = Col(g, "window", "windowLit", "#ffc773", c);
  struct Block {
    float ang, w, d, h, yaw;
    Vec3 base;
    std::vector<Vec2> windows;  // (column, row) of each lit window
  };
  std::vector<Block> blocks;
  // The clamp matters because a negative count converted to size_t would ask for a huge block of
  // memory; the loop below simply does not run for it.
  blocks.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    Block b;
    // The order of draws is part of the result: angle, distance, width, depth, height, turn, then
    // one for each window cell. Adding or moving a draw changes the blocks that follow.
    b.ang = c.Rand(angle.x, angle.y);
    const float r = c.Rand(dist.x, dist.y);
    b.w = c.Rand(width.x, width.y);
    b.d = c.Rand(depth.x, depth.y);
    b.h = c.Rand(height.x, height.y);
    // Angle 0 points along +Z and 90 along +X, so angle 90 at distance 30 puts the block 30 m
    // along X from the centre.
    b.base = Vec3(center.x + std::sin(glm::radians(b.ang)) * r, center.y, center.z + std::cos(glm::radians(b.ang)) * r);
    // The windows are on the local -Z face. Turning a block by its own angle points that face back
    // at the centre; without faceCenter it looks towards -Z, give or take "turn" degrees.
    b.yaw = (faceCenter ? b.ang : 0.f) + c.Rand(-turn, turn);
    // Rows start at 1, so the street level stays dark. A block 10 m high and 9 m wide gives rows 1
    // to 3 and 4 columns. Each cell takes one draw whether lit or not, so changing "lit" leaves
    // the blocks where they were.
    for (int row = 1; row < static_cast<int>(b.h / 2.5f); ++row)
      for (int col = 0; col < static_cast<int>(b.w / 2.f); ++col)
        if (c.Rand(0.f, 1.f) < lit) b.windows.emplace_back(static_cast<float>(col), static_cast<float>(row));
    blocks.push_back(std::move(b));
  }
  // Sorted only after all the draws are made. A stable sort keeps blocks with equal angles in the
  // order they were created, so the mesh comes out the same each time for the same draws.
  std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.ang < b.ang; });
  for (const Block& b : blocks) {
    c.solid.addBox(Vec3(b.w, b.h, b.d), wall, c.At(b.base + Vec3(0, b.h * 0.5f, 0), Vec3(0, b.yaw, 0)));
    c.solid.addBox(Vec3(b.w * 1.02f, 0.4f, b.d * 1.02f), roof, c.At(b.base + Vec3(0, b.h, 0), Vec3(0, b.yaw, 0)));
    // Windows are placed in the block's own turned frame. For a 9 m wide block the columns fall at
    // x = -3.5, -1.5, 0.5 and 2.5, and row 1 is centred 2.5 m up.
    const Mat4 face = c.At(b.base, Vec3(0, b.yaw, 0));
    for (const Vec2& cr : b.windows)
      c.glow.addBox(Vec3(0.8f, 1.0f, 0.05f), win,
                    face * MeshBuilder::placement(Vec3(-b.w * 0.5f + 1.f + cr.x * 2.f, cr.y * 2.5f, -b.d * 0.5f - 0.05f)));
  }
}

// --- streets ---

// A flat piece of ground, top at y = 0, walkable.
void Ground(const json& g, SceneGenContext& c) {
  // The second number is the extent along Z, since this is a floor plan.
  const Vec2 size = V2(g, "size", Vec2(20.f), c);
  const Vec4 color = Col(g, "color", "ground", "#5a5a4a", c);
  const float thick = 0.4f;
  c.solid.addBox(Vec3(size.x, thick, size.y), color, c.At(Vec3(0, -thick * 0.5f, 0)));
  // Seams and patches lie flat on the top: they cast no shadow.
  c.solid.setCastsShadows(false);
  const float seams = Num(g, "tiles", 0.f, c);
  // The test also protects the loops: with a step of zero or less they would never reach the far
  // edge.
  if (seams > 0.f) {
    const Vec4 dark = Shade(color, 0.82f);
    // Lines are drawn between tiles but not on the borders: a 20 m side with 5 m tiles gets seams
    // at -5, 0 and 5. The 0.01 margin keeps rounding from adding one at the edge.
    for (float x = -size.x * 0.5f + seams; x < size.x * 0.5f - 0.01f; x += seams)
      c.solid.addBox(Vec3(0.06f, 0.02f, size.y), dark, c.At(Vec3(x, 0.005f, 0)));
    // These seams sit 1 mm higher than the ones across them, so the tops do not share a plane
    // where they cross.
    for (float z = -size.y * 0.5f + seams; z < size.y * 0.5f - 0.01f; z += seams)
      c.solid.addBox(Vec3(size.x, 0.02f, 0.06f), dark, c.At(Vec3(0, 0.006f, z)));
  }
  // Random darker patches break the flat colour (grass tufts, oil stains, puddles).
  const int patches = Int(g, "patches", 0, c);
  const Vec4 patch = Col(g, "patchColor", "patch", "#4a4a3c", c);
  for (int i = 0; i < patches; ++i) {
    const float x = c.Rand(-size.x * 0.45f, size.x * 0.45f), z = c.Rand(-size.y * 0.45f, size.y * 0.45f);
    const float r = c.Rand(0.8f, 2.6f);
    // A seven-sided disc, squashed along Z by a random amount so that patches do not look alike.
    // Its top at 0.02 lies above both sets of seams.
    c.solid.addCylinder(r, 0.02f, patch, c.At(Vec3(x, 0.01f, z), Vec3(0.f), Vec3(1.f, 1.f, c.Rand(0.5f, 1.f))), 7);
  }
  // The flag stays set on the mesh builder until changed, so it has to be restored or whatever is
  // added next would cast no shadow.
  c.solid.setCastsShadows(true);
  // "collide" and "walkable" are separate: ground that is not walkable still has a collider but is
  // marked None for navigation.
  if (Flag(g, "collide", true, c))
    c.Collider(Vec3(0, -thick * 0.5f, 0), Vec3(size.x, thick, size.y), g.value("surface", "Dirt").c_str(),
               Flag(g, "walkable", true, c) ? ESceneNav::Ground : ESceneNav::None);
}

// A street along local Z: asphalt, dashed centre line, kerbs and raised pavements both sides.
void Road(const json& g, SceneGenContext& c) {
  // Width and the pavements run along X, length along Z.
  const float len = Num(g, "length", 60.f, c), width = Num(g, "width", 9.f, c), walk = Num(g, "sidewalk", 3.f, c);
  const float kerbH = 0.15f;
  const Vec4 asphalt = Col(g, "asphalt", "asphalt", "#3b3d42", c), side = Col(g, "sidewalkColor", "sidewalk", "#9a958a", c);
  const Vec4 kerb = Col(g, "kerb", "kerb", "#85817a", c), mark = Col(g, "marking", "marking", "#e0dccd", c);
  c.solid.addBox(Vec3(width, 0.4f, len), asphalt, c.At(Vec3(0, -0.2f, 0)));
  // Paint and seams lie flat on the surface: they cast no shadow.
  c.solid.setCastsShadows(false);
  // z is the start of a dash, 2 m long and repeated every 4 m. A 60 m road starts at -28.5 and
  // ends with a dash from 27.5 to 29.5, which stays within the 30 m edge.
  if (Flag(g, "markings", true, c))
    for (float z = -len * 0.5f + 1.5f; z < len * 0.5f - 1.5f; z += 4.f)
      c.solid.addBox(Vec3(0.16f, 0.02f, 2.f), mark, c.At(Vec3(0, 0.01f, z + 1.f)));
  const bool crossing = Flag(g, "crossing", false, c);
  // The stripes lie at the -Z end, from 1 to 4 m inside it, and 2 mm above the centre line so that
  // the two do not flicker where they overlap.
  if (crossing)
    for (float x = -width * 0.5f + 0.6f; x < width * 0.5f - 0.4f; x += 1.f)
      c.solid.addBox(Vec3(0.5f, 0.02f, 3.f), mark, c.At(Vec3(x, 0.012f, -len * 0.5f + 2.5f)));
  c.solid.setCastsShadows(true);
  c.Collider(Vec3(0, -0.2f, 0), Vec3(width, 0.4f, len), "Concrete", ESceneNav::Ground);
  // Pavements, cut where a side street or a yard gate crosses them ("gaps": [[z0, z1], ...]).
  std::vector<Vec2> spans{{-len * 0.5f, len * 0.5f}};
  // Each gap is cut from the spans the earlier gaps left, so gaps may overlap and come in any
  // order. On a 60 m road [-5, 5] leaves [-30, -5] and [5, 30]; a further [0, 12] trims the second
  // to [12, 30].
  if (g.contains("gaps")) {
    if (!g["gaps"].is_array()) rj::fail(c.where + ".gaps", "expected a list of [from, to] pairs");
    for (const json& gap : g["gaps"]) {
      if (!gap.is_array() || gap.size() != 2 || !gap[0].is_number() || !gap[1].is_number())
        rj::fail(c.where + ".gaps", "expected [from, to]");
      const float a = gap[0].get<float>(), b = gap[1].get<float>();
      std::vector<Vec2> next;
      for (const Vec2& sp : spans) {
        // A gap that misses the span, or only touches its end, leaves it whole.
        if (b <= sp.x || a >= sp.y) {
          next.push_back(sp);
          continue;
        }
        // Up to two pieces remain, one on each side of the gap. A gap that covers the whole span
        // leaves none.
        if (a > sp.x) next.emplace_back(sp.x, a);
        if (b < sp.y) next.emplace_back(b, sp.y);
      }
      spans = std::move(next);
    }
  }
  if (walk > 0.f)
    for (const Vec2& sp : spans) {
      const float l = sp.y - sp.x, mz = (sp.x + sp.y) * 0.5f;
      // Slivers shorter than 0.2 m between two gaps are dropped.
      if (l < 0.2f) continue;
      for (int s : {-1, 1}) {
        const float x = s * (width * 0.5f + walk * 0.5f);
        // The slab reaches from -0.4, level with the underside of the asphalt, to the kerb height
        // of 0.15. With width 9 and sidewalk 3 its centre is at x = 6, covering 4.5 to 7.5.
        c.solid.addBox(Vec3(walk, 0.4f + kerbH, l), side, c.At(Vec3(x, (kerbH - 0.4f) * 0.5f, mz)));
        // The strip lies on the pavement's inner edge: its centre is half its own width, 0.11, out
        // from the carriageway.
        c.solid.addBox(Vec3(0.22f, 0.03f, l), kerb, c.At(Vec3(s * (width * 0.5f + 0.11f), kerbH + 0.01f, mz)));
        c.solid.setCastsShadows(false);
        // Seams are counted from the start of the span, so the slab pattern begins afresh after
        // each gap.
        for (float z = sp.x + 1.5f; z < sp.y; z += 1.5f)
          c.solid.addBox(Vec3(walk, 0.02f, 0.05f), Shade(side, 0.85f), c.At(Vec3(x, kerbH + 0.005f, z)));
        c.solid.setCastsShadows(true);
        // Pavements are walkable ground like the carriageway, one collider per span and side, so
        // the gaps are open in the colliders too.
        c.Collider(Vec3(x, (kerbH - 0.4f) * 0.5f, mz), Vec3(walk, 0.4f + kerbH, l), "Concrete", ESceneNav::Ground);
      }
    }
}

// --- buildings ---

// A closed building on a footprint centred at the origin, base at y = 0, front (door, shop
// window, sign) facing -Z. Windows on all four sides; a share of them lit (glowing).
void Building(const json& g, SceneGenContext& c) {
  const Vec3 s = V3(g, "size", Vec3(10.f, 8.f, 9.f), c);
  // Without "floors" the count comes from the height: 8 m gives 8 / 3.2 = 2.5, so 2 floors of 4 m.
  // Both the default and a given value are held at 1 or more, because the floor height divides by
  // it.
  const int floors = std::max(1, Int(g, "floors", std::max(1, static_cast<int>(s.y / 3.2f)), c));
  const Vec4 wall = Col(g, "wall", "wall", "#8a8478", c), trim = Col(g, "trim", "trim", "#d8d0c0", c);
  const Vec4 roof = Col(g, "roofColor", "roof", "#5a4038", c), glass = Col(g, "window", "glass", "#2c3a48", c);
  const Vec4 litColor = Col(g, "litWindow", "windowLit", "#ffd080", c), door = Col(g, "door", "door", "#5b3a26", c);
  const float lit = Num(g, "lit", 0.15f, c);
  const std::string roofKind = g.value("roof", "flat");
  const bool shop = Flag(g, "shop", false, c);
  const float floorH = s.y / static_cast<float>(floors);
  c.solid.addBox(s, wall, c.At(Vec3(0, s.y * 0.5f, 0)));
  // The facade's relief (plinth, bands, windows, door and shop fronts, lettering) stands a few
  // centimetres proud of the walls: less than a texel of the shadow map, so it casts nothing
  // and the shadow pass draws the block and what stands out (awning, sign, step, roof).
  c.solid.setCastsShadows(false);
  // Plinth and floor bands.
  c.solid.addBox(Vec3(s.x + 0.1f, 0.5f, s.z + 0.1f), Shade(wall, 0.7f), c.At(Vec3(0, 0.25f, 0)));
  // Starts at 1, so bands mark only the joints between floors; a single-storey building has none.
  for (int f = 1; f < floors; ++f) c.solid.addBox(Vec3(s.x + 0.12f, 0.16f, s.z + 0.12f), trim, c.At(Vec3(0, f * floorH, 0)));
  // Windows: a frame, a dark (or lit) pane and a sill, slightly proud of each face.
  const float winW = 1.1f, winH = std::min(1.5f, floorH * 0.48f);
  // Lays out one wall in its own frame, as if it faced -Z, then turns it by yawFace. halfWidth
  // runs along the wall and halfDepth is its distance from the middle, so the two side walls are
  // called with x and z swapped.
  auto face = [&](float halfWidth, float halfDepth, float yawFace, bool front) {
    // A 10 m wall gives (10 - 1) / 2.4 = 3.75, so 3 columns with a pitch of 3.33 at x = -3.33, 0
    // and 3.33.
    const int cols = std::max(1, static_cast<int>((halfWidth * 2.f - 1.f) / 2.4f));
    const float pitch = (halfWidth * 2.f) / static_cast<float>(cols);
    for (int f = 0; f < floors; ++f) {
      // The shop windows added further down take this space.
      if (f == 0 && front && shop) continue;
      for (int k = 0; k < cols; ++k) {
        const float x = -halfWidth + pitch * (k + 0.5f);
        // Drops the ground-floor windows whose centre is within 1.2 m of the middle. In the
        // 3-column example that is the one at x = 0.
        if (f == 0 && front && std::abs(x) < 1.2f) continue;  // the door
        const float y = f * floorH + floorH * 0.55f;
        // Local -Z points out of the wall, so more negative offsets stand further out: frame at
        // -0.02, pane at -0.05, sill at -0.08.
        const Mat4 base = c.At(Vec3(0.f), Vec3(0, yawFace, 0)) * MeshBuilder::placement(Vec3(x, y, -halfDepth));
        c.solid.addBox(Vec3(winW + 0.2f, winH + 0.2f, 0.06f), trim, base * MeshBuilder::placement(Vec3(0, 0, -0.02f)));
        // Drawn for each window that is built, even when "lit" is 0, so changing "lit" does not
        // alter the number of draws. Turning on "shop" does, as it skips windows before this
        // point.
        const bool on = c.Rand(0.f, 1.f) < lit;
        (on ? c.glow : c.solid).addBox(Vec3(winW, winH, 0.06f), on ? litColor : glass, base * MeshBuilder::placement(Vec3(0, 0, -0.05f)));
        c.solid.addBox(Vec3(winW + 0.3f, 0.1f, 0.16f), trim, base * MeshBuilder::placement(Vec3(0, -winH * 0.5f - 0.1f, -0.08f)));
      }
    }
  };
  // The order of the four walls fixes which draw goes to which window.
  face(s.x * 0.5f, s.z * 0.5f, 0.f, true);
  face(s.x * 0.5f, s.z * 0.5f, 180.f, false);
  face(s.z * 0.5f, s.x * 0.5f, 90.f, false);
  face(s.z * 0.5f, s.x * 0.5f, -90.f, false);
  // Door (and a step) in the middle of the front.
  c.solid.addBox(Vec3(1.4f, 2.3f, 0.1f), door, c.At(Vec3(0, 1.15f + 0.1f, -s.z * 0.5f - 0.05f)));
  // The frame is larger than the door but stands out only 5 cm against the door's 10, so it shows
  // as a border of 0.15 m at the sides and 0.1 m on top.
  c.solid.addBox(Vec3(1.7f, 2.5f, 0.06f), trim, c.At(Vec3(0, 1.25f, -s.z * 0.5f - 0.02f)));
  // Shadows come back on for the step alone, then go off again for the shop fronts.
  c.solid.setCastsShadows(true);
  c.solid.addBox(Vec3(2.2f, 0.15f, 0.7f), Shade(wall, 0.6f), c.At(Vec3(0, 0.075f, -s.z * 0.5f - 0.35f)));
  c.solid.setCastsShadows(false);
  if (shop) {
    // A wide shop window either side of the door.
    for (int side : {-1, 1}) {
      // The pane runs from 1.2 m beside the middle to 0.4 m short of the corner: a 10 m front
      // gives 3.4 m on each side. Fronts under 5.2 m leave less than 1 m, and the window is left
      // out.
      const float w = s.x * 0.5f - 1.6f;
      if (w < 1.f) continue;
      const float x = side * (1.2f + w * 0.5f);
      c.solid.addBox(Vec3(w + 0.2f, 2.2f, 0.08f), trim, c.At(Vec3(x, 1.6f, -s.z * 0.5f - 0.03f)));
      (lit > 0.3f ? c.glow : c.solid).addBox(Vec3(w, 2.f, 0.08f), lit > 0.3f ? litColor : glass, c.At(Vec3(x, 1.6f, -s.z * 0.5f - 0.07f)));
    }
  }
  c.solid.setCastsShadows(true);
  if (g.contains("awning")) {
    // The key's value is itself the colour, so there is no palette default; leaving the key out
    // means no awning.
    const Vec4 aw = engine::Palette::resolve(g["awning"], c.where + ".awning");
    const float w = s.x * 0.9f;
    // The width is divided evenly, so stripes come out near 0.8 m: a 9 m awning has 11 stripes of
    // about 0.82 m, alternating trim and colour.
    const int stripes = std::max(2, static_cast<int>(w / 0.8f));
    for (int k = 0; k < stripes; ++k)
      c.solid.addWedge(
          Vec3(w / stripes, 0.5f, 1.4f), (k % 2) ? aw : trim,
          c.At(Vec3(-w * 0.5f + (k + 0.5f) * w / stripes, std::min(3.2f, floorH) - 0.1f, -s.z * 0.5f - 0.7f), Vec3(0, 180, 0)));
  }
  if (g.contains("sign")) {
    // A sign board over the door, with bands of "lettering" (glowing when lit).
    const Vec4 board = engine::Palette::resolve(g["sign"], c.where + ".sign");
    const Vec4 letters = Col(g, "signText", "signText", "#f4f1ea", c);
    // The board is at most 7 m wide and sits just above the first floor level, or above 3.2 m
    // where the floors are higher, matching the height used for the awning.
    const float w = std::min(s.x * 0.8f, 7.f), y = std::min(3.2f, floorH) + 0.55f;
    c.solid.addBox(Vec3(w, 0.9f, 0.14f), board, c.At(Vec3(0, y, -s.z * 0.5f - 0.1f)));
    const bool glowSign = Flag(g, "signGlow", false, c);
    const int words = std::max(2, static_cast<int>(w / 1.3f));
    c.solid.setCastsShadows(false);
    for (int k = 0; k < words; ++k) {
      // Each word gets an equal slot and fills 45 to 80% of it. A 7 m board has 5 slots of 1.4 m,
      // so words are 0.63 to 1.12 m wide.
      const float lw = w / words * c.Rand(0.45f, 0.8f);
      (glowSign ? c.glow : c.solid)
          .addBox(Vec3(lw, 0.36f, 0.05f), letters, c.At(Vec3(-w * 0.5f + (k + 0.5f) * w / words, y, -s.z * 0.5f - 0.19f)));
    }
    c.solid.setCastsShadows(true);
  }
  // What stands on the roof stops rounds as the walls do: the same pieces go into the drawn
  // mesh and into one collision mesh over the wall block's collider.
  engine::MeshBuilder roofShape;
  // Adds a box to both meshes with the same placement, so the collision shape cannot drift from
  // what is drawn. Roof pieces that are not boxes have to be added to both by hand.
  auto roofBox = [&](const Vec3& size, const Vec4& color, const Mat4& at) {
    c.solid.addBox(size, color, at);
    roofShape.addBox(size, color, at);
  };
  if (roofKind == "gable") {
    // The default rise follows the shorter side: a 10 by 9 m building gets 0.35 * 9 = 3.15 m.
    const float rh = Num(g, "roofHeight", std::min(s.x, s.z) * 0.35f, c);
    // Two sloped halves meeting over the ridge along X, overhanging the walls a little.
    for (const Mat4& half : {c.At(Vec3(0, s.y + rh * 0.5f, -s.z * 0.25f - 0.15f)),
                             c.At(Vec3(0, s.y + rh * 0.5f, s.z * 0.25f + 0.15f), Vec3(0, 180, 0))}) {
      // Each half is 0.3 m deeper than half the building and its centre is moved out by 0.15, so
      // the inner edges still meet at z = 0 and the outer ones overhang. At depth 9 a half covers
      // 0 to 4.8 against a wall at 4.5.
      c.solid.addWedge(Vec3(s.x + 0.6f, rh, s.z * 0.5f + 0.3f), roof, half);
      roofShape.addWedge(Vec3(s.x + 0.6f, rh, s.z * 0.5f + 0.3f), roof, half);
    }
    // The chimney grows with the roof so that it clears the ridge: with a rise of 3.15 its top is
    // 3.87 m above the walls, and its foot sits slightly inside the wall block.
    if (Flag(g, "chimney", true, c))
      roofBox(Vec3(0.7f, rh + 0.8f, 0.7f), Shade(wall, 0.75f), c.At(Vec3(s.x * 0.3f, s.y + rh * 0.6f, s.z * 0.15f)));
  } else {
    // Flat roof: a parapet all round and clutter on top.
    roofBox(Vec3(s.x + 0.2f, 0.12f, s.z + 0.2f), roof, c.At(Vec3(0, s.y + 0.06f, 0)));
    // One pass adds a long and a short side of the parapet, which reaches 0.6 m above the walls.
    for (int side : {-1, 1}) {
      roofBox(Vec3(s.x + 0.3f, 0.6f, 0.25f), trim, c.At(Vec3(0, s.y + 0.3f, side * (s.z * 0.5f + 0.02f))));
      roofBox(Vec3(0.25f, 0.6f, s.z + 0.3f), trim, c.At(Vec3(side * (s.x * 0.5f + 0.02f), s.y + 0.3f, 0)));
    }
    if (Flag(g, "tank", false, c)) {
      const Vec3 t(s.x * 0.22f, s.y, s.z * 0.18f);
      // k % 2 picks the X side and k / 2 the Z side, which gives the four corners. The legs are
      // 1.4 m tall, exactly where the tank above starts.
      for (int k = 0; k < 4; ++k)
        roofBox(Vec3(0.12f, 1.4f, 0.12f), Col(g, "metal", "metal", "#7c848c", c),
                c.At(t + Vec3((k % 2 ? 0.6f : -0.6f), 0.7f, (k / 2 ? 0.6f : -0.6f))));
      const Vec4 tankColor = Col(g, "tankColor", "woodDark", "#664429", c);
      c.solid.addCylinder(1.0f, 1.6f, tankColor, c.At(t + Vec3(0, 2.2f, 0)), 12);
      roofShape.addCylinder(1.0f, 1.6f, tankColor, c.At(t + Vec3(0, 2.2f, 0)), 12);
      // The lid stands on the tank: the tank ends 3.0 m above the roof and the cone covers 3.0 to
      // 3.6.
      c.solid.addCone(1.1f, 0.6f, Shade(roof, 0.8f), c.At(t + Vec3(0, 3.3f, 0)), 12);
      roofShape.addCone(1.1f, 0.6f, Shade(roof, 0.8f), c.At(t + Vec3(0, 3.3f, 0)), 12);
    }
    // Narrow roofs of 6 m or less stay empty, because these boxes have fixed sizes.
    if (s.x > 6.f && Flag(g, "clutter", true, c)) {
      roofBox(Vec3(1.2f, 0.8f, 1.0f), Col(g, "metal", "metal", "#7c848c", c), c.At(Vec3(-s.x * 0.25f, s.y + 0.5f, -s.z * 0.15f)));
      roofBox(Vec3(0.8f, 1.6f, 0.8f), Shade(wall, 0.8f), c.At(Vec3(s.x * 0.3f, s.y + 0.8f, -s.z * 0.3f)));
    }
  }
  const std::string surface = g.value("surface", "Concrete");
  c.Collider(Vec3(0, s.y * 0.5f, 0), s, surface.c_str(), ESceneNav::Obstacle);
  // The roof pieces were placed through At, so they are already in scene coordinates and are
  // passed on as a finished mesh. Only the wall block above is marked as a navigation obstacle
  // here.
  c.MeshCollider(roofShape, surface.c_str());
}

// A long shed with a curved-looking roof and big doors (hangars, warehouses).
void Hangar(const json& g, SceneGenContext& c) {
  const Vec3 s = V3(g, "size", Vec3(24.f, 10.f, 18.f), c);
  const Vec4 wall = Col(g, "wall", "wall", "#6a6e70", c), roof = Col(g, "roofColor", "roof", "#4a4e52", c);
  const Vec4 door = Col(g, "door", "door", "#3a3c40", c), trim = Col(g, "trim", "trim", "#a0a4a0", c);
  const Vec4 litColor = Col(g, "litWindow", "windowLit", "#ffd080", c);
  c.solid.addBox(s, wall, c.At(Vec3(0, s.y * 0.5f, 0)));
  // Corrugation: thin vertical ribs on the long sides.
  for (float x = -s.x * 0.5f + 0.6f; x < s.x * 0.5f; x += 1.2f)
    for (int side : {-1, 1})
      c.solid.addBox(Vec3(0.12f, s.y - 0.4f, 0.08f), Shade(wall, 0.8f), c.At(Vec3(x, s.y * 0.5f, side * (s.z * 0.5f + 0.04f))));
  // Roof: three slopes stepping up to a ridge.
  const int steps = 4;
  for (int k = 0; k < steps; ++k) {
    // Each slab is narrower in Z and 0.6 m higher than the last. At depth 18 the half depths are
    // 9, 6.75, 4.5 and 2.25, and a 10 m shed tops out at 12.4 m.
    const float z0 = s.z * 0.5f * (1.f - static_cast<float>(k) / steps), h = s.y + 0.6f * (k + 1);
    c.solid.addBox(Vec3(s.x + 0.4f, 0.6f, z0 * 2.f + 0.4f), Shade(roof, 1.f - 0.06f * k), c.At(Vec3(0, h - 0.3f, 0)));
  }
  // Big door on the front (-Z), with a strip of lit windows over it.
  const float dw = std::min(s.x * 0.5f, 10.f), dh = s.y * 0.7f;
  c.solid.addBox(Vec3(dw, dh, 0.15f), door, c.At(Vec3(0, dh * 0.5f, -s.z * 0.5f - 0.08f)));
  // Ribs every metre, set slightly further out than the door so that they show as raised lines.
  for (float x = -dw * 0.5f + 0.5f; x < dw * 0.5f; x += 1.f)
    c.solid.addBox(Vec3(0.08f, dh, 0.05f), Shade(door, 0.7f), c.At(Vec3(x, dh * 0.5f, -s.z * 0.5f - 0.17f)));
  c.solid.addBox(Vec3(dw + 0.6f, 0.4f, 0.3f), trim, c.At(Vec3(0, dh + 0.2f, -s.z * 0.5f - 0.1f)));
  // The strip spans the whole front at 1.2 m under the eaves, with one draw per window. The
  // default size gives 9 windows, from x = -10.5 to 9.5.
  for (float x = -s.x * 0.5f + 1.5f; x < s.x * 0.5f - 1.f; x += 2.5f)
    (c.Rand(0.f, 1.f) < Num(g, "lit", 0.4f, c) ? c.glow : c.solid)
        .addBox(Vec3(1.6f, 0.8f, 0.05f), litColor, c.At(Vec3(x, s.y - 1.2f, -s.z * 0.5f - 0.05f)));
  if (g.contains("sign")) {
    const Vec4 board = engine::Palette::resolve(g["sign"], c.where + ".sign");
    c.solid.addBox(Vec3(std::min(s.x * 0.6f, 12.f), 1.4f, 0.2f), board, c.At(Vec3(0, s.y + 1.2f, -s.z * 0.5f - 0.2f)));
    const Vec4 letters = Col(g, "signText", "signText", "#f4f1ea", c);
    // Five blocks at fixed positions from -3 to 3, whatever the width of the board.
    for (int k = 0; k < 5; ++k)
      (Flag(g, "signGlow", false, c) ? c.glow : c.solid)
          .addBox(Vec3(1.2f, 0.6f, 0.05f), letters, c.At(Vec3(-3.f + k * 1.5f, s.y + 1.2f, -s.z * 0.5f - 0.32f)));
  }
  // Only the wall block is given a collider; the roof steps and the sign have none.
  c.Collider(Vec3(0, s.y * 0.5f, 0), s, "Metal", ESceneNav::Obstacle);
}

// --- vehicles ---

// A parked car along local Z (front at +Z): body, cabin with wedge screens, wheels.
void Car(const json& g, SceneGenContext& c) {
  const Vec4 body = Col(g, "color", "carRed", "#a8322c", c), glass = Col(g, "glass", "glass", "#2c3a48", c),
             tyre = Col(g, "tyre", "tyre", "#1d1d1f", c);
  const bool wreck = Flag(g, "wreck", false, c);
  // A wreck's paint is mixed half and half with a rusty brown, then darkened by 20%: a red of 0.65
  // becomes (0.65 + 0.35) / 2 * 0.8 = 0.4.
  const Vec4 paint = wreck ? Shade(Mix(body, Vec4(0.35f, 0.25f, 0.2f, 1.f), 0.5f), 0.8f) : body;
  const float L = Num(g, "length", 4.3f, c), W = 1.8f;
  c.solid.addBox(Vec3(W, 0.7f, L), paint, c.At(Vec3(0, 0.65f, 0)));
  // The cabin runs from -0.26 to 0.16 of the length. The two wedge screens below start from these
  // same fractions, so they stay attached at any "length". A wreck's cabin is dark paint instead
  // of glass.
  c.solid.addBox(Vec3(W - 0.2f, 0.6f, L * 0.42f), wreck ? Shade(paint, 0.7f) : glass, c.At(Vec3(0, 1.3f, -L * 0.05f)));
  c.solid.addBox(Vec3(W - 0.16f, 0.08f, L * 0.44f), paint, c.At(Vec3(0, 1.62f, -L * 0.05f)));
  c.solid.addWedge(Vec3(W - 0.2f, 0.6f, 0.6f), glass, c.At(Vec3(0, 1.3f, L * 0.16f + 0.3f), Vec3(0, 180, 0)));
  c.solid.addWedge(Vec3(W - 0.2f, 0.6f, 0.5f), glass, c.At(Vec3(0, 1.3f, -L * 0.26f - 0.25f)));
  // Turned 90 degrees about Z, so the axle lies across the car. The centre height equals the
  // radius, which puts the tyre on the ground.
  for (int sx : {-1, 1})
    for (int sz : {-1, 1})
      c.solid.addCylinder(0.36f, 0.24f, tyre, c.At(Vec3(sx * (W * 0.5f - 0.05f), 0.36f, sz * L * 0.32f), Vec3(0, 0, 90)), 10);
  // Lights and bumpers.
  const Vec4 lamp = Col(g, "lamp", "lampLight", "#ffd98a", c);
  // "headlights" moves only the front lamps to the glowing mesh; the tail lights are added to the
  // solid one either way.
  for (int sx : {-1, 1}) {
    (Flag(g, "headlights", false, c) ? c.glow : c.solid)
        .addBox(Vec3(0.35f, 0.16f, 0.05f), lamp, c.At(Vec3(sx * 0.6f, 0.8f, L * 0.5f + 0.02f)));
    c.solid.addBox(Vec3(0.3f, 0.14f, 0.05f), Col(g, "tail", "alarmRed", "#d62b2b", c), c.At(Vec3(sx * 0.6f, 0.8f, -L * 0.5f - 0.02f)));
  }
  c.solid.addBox(Vec3(W + 0.05f, 0.16f, 0.14f), Shade(paint, 0.5f), c.At(Vec3(0, 0.42f, L * 0.5f)));
  c.solid.addBox(Vec3(W + 0.05f, 0.16f, 0.14f), Shade(paint, 0.5f), c.At(Vec3(0, 0.42f, -L * 0.5f)));
  c.Collider(Vec3(0, 0.85f, 0), Vec3(W, 1.7f, L), "Metal", ESceneNav::Obstacle);
}

// A lorry: cab at +Z, box body behind.
void Truck(const json& g, SceneGenContext& c) {
  const Vec4 cab = Col(g, "color", "carBlue", "#3d5f8a", c), box = Col(g, "cargo", "trim", "#d8d0c0", c);
  const Vec4 glass = Col(g, "glass", "glass", "#2c3a48", c), tyre = Col(g, "tyre", "tyre", "#1d1d1f", c);
  const float L = Num(g, "length", 9.f, c);
  c.solid.addBox(Vec3(2.4f, 1.0f, 2.2f), cab, c.At(Vec3(0, 1.3f, L * 0.5f - 1.1f)));
  // Set back 0.6 m from the nose, so the windscreen below sits just in front of this upper part
  // and above the bonnet.
  c.solid.addBox(Vec3(2.3f, 0.9f, 1.6f), cab, c.At(Vec3(0, 2.25f, L * 0.5f - 1.4f)));
  c.solid.addBox(Vec3(2.2f, 0.7f, 0.05f), glass, c.At(Vec3(0, 2.3f, L * 0.5f - 0.58f)));
  // Centred 1.2 m back and 2.4 m shorter than the lorry, so the box ends flush with the tail and
  // leaves a 0.2 m gap behind the cab at any "length".
  c.solid.addBox(Vec3(2.5f, 3.0f, L - 2.4f), box, c.At(Vec3(0, 2.1f, -1.2f)));
  c.solid.addBox(Vec3(2.52f, 0.3f, L - 2.3f), Shade(cab, 0.8f), c.At(Vec3(0, 0.7f, -1.2f)));
  if (g.contains("stripe"))
    c.solid.addBox(Vec3(2.54f, 0.5f, L - 3.f), engine::Palette::resolve(g["stripe"], c.where + ".stripe"), c.At(Vec3(0, 2.4f, -1.2f)));
  // One axle under the cab and a close pair at the back: at length 9 they are at z = 3.2, -2.3 and
  // -3.5.
  for (float z : {L * 0.5f - 1.3f, -L * 0.5f + 2.2f, -L * 0.5f + 1.f})
    for (int sx : {-1, 1}) c.solid.addCylinder(0.5f, 0.3f, tyre, c.At(Vec3(sx * 1.1f, 0.5f, z), Vec3(0, 0, 90)), 10);
  c.Collider(Vec3(0, 1.8f, 0), Vec3(2.5f, 3.6f, L), "Metal", ESceneNav::Obstacle);
}

// A bus along local Z with a band of windows; "overturned" lays it on its side.
void Bus(const json& g, SceneGenContext& c) {
  const Vec4 body = Col(g, "color", "busYellow", "#c8a030", c), glass = Col(g, "glass", "glass", "#2c3a48", c),
             tyre = Col(g, "tyre", "tyre", "#1d1d1f", c);
  const float L = 11.f;
  // Read right to left, the tip matrix lowers the middle of the bus (1.6 m up) to the origin,
  // rolls it 90 degrees about Z, then lifts it by 1.3, half its width. The side at x = -1.3 ends
  // up on the ground and the other one 2.6 m up.
  const bool over = Flag(g, "overturned", false, c);
  const Mat4 tip =
      over ? MeshBuilder::placement(Vec3(0.f, 1.3f, 0.f), Vec3(0, 0, 90)) * MeshBuilder::placement(Vec3(0.f, -1.6f, 0.f)) : Mat4(1.f);
  // Stands in for the context's At, because the tip has to come between the placement of the call
  // and that of each piece.
  auto at = [&](const Vec3& p, const Vec3& e = Vec3(0.f)) { return c.place * tip * MeshBuilder::placement(p, e); };
  c.solid.addBox(Vec3(2.6f, 2.8f, L), body, at(Vec3(0, 1.8f, 0)));
  c.solid.addBox(Vec3(2.64f, 0.9f, L - 2.f), glass, at(Vec3(0, 2.4f, 0.4f)));
  c.solid.addBox(Vec3(2.62f, 0.25f, L), Shade(body, 0.6f), at(Vec3(0, 0.55f, 0)));
  c.solid.addBox(Vec3(2.4f, 1.2f, 0.05f), glass, at(Vec3(0, 2.3f, L * 0.5f + 0.02f)));
  for (float z : {L * 0.32f, -L * 0.32f})
    for (int sx : {-1, 1}) c.solid.addCylinder(0.55f, 0.3f, tyre, at(Vec3(sx * 1.2f, 0.55f, z), Vec3(0, 0, 90)), 10);
  // Box colliders carry only a yaw, so the roll is expressed by swapping width and height: 2.6 by
  // 3.2 m upright, 3.2 by 2.6 m on its side.
  if (over)
    c.Collider(Vec3(0.f, 1.3f, 0.f), Vec3(3.2f, 2.6f, L), "Metal", ESceneNav::Obstacle);
  else
    c.Collider(Vec3(0, 1.6f, 0), Vec3(2.6f, 3.2f, L), "Metal", ESceneNav::Obstacle);
}

// --- street furniture ---

void LampPost(const json& g, SceneGenContext& c) {
  const float h = Num(g, "height", 5.5f, c);
  const Vec4 metal = Col(g, "color", "lampPost", "#3a3e44", c), light = Col(g, "light", "lampLight", "#ffd98a", c);
  c.solid.addCylinder(0.18f, 0.4f, metal, c.At(Vec3(0, 0.2f, 0)), 8);
  c.solid.addCylinder(0.08f, h, metal, c.At(Vec3(0, h * 0.5f, 0)), 6, 0.06f);
  // The arm reaches out along +Z, so the call's yaw decides which side the light hangs on.
  c.solid.addBox(Vec3(0.08f, 0.08f, 1.2f), metal, c.At(Vec3(0, h - 0.1f, 0.55f)));
  // The underside of this head is at h - 0.29, exactly where the light panel below begins.
  c.solid.addBox(Vec3(0.4f, 0.18f, 0.6f), metal, c.At(Vec3(0, h - 0.2f, 1.1f)));
  (Flag(g, "on", true, c) ? c.glow : c.solid).addBox(Vec3(0.32f, 0.06f, 0.5f), light, c.At(Vec3(0, h - 0.32f, 1.1f)));
  // Covers the pole over its full height; the arm and head overhead have no collider.
  c.Collider(Vec3(0, h * 0.5f, 0), Vec3(0.25f, h, 0.25f), "Metal", ESceneNav::Obstacle);
}

// Draws a size factor of 0.85 to 1.15 first, so trees with the same parameters still differ, then
// builds the crown by style. Any style other than "pine" or "dead" gives the round crown. The
// trunk alone is given a collider, so the crown blocks nothing.
void Tree(const json& g, SceneGenContext& c) {
  const float scale = Num(g, "scale", 1.f, c) * c.Rand(0.85f, 1.15f);
  const Vec4 trunk = Col(g, "trunk", "trunk", "#5b4030", c), leaves = Col(g, "leaves", "leaves", "#4f6b3a", c);
  const std::string style = g.value("style", "round");
  const float th = 2.4f * scale;
  c.solid.addCylinder(0.22f * scale, th, trunk, c.At(Vec3(0, th * 0.5f, 0)), 7, 0.16f * scale);
  if (style == "pine") {
    // Three cones with radii 2.0, 1.5 and 1.0, each 1.3 higher than the last. Being 2.4 tall they
    // overlap, so no gap shows between the tiers.
    for (int k = 0; k < 3; ++k)
      c.solid.addCone((2.0f - 0.5f * k) * scale, 2.4f * scale, Shade(leaves, 1.f - 0.07f * k),
                      c.At(Vec3(0, th + (0.6f + 1.3f * k) * scale, 0)), 9);
  } else if (style == "dead") {
    // The right-hand placement lifts a branch by half its 1.8 length, so the tilt pivots about its
    // lower end and the branch stays joined to the trunk. The four point 90 degrees apart, each
    // off by up to 20.
    for (int k = 0; k < 4; ++k)
      c.solid.addCylinder(0.07f * scale, 1.8f * scale, trunk,
                          c.At(Vec3(0, th + 0.3f * scale, 0), Vec3(35.f, k * 90.f + c.Rand(-20.f, 20.f), 0), Vec3(1.f)) *
                              MeshBuilder::placement(Vec3(0, 0.9f * scale, 0)),
                          5);
  } else {
    c.solid.addSphere(1.7f * scale, leaves, c.At(Vec3(0, th + 1.2f * scale, 0), Vec3(0, c.Rand(0.f, 90.f), 0)), 9, 6);
    c.solid.addSphere(1.2f * scale, Shade(leaves, 1.12f), c.At(Vec3(0.7f * scale, th + 2.1f * scale, 0.3f * scale)), 8, 5);
    c.solid.addSphere(1.1f * scale, Shade(leaves, 0.88f), c.At(Vec3(-0.8f * scale, th + 0.9f * scale, -0.4f * scale)), 8, 5);
  }
  c.Collider(Vec3(0, th * 0.5f, 0), Vec3(0.5f * scale, th, 0.5f * scale), "Tree", ESceneNav::Obstacle);
}

// A fence from "from" to "to": posts and rails ("wood"), or posts and a mesh panel ("chain").
void Fence(const json& g, SceneGenContext& c) {
  const Vec3 a = V3(g, "from", Vec3(0.f), c), e = V3(g, "to", Vec3(4.f, 0.f, 0.f), c);
  const float h = Num(g, "height", 1.2f, c);
  const std::string style = g.value("style", "wood");
  const Vec4 color = Col(g, "color", style == "chain" ? "metal" : "fence", style == "chain" ? "#7c848c" : "#8a6a48", c);
  const Vec3 d = e - a;
  const float len = glm::length(d);
  // Leaves before anything is drawn or registered: a fence this short has no usable direction.
  if (len < 0.1f) return;
  // Here local Z runs along the fence, so lengths go in the third size component and no quarter
  // turn is taken off.
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  // One post about every 2 m with both ends included: 4 m gives 3 posts at 0, 2 and 4. The minimum
  // of two keeps posts - 1 from being zero below.
  const int posts = std::max(2, static_cast<int>(len / 2.f) + 1);
  for (int k = 0; k < posts; ++k) {
    const Vec3 p = a + d * (static_cast<float>(k) / (posts - 1));
    c.solid.addBox(Vec3(0.12f, h + 0.1f, 0.12f), Shade(color, 0.8f), c.At(p + Vec3(0, (h + 0.1f) * 0.5f, 0), Vec3(0, yaw, 0)));
  }
  const Vec3 mid = (a + e) * 0.5f;
  if (style == "chain") {
    c.solid.addBox(Vec3(0.03f, h * 0.9f, len), Vec4(Vec3(color) * 0.9f, 1.f), c.At(mid + Vec3(0, h * 0.5f, 0), Vec3(0, yaw, 0)));
    c.solid.addBox(Vec3(0.06f, 0.06f, len), color, c.At(mid + Vec3(0, h, 0), Vec3(0, yaw, 0)));
  } else {
    for (float y : {h * 0.35f, h * 0.8f}) c.solid.addBox(Vec3(0.05f, 0.14f, len), color, c.At(mid + Vec3(0, y, 0), Vec3(0, yaw, 0)));
    // A 4 m fence has 11 pickets, each in the middle of its share of the length. Under 0.35 m the
    // count is zero and the loop, with its division, does not run.
    const int pickets = static_cast<int>(len / 0.35f);
    for (int k = 0; k < pickets; ++k) {
      const Vec3 p = a + d * ((k + 0.5f) / pickets);
      c.solid.addBox(Vec3(0.03f, h, 0.12f), Shade(color, 1.08f), c.At(p + Vec3(0, h * 0.5f, 0), Vec3(0, yaw, 0)));
    }
  }
  // The midpoint and yaw are local to the call; Collider adds the call's own placement. One thin
  // box stands for the whole fence, so the gaps between pickets are closed to whatever hits it.
  c.Collider(mid + Vec3(0, h * 0.5f, 0), Vec3(0.15f, h, len), style == "chain" ? "Metal" : "", ESceneNav::Obstacle, yaw);
}

// A straight wall from "from" to "to" (yards, quay edges, alleys).
void Wall(const json& g, SceneGenContext& c) {
  const Vec3 a = V3(g, "from", Vec3(0.f), c), e = V3(g, "to", Vec3(4.f, 0.f, 0.f), c);
  const float h = Num(g, "height", 2.2f, c), t = Num(g, "thickness", 0.4f, c);
  const Vec4 color = Col(g, "color", "wall", "#8a8478", c);
  const Vec3 d = e - a;
  const float len = glm::length(d);
  if (len < 0.1f) return;
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const Vec3 mid = (a + e) * 0.5f;
  c.solid.addBox(Vec3(t, h, len), color, c.At(mid + Vec3(0, h * 0.5f, 0), Vec3(0, yaw, 0)));
  // The coping is 0.1 m wider and longer than the wall and sinks 5 mm into it, so no slit shows
  // between them.
  c.solid.addBox(Vec3(t + 0.1f, 0.15f, len + 0.1f), Shade(color, 0.75f), c.At(mid + Vec3(0, h + 0.07f, 0), Vec3(0, yaw, 0)));
  c.Collider(mid + Vec3(0, h * 0.5f, 0), Vec3(t, h, len), g.value("surface", "Concrete").c_str(), ESceneNav::Obstacle, yaw);
}

// Two shapes by style: "dumpster", also the default, is a box on small wheels with a wedge lid,
// and any other value gives a round bin. Each registers its own collider, sized to its shape.
void Bin(const json& g, SceneGenContext& c) {
  const Vec4 color = Col(g, "color", "bin", "#3d6b45", c);
  if (g.value("style", "dumpster") == "dumpster") {
    c.solid.addBox(Vec3(1.8f, 1.2f, 1.1f), color, c.At(Vec3(0, 0.7f, 0)));
    c.solid.addWedge(Vec3(1.85f, 0.2f, 1.15f), Shade(color, 0.7f), c.At(Vec3(0, 1.4f, 0)));
    for (int sx : {-1, 1})
      c.solid.addCylinder(0.1f, 0.1f, Col(g, "tyre", "tyre", "#1d1d1f", c), c.At(Vec3(sx * 0.7f, 0.1f, 0.4f), Vec3(0, 0, 90)), 6);
    c.Collider(Vec3(0, 0.7f, 0), Vec3(1.8f, 1.4f, 1.1f), "Metal", ESceneNav::Obstacle);
  } else {
    c.solid.addCylinder(0.3f, 0.9f, color, c.At(Vec3(0, 0.45f, 0)), 8, 0.34f);
    c.solid.addCylinder(0.36f, 0.06f, Shade(color, 0.7f), c.At(Vec3(0, 0.93f, 0)), 8);
    c.Collider(Vec3(0, 0.45f, 0), Vec3(0.6f, 0.9f, 0.6f), "Metal", ESceneNav::Obstacle);
  }
}

// A cone on a flat 5 cm foot with a pale ring round it. No collider is registered, so cones block
// neither movement nor navigation.
void Cone(const json& g, SceneGenContext& c) {
  const Vec4 color = Col(g, "color", "cone", "#f06a1a", c);
  c.solid.addBox(Vec3(0.45f, 0.05f, 0.45f), Shade(color, 0.6f), c.At(Vec3(0, 0.025f, 0)));
  c.solid.addCone(0.2f, 0.7f, color, c.At(Vec3(0, 0.4f, 0)), 8);
  c.solid.addCylinder(0.12f, 0.08f, Col(g, "stripe", "white", "#f4f1ea", c), c.At(Vec3(0, 0.45f, 0)), 8, 0.1f);
}

// A heap of broken concrete and bricks, "count" pieces within "radius".
void Rubble(const json& g, SceneGenContext& c) {
  const int count = Int(g, "count", 14, c);
  const float r = Num(g, "radius", 2.f, c);
  const Vec4 a = Col(g, "color", "rubble", "#7d776d", c), b = Col(g, "color2", "brick", "#8a4a36", c);
  for (int i = 0; i < count; ++i) {
    // The square root spreads the pieces evenly over the disc; a plain draw would crowd them in
    // the middle. A draw of 0.25 lands at half the radius.
    const float ang = c.Rand(0.f, 6.283f), d = r * std::sqrt(c.Rand(0.f, 1.f));
    // Pieces shrink outwards, from 1.2 times the drawn size in the middle to about 0.6 at the rim,
    // which forms a heap. The 0.01 avoids dividing by zero when the radius is 0.
    const float sz = c.Rand(0.25f, 0.8f) * (1.2f - d / (r + 0.01f) * 0.6f);
    const Vec3 p(std::cos(ang) * d, sz * 0.3f, std::sin(ang) * d);
    c.solid.addBox(Vec3(sz, sz * c.Rand(0.4f, 0.8f), sz * c.Rand(0.6f, 1.2f)), (i % 3 == 0) ? b : Shade(a, c.Rand(0.8f, 1.1f)),
                   c.At(p, Vec3(c.Rand(-25.f, 25.f), c.Rand(0.f, 180.f), c.Rand(-25.f, 25.f))));
  }
}

// Three seat slats, two back boards leaning 12 degrees and a pair of side frames, all at fixed
// sizes. Like the cone it registers no collider.
void Bench(const json& g, SceneGenContext& c) {
  const Vec4 wood = Col(g, "color", "wood", "#7a5436", c), metal = Col(g, "metal", "lampPost", "#3a3e44", c);
  for (int k = 0; k < 3; ++k) c.solid.addBox(Vec3(1.8f, 0.05f, 0.12f), wood, c.At(Vec3(0, 0.45f, -0.15f + k * 0.15f)));
  for (int k = 0; k < 2; ++k) c.solid.addBox(Vec3(1.8f, 0.12f, 0.04f), wood, c.At(Vec3(0, 0.65f + k * 0.17f, 0.22f), Vec3(-12, 0, 0)));
  for (int sx : {-1, 1}) c.solid.addBox(Vec3(0.06f, 0.45f, 0.5f), metal, c.At(Vec3(sx * 0.8f, 0.23f, 0)));
}

// A shipping container along local X, ribbed sides.
void Container(const json& g, SceneGenContext& c) {
  const Vec3 s = V3(g, "size", Vec3(6.1f, 2.6f, 2.44f), c);
  const Vec4 color = Col(g, "color", "containerRed", "#8a3a2c", c);
  c.solid.addBox(s, color, c.At(Vec3(0, s.y * 0.5f, 0)));
  // Ribs start 0.3 m from the end and repeat every 0.45 m, so a longer container gets more ribs
  // instead of wider ones.
  for (float x = -s.x * 0.5f + 0.3f; x < s.x * 0.5f; x += 0.45f)
    for (int sz : {-1, 1})
      c.solid.addBox(Vec3(0.14f, s.y - 0.2f, 0.06f), Shade(color, 0.82f), c.At(Vec3(x, s.y * 0.5f, sz * (s.z * 0.5f + 0.02f))));
  // The +X end gets the darker door panel and two upright bars, so the call's yaw decides which
  // way the doors face.
  c.solid.addBox(Vec3(0.06f, s.y - 0.2f, s.z - 0.2f), Shade(color, 0.7f), c.At(Vec3(s.x * 0.5f + 0.02f, s.y * 0.5f, 0)));
  for (int sz : {-1, 1})
    c.solid.addBox(Vec3(0.05f, s.y - 0.3f, 0.05f), Col(g, "metal", "metal", "#7c848c", c),
                   c.At(Vec3(s.x * 0.5f + 0.06f, s.y * 0.5f, sz * 0.4f)));
  c.Collider(Vec3(0, s.y * 0.5f, 0), s, "Metal", ESceneNav::Obstacle);
}

// A crane: a lattice tower, a cab, a long jib along +Z and a counter-jib, a hook on a cable.
void Crane(const json& g, SceneGenContext& c) {
  const float h = Num(g, "height", 28.f, c), jib = Num(g, "jib", 24.f, c);
  const Vec4 color = Col(g, "color", "craneYellow", "#d8a628", c), dark = Shade(color, 0.6f);
  const Vec4 light = Col(g, "light", "alarmRed", "#d62b2b", c);
  c.solid.addBox(Vec3(3.f, 1.f, 3.f), Col(g, "base", "concrete", "#9a968c", c), c.At(Vec3(0, 0.5f, 0)));
  // Four corner posts, 0.8 m out from the axis, make the tower.
  for (int sx : {-1, 1})
    for (int sz : {-1, 1}) c.solid.addBox(Vec3(0.2f, h, 0.2f), color, c.At(Vec3(sx * 0.8f, h * 0.5f, sz * 0.8f)));
  // Each level has four braces, one per side: turned in steps of 90 degrees, tilted 35 and pushed
  // out 0.8 to the posts. The default 28 m tower has 11 levels.
  for (float y = 2.f; y < h; y += 2.4f)
    for (int k = 0; k < 4; ++k)
      c.solid.addBox(Vec3(1.8f, 0.1f, 0.1f), dark, c.At(Vec3(0, y, 0), Vec3(0, k * 90.f, 35.f)) * MeshBuilder::placement(Vec3(0, 0, 0.8f)));
  c.solid.addBox(Vec3(2.2f, 2.f, 2.2f), color, c.At(Vec3(0, h + 1.f, 0.4f)));
  c.solid.addBox(Vec3(2.0f, 0.8f, 0.05f), Col(g, "glass", "glass", "#2c3a48", c), c.At(Vec3(0, h + 1.3f, 1.52f)));
  c.solid.addBox(Vec3(1.2f, 1.2f, jib), color, c.At(Vec3(0, h + 2.6f, jib * 0.5f)));
  // The counter-jib is 30% as long as the jib and runs the other way; the weight below hangs near
  // its end at 26%, so both follow "jib".
  c.solid.addBox(Vec3(1.2f, 1.0f, jib * 0.3f), color, c.At(Vec3(0, h + 2.5f, -jib * 0.15f)));
  c.solid.addBox(Vec3(2.f, 1.8f, 2.f), Col(g, "weight", "concrete", "#9a968c", c), c.At(Vec3(0, h + 1.7f, -jib * 0.26f)));
  c.solid.addCone(0.8f, 4.f, color, c.At(Vec3(0, h + 5.f, 0)), 4);
  // By default the hook hangs at 70% of the jib and half the tower's height down. For 28 and 24 m
  // that is z = 16.8, with the cable running from 30 m, the jib's underside, to 16 m.
  const float hook = Num(g, "hook", jib * 0.7f, c), drop = Num(g, "drop", h * 0.5f, c);
  c.solid.addCylinder(0.04f, drop, dark, c.At(Vec3(0, h + 2.f - drop * 0.5f, hook)), 4);
  c.solid.addBox(Vec3(0.5f, 0.6f, 0.3f), dark, c.At(Vec3(0, h + 2.f - drop, hook)));
  c.glow.addSphere(0.3f, light, c.At(Vec3(0, h + 7.1f, 0)), 6, 4);
  c.glow.addSphere(0.25f, light, c.At(Vec3(0, h + 3.3f, jib - 0.3f)), 6, 4);
  // Only the tower has a collider; the jib, hook and cab pass overhead without one.
  c.Collider(Vec3(0, h * 0.5f, 0), Vec3(2.f, h, 2.f), "Metal", ESceneNav::Obstacle);
}

// A raised tank on four legs with a ladder and a catwalk (a firing position).
void WaterTower(const json& g, SceneGenContext& c) {
  const float h = Num(g, "height", 12.f, c);
  const Vec4 tank = Col(g, "color", "tank", "#9aa0a4", c), legs = Col(g, "legs", "lampPost", "#3a3e44", c);
  for (int sx : {-1, 1})
    for (int sz : {-1, 1}) c.solid.addBox(Vec3(0.3f, h, 0.3f), legs, c.At(Vec3(sx * 2.f, h * 0.5f, sz * 2.f)));
  // A square of four beams every 3 m, each turned by a quarter and pushed out 2 m to the line of
  // the legs.
  for (float y = 2.5f; y < h; y += 3.f)
    for (int k = 0; k < 4; ++k)
      c.solid.addBox(Vec3(4.f, 0.12f, 0.12f), legs, c.At(Vec3(0, y, 0), Vec3(0, k * 90.f, 0)) * MeshBuilder::placement(Vec3(0, 0, 2.f)));
  c.solid.addBox(Vec3(6.f, 0.2f, 6.f), Shade(legs, 1.3f), c.At(Vec3(0, h + 0.1f, 0)));
  // Stands on the platform: the slab ends at h + 0.2, the tank covers h + 0.2 to h + 4.7, and the
  // cone begins there.
  c.solid.addCylinder(2.6f, 4.5f, tank, c.At(Vec3(0, h + 2.45f, 0)), 14);
  c.solid.addCone(2.8f, 1.5f, Shade(tank, 0.75f), c.At(Vec3(0, h + 5.45f, 0)), 14);
  for (int k = 0; k < 12; ++k) {
    const float a = glm::radians(k * 30.f);
    c.solid.addBox(Vec3(0.08f, 1.0f, 0.08f), legs, c.At(Vec3(std::cos(a) * 2.9f, h + 0.7f, std::sin(a) * 2.9f)));
  }
  // The tank is high above the floor, so it is marked None and leaves navigation to the box below.
  c.Collider(Vec3(0, h + 2.45f, 0), Vec3(5.2f, 4.5f, 5.2f), "Metal", ESceneNav::None);
  // One box fills the space between the legs from the floor up, so the tower counts as solid
  // underneath and paths go round it.
  c.Collider(Vec3(0, h * 0.5f, 0), Vec3(4.3f, h, 4.3f), "", ESceneNav::Obstacle);
}

// Gas station pieces: a pump island, and a canopy on pillars with a glowing edge.
void Pump(const json& g, SceneGenContext& c) {
  const Vec4 color = Col(g, "color", "pumpRed", "#b8302a", c), white = Col(g, "trim", "white", "#f4f1ea", c);
  c.solid.addBox(Vec3(1.2f, 0.25f, 3.f), Col(g, "base", "concrete", "#9a968c", c), c.At(Vec3(0, 0.125f, 0)));
  for (int k : {-1, 1}) {
    c.solid.addBox(Vec3(0.7f, 1.6f, 0.5f), color, c.At(Vec3(0, 1.05f, k * 0.8f)));
    c.solid.addBox(Vec3(0.72f, 0.4f, 0.52f), white, c.At(Vec3(0, 1.6f, k * 0.8f)));
    // Slightly wider than the pump body, so a single box shows as a lit screen on both sides.
    c.glow.addBox(Vec3(0.74f, 0.2f, 0.3f), Col(g, "screen", "lampLight", "#ffd98a", c), c.At(Vec3(0, 1.3f, k * 0.8f)));
  }
  // Covers the two pumps, not the whole 3 m island they stand on.
  c.Collider(Vec3(0, 0.9f, 0), Vec3(0.8f, 1.8f, 2.2f), "Metal", ESceneNav::Obstacle);
}

// Builds a roof on two pillars, with the "size" height as the clearance beneath it. The light
// panel hangs just under the roof in the glowing mesh. The pillars are navigation obstacles, while
// the roof has a collider marked None, so the ground below stays open to paths.
void Canopy(const json& g, SceneGenContext& c) {
  const Vec3 s = V3(g, "size", Vec3(16.f, 5.5f, 10.f), c);
  const Vec4 roof = Col(g, "color", "white", "#f4f1ea", c), band = Col(g, "band", "pumpRed", "#b8302a", c);
  c.solid.addBox(Vec3(s.x, 0.8f, s.z), roof, c.At(Vec3(0, s.y + 0.4f, 0)));
  c.solid.addBox(Vec3(s.x + 0.1f, 0.4f, s.z + 0.1f), band, c.At(Vec3(0, s.y + 0.3f, 0)));
  c.glow.addBox(Vec3(s.x - 1.f, 0.05f, s.z - 1.f), Col(g, "light", "lampLight", "#ffd98a", c), c.At(Vec3(0, s.y - 0.03f, 0)));
  for (int sx : {-1, 1}) {
    c.solid.addBox(Vec3(0.5f, s.y, 0.5f), roof, c.At(Vec3(sx * s.x * 0.3f, s.y * 0.5f, 0)));
    c.Collider(Vec3(sx * s.x * 0.3f, s.y * 0.5f, 0), Vec3(0.5f, s.y, 0.5f), "Concrete", ESceneNav::Obstacle);
  }
  c.Collider(Vec3(0, s.y + 0.4f, 0), Vec3(s.x, 0.8f, s.z), "Metal", ESceneNav::None);
}

// A tall pole sign (a price board, a shop name) with a glowing face.
void PoleSign(const json& g, SceneGenContext& c) {
  const float h = Num(g, "height", 9.f, c);
  const Vec4 board = Col(g, "color", "pumpRed", "#b8302a", c), text = Col(g, "text", "white", "#f4f1ea", c);
  c.solid.addBox(Vec3(0.4f, h, 0.4f), Col(g, "pole", "lampPost", "#3a3e44", c), c.At(Vec3(0, h * 0.5f, 0)));
  c.solid.addBox(Vec3(3.6f, 2.4f, 0.4f), board, c.At(Vec3(0, h + 1.f, 0)));
  // Three bars of text, 2.8, 2.3 and 1.8 m wide from the top down. They are 4 cm deeper than the
  // board, so they can be read from both sides.
  for (int k = 0; k < 3; ++k) {
    (Flag(g, "glow", true, c) ? c.glow : c.solid).addBox(Vec3(2.8f - k * 0.5f, 0.4f, 0.44f), text, c.At(Vec3(0, h + 1.7f - k * 0.65f, 0)));
  }
  c.Collider(Vec3(0, h * 0.5f, 0), Vec3(0.4f, h, 0.4f), "Metal", ESceneNav::Obstacle);
}

// A market stall: a table of goods under a striped awning on four poles.
void Stall(const json& g, SceneGenContext& c) {
  const Vec4 awning = Col(g, "color", "awning", "#a83a3a", c), white = Col(g, "trim", "white", "#f4f1ea", c);
  const Vec4 wood = Col(g, "wood", "wood", "#7a5436", c);
  c.solid.addBox(Vec3(3.f, 0.9f, 1.4f), wood, c.At(Vec3(0, 0.45f, 0)));
  const Vec4 goods[] = {Col(g, "goods", "goodsA", "#c8702a", c), Col(g, "goods2", "goodsB", "#7a9a3a", c),
                        Col(g, "goods3", "goodsC", "#c8b040", c)};
  // Six heaps take the three colours in turn, each pushed to a random depth on the table.
  for (int k = 0; k < 6; ++k)
    c.solid.addBox(Vec3(0.42f, 0.25f, 0.5f), goods[k % 3], c.At(Vec3(-1.2f + k * 0.48f, 1.0f, c.Rand(-0.3f, 0.3f))));
  for (int sx : {-1, 1})
    for (int sz : {-1, 1}) c.solid.addBox(Vec3(0.08f, 2.4f, 0.08f), wood, c.At(Vec3(sx * 1.45f, 1.2f, sz * 0.8f)));
  for (int k = 0; k < 6; ++k)
    c.solid.addWedge(Vec3(0.55f, 0.5f, 2.0f), (k % 2) ? awning : white, c.At(Vec3(-1.375f + k * 0.55f, 2.55f, 0), Vec3(0, 180, 0)));
  if (Flag(g, "lamp", false, c)) c.glow.addSphere(0.15f, Col(g, "light", "lampLight", "#ffd98a", c), c.At(Vec3(0, 2.1f, -0.6f)), 6, 4);
  // One box from the floor up to 2.4 m, so the open space between table and awning is closed as
  // well.
  c.Collider(Vec3(0, 1.2f, 0), Vec3(3.f, 2.4f, 1.6f), "", ESceneNav::Obstacle);
}

// Stacks a basin, a column, an upper bowl and a ball, with "radius" changing only the basin and
// its water. The water's top is 3 cm above the rim, so it is not hidden inside the stone. The
// collider is a square of 1.6 times the radius, 6.4 m for the default 4, so its sides lie inside
// the round rim while its corners reach past it.
void Fountain(const json& g, SceneGenContext& c) {
  const float r = Num(g, "radius", 4.f, c);
  const Vec4 stone = Col(g, "color", "stone", "#a8a298", c), water = Col(g, "water", "water", "#4a7a90", c);
  c.solid.addCylinder(r, 0.7f, stone, c.At(Vec3(0, 0.35f, 0)), 16);
  c.solid.addCylinder(r - 0.35f, 0.06f, water, c.At(Vec3(0, 0.7f, 0)), 16);
  c.solid.addCylinder(0.5f, 2.2f, stone, c.At(Vec3(0, 1.4f, 0)), 10);
  c.solid.addCylinder(1.6f, 0.3f, stone, c.At(Vec3(0, 2.4f, 0)), 12, 1.2f);
  c.solid.addCylinder(0.3f, 1.0f, stone, c.At(Vec3(0, 3.0f, 0)), 8);
  c.solid.addSphere(0.45f, Shade(stone, 1.1f), c.At(Vec3(0, 3.6f, 0)), 8, 5);
  c.Collider(Vec3(0, 0.6f, 0), Vec3(r * 1.6f, 1.2f, r * 1.6f), "Concrete", ESceneNav::Obstacle);
}

// An octagonal bandstand: a raised floor, slim columns, a pointed roof.
void Bandstand(const json& g, SceneGenContext& c) {
  const float r = Num(g, "radius", 4.5f, c);
  const Vec4 white = Col(g, "color", "white", "#f4f1ea", c), roof = Col(g, "roofColor", "roof", "#5a4038", c);
  c.solid.addCylinder(r, 1.0f, Col(g, "base", "stone", "#a8a298", c), c.At(Vec3(0, 0.5f, 0)), 8);
  for (int k = 0; k < 8; ++k) {
    // The extra 22.5 degrees moves the columns from the middles of the sides to the corners
    // between them, so the rails below run from column to column.
    const float a = glm::radians(k * 45.f + 22.5f);
    c.solid.addCylinder(0.14f, 3.2f, white, c.At(Vec3(std::cos(a) * (r - 0.4f), 2.6f, std::sin(a) * (r - 0.4f))), 6);
    c.solid.addBox(Vec3(r * 0.75f, 0.08f, 0.06f), white,
                   c.At(Vec3(0, 1.7f, 0), Vec3(0, -k * 45.f, 0)) * MeshBuilder::placement(Vec3(0, 0, r - 0.4f)));
  }
  c.solid.addCylinder(r + 0.3f, 0.3f, white, c.At(Vec3(0, 4.3f, 0)), 8);
  c.solid.addCone(r + 0.5f, 2.6f, roof, c.At(Vec3(0, 5.75f, 0)), 8);
  // Covers the raised floor only: 1 m high and 1.5 times the radius wide. Columns, rails and roof
  // have no collider.
  c.Collider(Vec3(0, 0.5f, 0), Vec3(r * 1.5f, 1.f, r * 1.5f), "Concrete", ESceneNav::Obstacle);
}

// A moored ship along local Z (bow at +Z): hull, deck house, funnel, masts.
void Ship(const json& g, SceneGenContext& c) {
  const float L = Num(g, "length", 60.f, c), B = Num(g, "beam", 12.f, c);
  const Vec4 hull = Col(g, "color", "hull", "#2e3a48", c), band = Col(g, "band", "hullRed", "#7a2a24", c);
  const Vec4 house = Col(g, "house", "white", "#f4f1ea", c), litColor = Col(g, "litWindow", "windowLit", "#ffd080", c);
  const std::vector<Vec2> outline = {{-B * 0.5f, -1.f}, {B * 0.5f, -1.f}, {B * 0.5f, 6.f}, {-B * 0.5f, 6.f}};
  // The straight hull takes the rear 80% of the length, from -0.5 to 0.3, and the wedge bow the
  // remaining 20%, so the two meet at any "length". The deck is at y = 6.
  c.solid.addBox(Vec3(B, 7.f, L * 0.8f), hull, c.At(Vec3(0, 2.5f, -L * 0.1f)));
  c.solid.addWedge(Vec3(B, 7.f, L * 0.2f), hull, c.At(Vec3(0, 2.5f, L * 0.4f), Vec3(0, 180, 0)));
  c.solid.addBox(Vec3(B + 0.05f, 1.f, L * 0.8f), band, c.At(Vec3(0, -0.3f, -L * 0.1f)));
  c.solid.addBox(Vec3(B * 0.8f, 6.f, 10.f), house, c.At(Vec3(0, 9.f, -L * 0.32f)));
  // Three rows of five windows on the deck house's bow side: the house is 10 m deep, so 5.03 from
  // its middle is just outside the wall.
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 5; ++k)
      (c.Rand(0.f, 1.f) < 0.5f ? c.glow : c.solid)
          .addBox(Vec3(0.9f, 0.7f, 0.05f), c.Rand(0.f, 1.f) < 0.5f ? litColor : Col(g, "glass", "glass", "#2c3a48", c),
                  c.At(Vec3(-B * 0.32f + k * B * 0.16f, 7.f + row * 1.8f, -L * 0.32f + 5.03f)));
  c.solid.addCylinder(1.4f, 5.f, band, c.At(Vec3(0, 14.5f, -L * 0.38f)), 10);
  for (float z : {L * 0.1f, L * 0.3f}) c.solid.addCylinder(0.2f, 12.f, Col(g, "mast", "lampPost", "#3a3e44", c), c.At(Vec3(0, 12.f, z)), 6);
  // k % 2 picks the side and the colour, k / 2 the place along the deck. The stacks are 2.6 m high
  // and centred at 7.3, which rests them on the deck.
  for (int k = 0; k < 4; ++k)
    c.solid.addBox(Vec3(B * 0.35f, 2.6f, 6.f), Col(g, k % 2 ? "cargo" : "cargo2", k % 2 ? "containerRed" : "containerBlue", "#8a3a2c", c),
                   c.At(Vec3((k % 2 ? 1.f : -1.f) * B * 0.22f, 7.3f, -L * 0.05f + (k / 2) * 7.f)));
  c.Collider(Vec3(0, 3.f, 0), Vec3(B, 8.f, L), "Metal", ESceneNav::Obstacle);
}

// Flat water reaching to the fog (no collider).
void Water(const json& g, SceneGenContext& c) {
  const Vec2 size = V2(g, "size", Vec2(200.f), c);
  // The surface is at y = 0, the same level as the top of Ground; lower the call's position to put
  // water below a quay.
  c.solid.addBox(Vec3(size.x, 0.1f, size.y), Col(g, "color", "water", "#233848", c), c.At(Vec3(0, -0.05f, 0)));
  const Vec4 ripple = Col(g, "ripple", "ripple", "#33505e", c);
  for (int i = 0; i < Int(g, "ripples", 60, c); ++i)
    c.solid.addBox(Vec3(c.Rand(1.5f, 5.f), 0.02f, 0.15f), ripple,
                   c.At(Vec3(c.Rand(-size.x * 0.45f, size.x * 0.45f), 0.01f, c.Rand(-size.y * 0.45f, size.y * 0.45f))));
}

// A billboard on two legs with a glowing face.
void Billboard(const json& g, SceneGenContext& c) {
  const Vec2 s = V2(g, "size", Vec2(8.f, 3.5f), c);
  const float h = Num(g, "height", 5.f, c);
  const Vec4 face = Col(g, "color", "billboard", "#c8b890", c), legs = Col(g, "legs", "lampPost", "#3a3e44", c);
  for (int sx : {-1, 1}) c.solid.addBox(Vec3(0.3f, h, 0.3f), legs, c.At(Vec3(sx * s.x * 0.3f, h * 0.5f, 0.2f)));
  // "height" is the lower edge of the panel. This backing is 0.15 m larger on each side and acts
  // as a frame, with the face in front of it on -Z.
  c.solid.addBox(Vec3(s.x + 0.3f, s.y + 0.3f, 0.3f), legs, c.At(Vec3(0, h + s.y * 0.5f, 0.1f)));
  (Flag(g, "glow", false, c) ? c.glow : c.solid).addBox(Vec3(s.x, s.y, 0.1f), face, c.At(Vec3(0, h + s.y * 0.5f, -0.1f)));
  const Vec4 accent = Col(g, "accent", "alarmRed", "#d62b2b", c);
  c.solid.addBox(Vec3(s.x * 0.5f, s.y * 0.3f, 0.05f), accent, c.At(Vec3(-s.x * 0.15f, h + s.y * 0.6f, -0.18f)));
  // Only the panel has a collider, marked None because it hangs above the floor; the legs have
  // none.
  c.Collider(Vec3(0, h + s.y * 0.5f, 0.1f), Vec3(s.x, s.y, 0.3f), "Metal", ESceneNav::None);
}

// A bollard row, a bus stop shelter and other small pieces.
void BusStop(const json& g, SceneGenContext& c) {
  const Vec4 metal = Col(g, "color", "lampPost", "#3a3e44", c), glass = Col(g, "glass", "glassPale", "#6a8090", c);
  c.solid.addBox(Vec3(3.2f, 0.1f, 1.4f), metal, c.At(Vec3(0, 2.5f, 0)));
  for (int sx : {-1, 1}) c.solid.addBox(Vec3(0.08f, 2.5f, 0.08f), metal, c.At(Vec3(sx * 1.5f, 1.25f, 0.6f)));
  c.solid.addBox(Vec3(3.f, 1.9f, 0.04f), glass, c.At(Vec3(0, 1.3f, 0.65f)));
  c.solid.addBox(Vec3(2.4f, 0.08f, 0.4f), Col(g, "seat", "wood", "#7a5436", c), c.At(Vec3(0, 0.5f, 0.4f)));
  (Flag(g, "glow", false, c) ? c.glow : c.solid)
      .addBox(Vec3(1.f, 1.6f, 0.06f), Col(g, "poster", "billboard", "#c8b890", c), c.At(Vec3(1.0f, 1.3f, 0.62f)));
  // Only the back wall blocks, so the shelter can be entered from the open -Z side. The roof,
  // posts and seat have no collider.
  c.Collider(Vec3(0, 1.25f, 0.6f), Vec3(3.2f, 2.5f, 0.2f), "Metal", ESceneNav::Obstacle);
}

// Maps each "kind" used in content to its function. The map is built on the first call and shared
// after that. A new generator needs an entry here, since Run and Has know only what this table
// holds; names must match exactly, including case.
const std::unordered_map<std::string, void (*)(const json&, SceneGenContext&)>& Table() {
  static const std::unordered_map<std::string, void (*)(const json&, SceneGenContext&)> t = {
      {"crate", Crate},
      {"barrel", Barrel},
      {"sandbagWall", SandbagWall},
      {"skyline", Skyline},
      {"ground", Ground},
      {"road", Road},
      {"building", Building},
      {"hangar", Hangar},
      {"car", Car},
      {"truck", Truck},
      {"bus", Bus},
      {"lampPost", LampPost},
      {"tree", Tree},
      {"fence", Fence},
      {"wall", Wall},
      {"bin", Bin},
      {"cone", Cone},
      {"rubble", Rubble},
      {"bench", Bench},
      {"container", Container},
      {"crane", Crane},
      {"waterTower", WaterTower},
      {"pump", Pump},
      {"canopy", Canopy},
      {"poleSign", PoleSign},
      {"stall", Stall},
      {"fountain", Fountain},
      {"bandstand", Bandstand},
      {"ship", Ship},
      {"water", Water},
      {"billboard", Billboard},
      {"busStop", BusStop},
  };
  return t;
}

}  // namespace

// Places a piece in its own local frame first, then applies the call's position and yaw. It reads
// the place matrix that Run sets, so it is meaningful only while a generator is running.
engine::Mat4 SceneGenContext::At(const engine::Vec3& p, const engine::Vec3& euler, const engine::Vec3& scale) const {
  return place * MeshBuilder::placement(p, euler, scale);
}

// Registers a box given in the call's local space. The centre is turned and moved by hand to match
// what At does for drawn pieces: with yaw 90 a centre of (1, 0, 0) ends up at the offset plus (0,
// 0, -1). The size stays unrotated, and the box carries the angle instead.
void SceneGenContext::Collider(const engine::Vec3& center, const engine::Vec3& size, const char* surface, ESceneNav nav, float localYaw) {
  SceneCollider col;
  const float r = glm::radians(yaw);
  col.center = offset + Vec3(std::cos(r) * center.x + std::sin(r) * center.z, center.y, -std::sin(r) * center.x + std::cos(r) * center.z);
  col.size = size;
  // localYaw is for pieces that run at an angle inside the call, such as walls between two points.
  col.yaw = yaw + localYaw;
  col.surface = surface;
  col.nav = nav;
  colliders.push_back(std::move(col));
}

// Turns a built shape into a triangle collider by copying its positions and indices and leaving
// colours out. The shape must have been placed through At, as no position or yaw is set on this
// collider.
void SceneGenContext::MeshCollider(const engine::MeshBuilder& shape, const char* surface) {
  // A shape with no geometry registers nothing.
  if (shape.empty()) return;
  auto mesh = std::make_shared<engine::CollisionMesh>();
  mesh->vertices.reserve(shape.vertices().size());
  for (const engine::MeshVertex& v : shape.vertices()) mesh->vertices.push_back(v.position);
  // The vertices were copied one for one and in order, so the indices still point at the right
  // ones.
  mesh->indices = shape.indices();
  SceneCollider col;
  col.shape = SceneCollider::Shape::Mesh;
  col.mesh = std::move(mesh);
  col.surface = surface;
  colliders.push_back(std::move(col));
}

// Runs one generator call. The kind is checked before anything is changed, and the code relies on
// fail not returning, since the table entry is used straight after.
void SceneMeshGen::Run(const nlohmann::json& call, SceneGenContext& ctx) {
  if (!call.is_object() || !call.contains("kind") || !call["kind"].is_string())
    rj::fail(ctx.where, "a generator call is an object with a \"kind\"");
  const std::string kind = call["kind"].get<std::string>();
  auto it = Table().find(kind);
  if (it == Table().end()) rj::fail(ctx.where + ".kind", "unknown generator \"" + kind + "\"");
  // Position and yaw are handled here for all kinds, so generators work around the origin. All
  // three fields are overwritten by each call, and must agree: At uses the matrix while Collider
  // uses the offset and yaw.
  ctx.offset = rj::vec3(call, "position", Vec3(0.f), ctx.where);
  ctx.yaw = rj::number(call, "yaw", 0.f, ctx.where);
  ctx.place = MeshBuilder::placement(ctx.offset, Vec3(0.f, ctx.yaw, 0.f));
  it->second(call, ctx);
}

// Lets a caller test a kind without running it or causing an error.
bool SceneMeshGen::Has(const std::string& kind) { return Table().count(kind) != 0; }
