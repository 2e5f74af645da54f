/*
 * Builds the JSON of a road from a drawn ground and a scenery road, under the field names the road
 * loader reads. RoadJson puts the parts together; each helper makes one of them, and Measure gives
 * several of them the drawing's bounds. The drawing needs at least one piece and no empty ones,
 * and the scenery at least one ground piece, because the helpers take the first and last elements
 * without asking. Nothing is written to disk here.
 */
#include "Scripts/Road/Draw/DrawnRoadFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Road::Draw {
namespace {

using eng::Vec2;
using nlohmann::json;
using Road::Data::RoadDef;

// Two decimals: the file stays readable and the ground is still as drawn.
json P(Vec2 p) {
  auto r = [](float v) { return std::round(v * 100) / 100; };
  return json::array({r(p.x), r(p.y)});
}

std::string Hex(eng::Color c) {
  // Clamping keeps each channel within two hex digits, so "#", six digits and the terminator fill
  // the eight chars exactly. A channel of 0.5 gives 127.5, rounded to 128, or "80".
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return s;
}

json Box(Vec2 centre, Vec2 size) {
  return {{"center", P(centre)}, {"size", P(size)}};
}

json Picture(const Road::Data::Picture& p) {
  return {
      {"art", p.art}, {"at", P(p.at)}, {"size", P(p.size)}, {"order", p.order}, {"depth", p.depth}};
}

// The scenery road's ground height under x, from its control points.
float SceneryHeight(const RoadDef& road, float x) {
  for (const auto& g : road.ground) {
    if (x < g.points.front().x || x > g.points.back().x) continue;
    // Finds the first point at or right of x; the range test above guarantees there is one. It is
    // the piece's first point only when x lies exactly on it, and then there is no left neighbour
    // to interpolate from. Between (10, 2) and (20, 4), x = 15 gives 3.
    auto it = std::lower_bound(g.points.begin(), g.points.end(), x,
                               [](Vec2 p, float v) { return p.x < v; });
    if (it == g.points.begin()) return it->y;
    const Vec2 a = *(it - 1), b = *it;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  // Where no piece covers x, a level 2.1 below the start's height stands in for the ground.
  return road.start.y - 2.1f;
}

json Ground(const DrawnGround& g, const RoadDef& scenery) {
  const auto& look = scenery.ground.front();
  json pieces = json::array();
  for (const auto& piece : g.pieces) {
    json points = json::array();
    float lastX = -1e9f;
    for (Vec2 p : piece) {
      // Rounding must not fold two samples onto one x.
      if (std::round(p.x * 100) / 100 <= lastX) continue;
      // The rounded x is remembered, since that is what the file holds: 1.001 and 1.004 both
      // become 1, so the second is dropped. The loader refuses points whose x does not grow.
      lastX = std::round(p.x * 100) / 100;
      points.push_back(P(p));
    }
    json entry = {{"surface", look.surface}, {"points", points}, {"depth", look.depth}};
    if (look.fill) entry["fill"] = Hex(*look.fill);
    if (look.top) entry["top"] = Hex(*look.top);
    pieces.push_back(entry);
  }
  return pieces;
}

struct Extent {
  float left, right, low, high;
};

Extent Measure(const DrawnGround& g) {
  // The left and right ends come from the first and last piece, so the pieces must run left to
  // right; low and high are gathered from every point.
  Extent e{g.pieces.front().front().x, g.pieces.back().back().x, 1e9f, -1e9f};
  for (const auto& piece : g.pieces)
    for (Vec2 p : piece) e.low = std::min(e.low, p.y), e.high = std::max(e.high, p.y);
  return e;
}

json DeadZones(const DrawnGround& g, const RoadDef& scenery, const SceneryLook& look) {
  const Extent e = Measure(g);
  const float depth = scenery.ground.front().depth;
  // Makes the left zone reach from the bottom of the fill to 40 above the highest point. With low
  // 0, high 10 and depth 8 it is 58 tall, from -8 to 50.
  const float tall = e.high - e.low + depth + 40;
  json zones = json::array();
  // Under the whole road, below the deepest fill; left of the tyre wall.
  zones.push_back(Box({(e.left + e.right) / 2, e.low - depth - 2}, {e.right - e.left + 20, 4}));
  zones.push_back(Box({e.left - 3, e.low - depth + tall / 2}, {5, tall}));
  // With the default drop of 3.5 and a height of 3, a gap's zone has its top 2 below the gap's
  // lower edge.
  for (const Gap& gap : g.gaps)
    zones.push_back(
        Box({(gap.left + gap.right) / 2, gap.lowY - look.gapZoneDrop}, {gap.right - gap.left, 3}));
  return zones;
}

json Background(const RoadDef& scenery, float right) {
  json layers = json::array();
  for (const auto& layer : scenery.background) {
    int repeat = layer.repeat;
    // A layer that lags behind the camera needs enough copies for this road's length, not the
    // scenery's. With the road ending at 100, the layer at -10 and 40 wide, 140 / 40 rounds up to
    // 4, and one more makes 5. The clamp below keeps to the loader's limit of 64 copies. Layers
    // with no sideways lag keep their own count.
    if (layer.lag.x > 0 && layer.picture.size.x > 0)
      repeat = int(std::ceil((right + 30 - layer.picture.at.x) / layer.picture.size.x)) + 1;
    layers.push_back({{"art", layer.picture.art},
                      {"at", P(layer.picture.at)},
                      {"size", P(layer.picture.size)},
                      {"order", layer.picture.order},
                      {"depth", layer.picture.depth},
                      {"lag", P(layer.lag)},
                      {"repeat", std::clamp(repeat, 1, 64)},
                      {"density", layer.density}});
  }
  return layers;
}

// The scenery's props in turn along the drawn road, each as high over the ground as it stood
// over its own road's.
json Props(const DrawnGround& g, const RoadDef& scenery, const SceneryLook& look) {
  json props = json::array();
  if (scenery.props.empty()) return props;
  size_t next = 0;
  for (float x = g.start.x + 6; x < g.finish.x - 4; x += look.propSpacing) {
    // The ground is sampled 1.5 to each side as well, and the prop stands on the lowest of the
    // three heights so that it does not hang over a slope. A spot missing any of them is skipped
    // without using up a prop, so the turn goes on at the next spot.
    const auto h = HeightAt(g, x - 1.5f), h2 = HeightAt(g, x + 1.5f), here = HeightAt(g, x);
    if (!h || !h2 || !here) continue;
    Road::Data::Picture p = scenery.props[next++ % scenery.props.size()];
    // A prop at y 3 over scenery ground at 1 has a lift of 2, so over drawn ground at 5 it is
    // placed at 7.
    const float lift = p.at.y - SceneryHeight(scenery, p.at.x);
    p.at = {x, std::min({*h, *h2, *here}) + lift};
    props.push_back(Picture(p));
  }
  return props;
}

json Culling(const DrawnGround& g) {
  const Extent e = Measure(g);
  json boxes = json::array();
  // Sections 40 wide stand edge to edge and reach 20 above and below the ground's heights. The
  // last may pass the right end: from -8 to 100 they start at -8, 32 and 72.
  for (float x = e.left; x < e.right; x += 40)
    boxes.push_back(Box({x + 20, (e.low + e.high) / 2}, {40, e.high - e.low + 40}));
  return boxes;
}

}  // namespace

json RoadJson(const DrawnGround& g, const RoadDef& scenery, const SceneryLook& look) {
  json objects = json::array();
  for (Vec2 c : g.coins) objects.push_back({{"kind", "coin"}, {"at", P(c)}});
  for (Vec2 f : g.fuel) objects.push_back({{"kind", "fuel"}, {"at", P(f)}});
  json respawn = json::array();
  for (Vec2 p : g.respawnPoints) respawn.push_back(P(p));
  return {{"music", scenery.music},
          {"sky", Hex(scenery.sky)},
          {"start", P(g.start)},
          {"finish", P(g.finish)},
          {"ground", Ground(g, scenery)},
          {"deadZones", DeadZones(g, scenery, look)},
          {"respawnPoints", respawn},
          {"background", Background(scenery, Measure(g).right)},
          {"props", Props(g, scenery, look)},
          {"culling", Culling(g)},
          {"objects", objects}};
}

}  // namespace Road::Draw
