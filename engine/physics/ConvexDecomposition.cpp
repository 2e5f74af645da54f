#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <map>
#include <utility>

namespace eng {
namespace {

// Points closer than this are one point: Box2D welds them anyway and slivers between them
// would fail its hull.
constexpr float kWeld = 1e-4f;
constexpr float kCollinear = 1e-7f;

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<Vec2> Cleaned(const std::vector<Vec2>& in) {
  std::vector<Vec2> out;
  for (Vec2 p : in)
    if (out.empty() || Vec2::Distance(out.back(), p) > kWeld) out.push_back(p);
  while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= kWeld) out.pop_back();
  if (SignedArea(out) < 0) std::reverse(out.begin(), out.end());
  return out;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

using Piece = std::vector<int>;

bool IsEar(const std::vector<Vec2>& pts, const std::vector<int>& ring, size_t i) {
  const size_t n = ring.size();
  const Vec2 a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
  if (Cross(a, b, c) <= kCollinear) return false;
  for (size_t j = 0; j < n; ++j) {
    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
    const Vec2 p = pts[ring[j]];
    if (p == a || p == b || p == c) continue;
    if (InTriangle(p, a, b, c)) return false;
  }
  return true;
}

std::vector<Piece> Triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> ring(pts.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<Piece> tris;
  while (ring.size() > 3) {
    size_t ear = ring.size();
    for (size_t i = 0; i < ring.size() && ear == ring.size(); ++i)
      if (IsEar(pts, ring, i)) ear = i;
    // A self-touching or collinear ring has no clean ear: dropping a vertex keeps going.
    const size_t n = ring.size();
    const size_t drop = ear == n ? 0 : ear;
    const int a = ring[(drop + n - 1) % n], b = ring[drop], c = ring[(drop + 1) % n];
    if (ear != n) tris.push_back({a, b, c});
    ring.erase(ring.begin() + static_cast<long>(drop));
  }
  if (ring.size() == 3 && Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > kCollinear)
    tris.push_back(ring);
  return tris;
}

bool IsConvex(const std::vector<Vec2>& pts, const Piece& piece) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(pts[piece[i]], pts[piece[(i + 1) % n]], pts[piece[(i + 2) % n]]) < -kCollinear)
      return false;
  return true;
}

// Joins two pieces along their shared edge: u->v in a, v->u in b.
Piece Joined(const Piece& a, const Piece& b, int u) {
  Piece out;
  const size_t ia = std::find(a.begin(), a.end(), u) - a.begin();
  for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(ia + 1 + k) % a.size()]);
  const size_t ib = std::find(b.begin(), b.end(), u) - b.begin();
  for (size_t k = 1; k + 1 < b.size(); ++k) out.push_back(b[(ib + k) % b.size()]);
  return out;
}

std::vector<Piece> Merged(const std::vector<Vec2>& pts, std::vector<Piece> pieces,
                          size_t maxVertices) {
  std::map<std::pair<int, int>, size_t> owner;
  auto index = [&](size_t id) {
    const Piece& p = pieces[id];
    for (size_t k = 0; k < p.size(); ++k) owner[{p[k], p[(k + 1) % p.size()]}] = id;
  };
  for (size_t id = 0; id < pieces.size(); ++id) index(id);
  std::vector<bool> dead(pieces.size(), false);
  for (size_t id = 0; id < pieces.size(); ++id) {
    bool grew = true;
    while (grew && !dead[id]) {
      grew = false;
      const Piece p = pieces[id];
      for (size_t k = 0; k < p.size() && !grew; ++k) {
        const int u = p[k], v = p[(k + 1) % p.size()];
        auto it = owner.find({v, u});
        if (it == owner.end() || it->second == id || dead[it->second]) continue;
        const size_t other = it->second;
        if (p.size() + pieces[other].size() - 2 > maxVertices) continue;
        Piece joined = Joined(p, pieces[other], u);
        if (!IsConvex(pts, joined)) continue;
        dead[other] = true;
        pieces[id] = std::move(joined);
        index(id);
        grew = true;
      }
    }
  }
  std::vector<Piece> out;
  for (size_t id = 0; id < pieces.size(); ++id)
    if (!dead[id]) out.push_back(std::move(pieces[id]));
  return out;
}

}  // namespace

float SignedArea(const std::vector<Vec2>& polygon) {
  float twice = 0;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

bool PolygonContains(const std::vector<Vec2>& polygon, Vec2 point) {
  bool inside = false;
  for (size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    if ((a.y > point.y) != (b.y > point.y) &&
        point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& polygon, int maxVertices) {
  const std::vector<Vec2> pts = Cleaned(polygon);
  if (pts.size() < 3 || SignedArea(pts) <= kCollinear) return {};
  const auto pieces = Merged(pts, Triangulate(pts), static_cast<size_t>(std::max(3, maxVertices)));
  std::vector<std::vector<Vec2>> out;
  for (const Piece& piece : pieces) {
    std::vector<Vec2> poly;
    for (int i : piece) poly.push_back(pts[i]);
    out.push_back(std::move(poly));
  }
  return out;
}

}  // namespace eng
