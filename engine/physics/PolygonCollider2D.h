// PolygonCollider2D: one or more closed paths of local points (shifted by `offset`), each a
// simple polygon of either winding, concave ones included. A point is inside when it is inside
// any path. Physics splits every path into convex pieces; the split is cached until the paths
// change.
#pragma once

#include <cstdint>

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
 public:
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
  void SetPaths(std::vector<std::vector<Vec2>> paths);
  // The first path; setting it leaves it the only one.
  const std::vector<Vec2>& points() const;
  void SetPoints(std::vector<Vec2> points) { SetPaths({std::move(points)}); }
  int pathCount() const { return static_cast<int>(paths_.size()); }

  void GetShapePieces(std::vector<ShapePiece>& out) const override;

 protected:
  bool ShapeContains(const Affine& toWorld, const Affine& toLocal, Vec2 world) const override;
  void AppendShapeKey(std::vector<float>& key) const override;

 private:
  // Paths change only through their setters, which count the changes: physics compares the
  // count at every step instead of the points (a road's ground has thousands).
  std::vector<std::vector<Vec2>> paths_{
      {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
  uint32_t changes_ = 0;
  struct Cache {
    uint32_t changes = 0;
    bool made = false;
    std::vector<std::vector<Vec2>> pieces;
  };
  mutable Cache cache_;
};

}  // namespace eng
