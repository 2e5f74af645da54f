// CircleCollider2D: a circle of `radius` (local units) centred on `offset`. Under a
// non-uniform scale it stays a circle, with the larger scale.
#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
 public:
  float radius = 0.5f;

  void GetShapePieces(std::vector<ShapePiece>& out) const override;

 protected:
  bool ShapeContains(const Affine& toWorld, const Affine& toLocal, Vec2 world) const override;
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace eng
