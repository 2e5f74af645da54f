/*
 * Keeps an outline as closed paths and hands physics convex pieces of it. Setting paths bumps a
 * counter, which tells GetShapePieces when its cached split is stale and stands in for the points
 * in the shape key; the containment test reads the raw paths.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexDecomposition.h"

namespace eng {

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
  paths_ = std::move(paths);
  ++changes_;
}

const std::vector<Vec2>& PolygonCollider2D::points() const {
  static const std::vector<Vec2> none;
  return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::GetShapePieces(std::vector<ShapePiece>& out) const {
  if (!cache_.made || cache_.changes != changes_) {
    cache_.made = true;
    cache_.changes = changes_;
    cache_.pieces.clear();
    for (const auto& path : paths_)
      for (auto& piece : DecomposeConvex(path)) cache_.pieces.push_back(std::move(piece));
  }
  // The cache holds pieces without the offset, so a changed offset needs no new split.
  for (const auto& convex : cache_.pieces) {
    ShapePiece piece;
    for (Vec2 p : convex) piece.points.push_back(p + offset);
    out.push_back(std::move(piece));
  }
}

bool PolygonCollider2D::ShapeContains(const Affine&, const Affine& toLocal, Vec2 world) const {
  const Vec2 p = toLocal.Apply(world).xy() - offset;
  for (const auto& path : paths_)
    if (PolygonContains(path, p)) return true;
  return false;
}

// Count 65537 goes in as 1 and 1; one float is exact only up to 2^24.
void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
  // Two halves, each exact in a float.
  key.push_back(static_cast<float>(changes_ & 0xffff));
  key.push_back(static_cast<float>(changes_ >> 16));
}

}  // namespace eng
