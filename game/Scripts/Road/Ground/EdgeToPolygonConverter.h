// EdgeToPolygonConverter: on a ground piece with an edge collider along its ground line, it
// replaces that thin line by a solid strip colliderHeight thick under it (the line there and
// back again, lowered), so that fast wheels cannot slip through, and stops the spline ground
// from rebuilding a collider of its own. The strip is laid in sections of at most
// kSectionPoints surface points, each split into convex pieces on its own, so a road of any
// length costs in proportion to its points. A section holds more points than any shipped
// road's ground, whose pieces stay as they were: driving is sensitive to every seam (a quad
// per two points let wheels catch on the upright seam at each one).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/EdgeCollider2D.h"

namespace Road::Ground {

class EdgeToPolygonConverter : public eng::ComponentT<EdgeToPolygonConverter> {
 public:
  float colliderHeight = 0.2f;
  eng::Ref<eng::EdgeCollider2D> colliderToConvert;

  // The closed outline: the line's n points, then the same points backwards lowered by
  // `height`; 2n points.
  static std::vector<eng::Vec2> Strip(const std::vector<eng::Vec2>& line, float height);
  static constexpr std::size_t kSectionPoints = 4096;
  // The same strip as closed sections of at most kSectionPoints line points each, neighbours
  // sharing their end point.
  static std::vector<std::vector<eng::Vec2>> StripSections(const std::vector<eng::Vec2>& line,
                                                           float height);

  void VisitRefs(eng::RefVisitor& visit) override { visit(colliderToConvert); }

 protected:
  void Awake() override;
};

}  // namespace Road::Ground
