/*
 * A car is raised just enough for its solid colliders to clear the ground. PlaceClearOfGround
 * collects their bounds, LiftToClear compares each with the highest ground beneath it, and the
 * largest shortfall moves the whole car. Lines and boxes must both be in world space, which
 * GroundLines sees to for the ground.
 */
#include "Scripts/Road/Respawn/GroundClearance.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Road::Respawn {

std::optional<float> HighestGroundOver(const std::vector<GroundLine>& lines, float minX,
                                       float maxX) {
  std::optional<float> best;
  auto take = [&best](float y) { best = best ? std::max(*best, y) : y; };
  for (const GroundLine& line : lines)
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const eng::Vec2 a = line[i], b = line[i + 1];
      // This is the part of the segment over the span; lo above hi means they do not meet. For a
      // segment from (0,0) to (10,5) and a span of 4 to 6, the ends are 2 and 3 high, so 3 is
      // taken.
      const float lo = std::max(std::min(a.x, b.x), minX), hi = std::min(std::max(a.x, b.x), maxX);
      if (lo > hi) continue;
      // A straight segment is highest at one end of the stretch that lies over the span.
      auto at = [&](float x) {
        return b.x == a.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      };
      take(std::max(at(lo), at(hi)));
    }
  return best;
}

float LiftToClear(const std::vector<eng::Bounds2D>& boxes, const std::vector<GroundLine>& lines,
                  float clearance) {
  // Starting from 0 means a car is never lowered. A box bottom at 1.0 over ground at 1.5 with
  // clearance 0.1 needs a lift of 0.6; boxes with no ground beneath ask for nothing.
  float lift = 0;
  for (const eng::Bounds2D& box : boxes)
    if (auto ground = HighestGroundOver(lines, box.min.x, box.max.x))
      lift = std::max(lift, *ground + clearance - box.min.y);
  return lift;
}

std::vector<GroundLine> GroundLines(const std::vector<eng::Ref<eng::SplineGround>>& ground) {
  std::vector<GroundLine> lines;
  for (const auto& ref : ground) {
    const eng::SplineGround* piece = ref.get();
    if (!piece) continue;
    GroundLine& line = lines.emplace_back();
    for (eng::Vec2 p : piece->SurfacePoints())
      line.push_back(piece->transform().TransformPoint({p.x, p.y, 0}).xy());
  }
  return lines;
}

float PlaceClearOfGround(Car::CarObject& car, const std::vector<GroundLine>& lines) {
  std::vector<eng::Bounds2D> boxes;
  // The hands' triggers touch nothing; every other collider of the car can stick.
  for (const eng::Collider2D* collider : car.object().GetComponentsInChildren<eng::Collider2D>())
    if (!collider->isTrigger && collider->enabled()) boxes.push_back(collider->bounds());
  const float lift = LiftToClear(boxes, lines);
  if (lift > 0) car.transform().SetPosition(car.transform().position() + eng::Vec3{0, lift, 0});
  return lift;
}

}  // namespace Road::Respawn
