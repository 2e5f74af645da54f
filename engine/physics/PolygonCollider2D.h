// PolygonCollider2D: one or more closed paths of local points (shifted by `offset`), each a
// simple polygon of either winding, concave ones included. A point is inside when it is inside
// any path. Physics splits every path into convex pieces; the split is cached until the paths
// change.
#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
 public:
  std::vector<std::vector<Vec2>> paths{
      {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

  // The first path; setting it leaves it the only one.
  const std::vector<Vec2>& points() const;
  void SetPoints(std::vector<Vec2> points) { paths = {std::move(points)}; }
  int pathCount() const { return static_cast<int>(paths.size()); }

  void GetShapePieces(std::vector<ShapePiece>& out) const override;

 protected:
  bool ShapeContains(const Affine& toWorld, const Affine& toLocal, Vec2 world) const override;
  void AppendShapeKey(std::vector<float>& key) const override;

 private:
  struct Cache {
    std::vector<std::vector<Vec2>> paths;
    std::vector<std::vector<Vec2>> pieces;
  };
  mutable Cache cache_;
};

}  // namespace eng
