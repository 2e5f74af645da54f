/*
 * Turns the points into one line piece shifted by offset, and separately appends the unshifted
 * points to a shape key as x, y pairs.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace eng {

void EdgeCollider2D::GetShapePieces(std::vector<ShapePiece>& out) const {
  if (points.size() < 2) return;
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Line;
  for (Vec2 p : points) piece.points.push_back(p + offset);
  out.push_back(std::move(piece));
}

void EdgeCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.reserve(key.size() + 2 * points.size());
  for (Vec2 p : points) {
    key.push_back(p.x);
    key.push_back(p.y);
  }
}

}  // namespace eng
