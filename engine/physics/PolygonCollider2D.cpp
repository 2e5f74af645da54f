#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexDecomposition.h"

namespace eng {

const std::vector<Vec2>& PolygonCollider2D::points() const {
  static const std::vector<Vec2> none;
  return paths.empty() ? none : paths.front();
}

void PolygonCollider2D::GetShapePieces(std::vector<ShapePiece>& out) const {
  if (cache_.paths != paths) {
    cache_.paths = paths;
    cache_.pieces.clear();
    for (const auto& path : paths)
      for (auto& piece : DecomposeConvex(path)) cache_.pieces.push_back(std::move(piece));
  }
  for (const auto& convex : cache_.pieces) {
    ShapePiece piece;
    for (Vec2 p : convex) piece.points.push_back(p + offset);
    out.push_back(std::move(piece));
  }
}

bool PolygonCollider2D::ShapeContains(const Affine&, const Affine& toLocal, Vec2 world) const {
  const Vec2 p = toLocal.Apply(world).xy() - offset;
  for (const auto& path : paths)
    if (PolygonContains(path, p)) return true;
  return false;
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
  for (const auto& path : paths) {
    key.push_back(static_cast<float>(path.size()));
    for (Vec2 p : path) key.insert(key.end(), {p.x, p.y});
  }
}

}  // namespace eng
