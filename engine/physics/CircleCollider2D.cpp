/*
 * Supplies a circle's piece, point test and change key to Collider2D.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::GetShapePieces(std::vector<ShapePiece>& out) const {
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Circle;
  piece.center = offset;
  piece.radius = std::abs(radius);
  out.push_back(std::move(piece));
}

bool CircleCollider2D::ShapeContains(const Affine& toWorld, const Affine&, Vec2 world) const {
  // The same larger scale as MaxScale in Collider2D.cpp, so the test agrees with the fixture:
  // radius 0.5 under scale (2, 3) reaches 1.5.
  const float scale = std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d));
  const Vec2 centre = toWorld.Apply(offset).xy();
  return Vec2::Distance(centre, world) <= std::abs(radius) * scale;
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.push_back(radius);
}

}  // namespace eng
