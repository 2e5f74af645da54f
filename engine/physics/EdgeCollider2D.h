// EdgeCollider2D: an open line through local points (shifted by `offset`), solid from both
// sides and without an inside, so point tests never hit it. Fewer than two points is no shape.
#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

class EdgeCollider2D : public ComponentT<EdgeCollider2D, Collider2D> {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

  int pointCount() const { return static_cast<int>(points.size()); }
  void GetShapePieces(std::vector<ShapePiece>& out) const override;

 protected:
  bool ShapeContains(const Affine&, const Affine&, Vec2) const override { return false; }
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace eng
