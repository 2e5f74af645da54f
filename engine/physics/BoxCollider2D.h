// BoxCollider2D: a rectangle of `size` (local units) centred on `offset`.
#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1, 1};

  void GetShapePieces(std::vector<ShapePiece>& out) const override;

 protected:
  bool ShapeContains(const Affine& toWorld, const Affine& toLocal, Vec2 world) const override;
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace eng
