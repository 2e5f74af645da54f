#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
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

// The ring still to cut, as links between the outline's corners.
struct Ring {
  std::vector<int> prev, next;
  std::vector<bool> alive;
  int size = 0;
};

// The outline's corners bucketed by a uniform grid over its box, so that an ear test looks
// only at the corners near its triangle: a road's ground has thousands of corners.
class CornerGrid {
 public:
  explicit CornerGrid(const std::vector<Vec2>& pts) {
    Vec2 lo = pts.front(), hi = pts.front();
    for (Vec2 p : pts) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float w = hi.x - lo.x, h = hi.y - lo.y, n = static_cast<float>(pts.size());
    // About one corner per cell; a flat box still gets cells along its length.
    const float cell = std::max({std::sqrt(w * h / n), std::max(w, h) / n, 1e-6f});
    origin_ = lo;
    inverse_ = 1 / cell;
    cols_ = std::clamp(static_cast<int>(w * inverse_) + 1, 1, 4096);
    rows_ = std::clamp(static_cast<int>(h * inverse_) + 1, 1, 4096);
    start_.assign(static_cast<size_t>(cols_) * rows_ + 1, 0);
    for (Vec2 p : pts) ++start_[Cell(p) + 1];
    for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    items_.resize(pts.size());
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < pts.size(); ++i) items_[fill[Cell(pts[i])]++] = static_cast<int>(i);
  }

  // Calls `hit` with each corner in the cells the box [lo, hi] touches, until one answers true.
  template <class Hit>
  bool Any(Vec2 lo, Vec2 hi, Hit&& hit) const {
    for (int row = Row(lo.y); row <= Row(hi.y); ++row)
      for (int col = Col(lo.x); col <= Col(hi.x); ++col) {
        const size_t cell = static_cast<size_t>(row) * cols_ + col;
        for (int k = start_[cell]; k < start_[cell + 1]; ++k)
          if (hit(items_[k])) return true;
      }
    return false;
  }

 private:
  int Col(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - origin_.x) * inverse_)), 0, cols_ - 1);
  }
  int Row(float y) const {
    return std::clamp(static_cast<int>(std::floor((y - origin_.y) * inverse_)), 0, rows_ - 1);
  }
  size_t Cell(Vec2 p) const { return static_cast<size_t>(Row(p.y)) * cols_ + Col(p.x); }

  Vec2 origin_;
  float inverse_ = 1;
  int cols_ = 1, rows_ = 1;
  std::vector<int> start_, items_;
};

bool IsEar(const std::vector<Vec2>& pts, const CornerGrid& grid, const Ring& ring, int v) {
  const int ia = ring.prev[v], ic = ring.next[v];
  const Vec2 a = pts[ia], b = pts[v], c = pts[ic];
  if (Cross(a, b, c) <= kCollinear) return false;
  const Vec2 lo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
  const Vec2 hi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
  return !grid.Any(lo, hi, [&](int j) {
    if (!ring.alive[j] || j == ia || j == v || j == ic) return false;
    const Vec2 p = pts[j];
    return !(p == a || p == b || p == c) && InTriangle(p, a, b, c);
  });
}

// Each cut takes the ear with the shortest new edge: taking the first ear found fans long
// slivers out of one corner of a long thin strip (a road's ground), and every sliver's box
// then overlaps whatever drives along it. Shortest cuts zip a strip up across its width.
class EarQueue {
 public:
  explicit EarQueue(size_t corners) : stamp_(corners, 0) {}
  void Offer(const std::vector<Vec2>& pts, const Ring& ring, int v, bool ear) {
    ++stamp_[v];
    if (!ear) return;
    const Vec2 d = pts[ring.next[v]] - pts[ring.prev[v]];
    heap_.push({d.x * d.x + d.y * d.y, v, stamp_[v]});
  }
  // The best ear still standing, or -1.
  int Take(const Ring& ring) {
    while (!heap_.empty()) {
      const Entry e = heap_.top();
      heap_.pop();
      if (ring.alive[e.corner] && e.stamp == stamp_[e.corner]) return e.corner;
    }
    return -1;
  }

 private:
  struct Entry {
    float cut;
    int corner;
    unsigned stamp;
    bool operator<(const Entry& o) const { return cut > o.cut; }  // the shortest on top
  };
  std::priority_queue<Entry> heap_;
  std::vector<unsigned> stamp_;
};

std::vector<Piece> Triangulate(const std::vector<Vec2>& pts) {
  const int n = static_cast<int>(pts.size());
  const CornerGrid grid(pts);
  Ring ring{std::vector<int>(n), std::vector<int>(n), std::vector<bool>(n, true), n};
  for (int i = 0; i < n; ++i) ring.prev[i] = (i + n - 1) % n, ring.next[i] = (i + 1) % n;
  EarQueue ears(pts.size());
  for (int i = 0; i < n; ++i) ears.Offer(pts, ring, i, IsEar(pts, grid, ring, i));
  std::vector<Piece> tris;
  int start = 0;
  while (ring.size > 3) {
    const int ear = ears.Take(ring);
    // A self-touching or collinear ring has no clean ear: dropping a corner keeps going.
    const int drop = ear < 0 ? start : ear;
    const int a = ring.prev[drop], c = ring.next[drop];
    if (ear >= 0) tris.push_back({a, drop, c});
    ring.next[a] = c;
    ring.prev[c] = a;
    ring.alive[drop] = false;
    --ring.size;
    start = a;
    ears.Offer(pts, ring, a, IsEar(pts, grid, ring, a));
    ears.Offer(pts, ring, c, IsEar(pts, grid, ring, c));
  }
  const int a = ring.prev[start], c = ring.next[start];
  if (ring.size == 3 && Cross(pts[a], pts[start], pts[c]) > kCollinear)
    tris.push_back({a, start, c});
  return tris;
}

bool IsConvex(const std::vector<Vec2>& pts, const Piece& piece) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(pts[piece[i]], pts[piece[(i + 1) % n]], pts[piece[(i + 2) % n]]) < -kCollinear)
      return false;
  return true;
}

// Every turn to the left and one turn round in all: a star wound twice turns left too.
bool IsConvexRing(const std::vector<Vec2>& pts) {
  Piece all(pts.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  if (!IsConvex(pts, all)) return false;
  double turned = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
    const Vec2 u = b - a, v = c - b;
    turned +=
        std::atan2(double(u.x) * v.y - double(u.y) * v.x, double(u.x) * v.x + double(u.y) * v.y);
  }
  return std::abs(turned - 2 * M_PI) < 1e-3;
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
  // Most paths a game gives (boxes, a ground strip's quads) are convex already.
  if (pts.size() <= static_cast<size_t>(std::max(3, maxVertices)) && IsConvexRing(pts))
    return {pts};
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
