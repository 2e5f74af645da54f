/*
 * Supplies a rectangle's corners, point test and change key to Collider2D, which does the placing
 * and the fixture work.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

void BoxCollider2D::GetShapePieces(std::vector<ShapePiece>& out) const {
  // A size of (-2, 1) gives half extents (1, 0.5), keeping the corners counter-clockwise.
  const Vec2 h{std::abs(size.x) / 2, std::abs(size.y) / 2};
  ShapePiece piece;
  piece.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                  offset + Vec2{-h.x, h.y}};
  out.push_back(std::move(piece));
}

bool BoxCollider2D::ShapeContains(const Affine&, const Affine& toLocal, Vec2 world) const {
  const Vec2 p = toLocal.Apply(world).xy() - offset;
  return std::abs(p.x) <= std::abs(size.x) / 2 && std::abs(p.y) <= std::abs(size.y) / 2;
}

// offset is left out because FullKey adds it.
void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {size.x, size.y});
}

}  // namespace eng
