/*
 * On waking, the object's edge collider is exchanged for a polygon collider built from its points.
 * Awake first clears existing polygons, then builds the strip through StripSections and Strip, and
 * removes the edges last because their points and material are still needed until then.
 */
#include "Scripts/Road/Ground/EdgeToPolygonConverter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ground/SplineGround.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Road::Ground {

std::vector<eng::Vec2> EdgeToPolygonConverter::Strip(const std::vector<eng::Vec2>& line,
                                                     float height) {
  // The points (0,1) and (2,1) with height 0.2 give (0,1), (2,1), (2,0.8), (0,0.8), an outline
  // that does not cross itself.
  std::vector<eng::Vec2> out(line);
  for (auto it = line.rbegin(); it != line.rend(); ++it) out.push_back({it->x, it->y - height});
  return out;
}

std::vector<std::vector<eng::Vec2>> EdgeToPolygonConverter::StripSections(
    const std::vector<eng::Vec2>& line, float height) {
  std::vector<std::vector<eng::Vec2>> out;
  // Advancing by one less than kSectionPoints makes neighbours share a point, leaving no hole
  // between them. A line of 5000 points gives sections of 4096 and 905, the second starting at
  // index 4095.
  for (std::size_t first = 0; first + 1 < line.size(); first += kSectionPoints - 1) {
    const std::size_t end = std::min(line.size(), first + kSectionPoints);
    out.push_back(Strip({line.begin() + first, line.begin() + end}, height));
  }
  return out;
}

void EdgeToPolygonConverter::Awake() {
  eng::Object& o = object();
  colliderToConvert = o.GetComponent<eng::EdgeCollider2D>();
  if (auto* ground = o.GetComponent<eng::SplineGround>()) ground->SetAutoGenerateCollider(false);
  for (auto* polygon : o.GetComponentsInChildren<eng::PolygonCollider2D>(true))
    world().DestroyImmediate(polygon);
  eng::EdgeCollider2D* edge = colliderToConvert.get();
  if (!edge) return;
  std::vector<eng::Vec2> line;
  // The edge's offset is added to the points because the new collider is not given one.
  for (eng::Vec2 p : edge->points) line.push_back(p + edge->offset);
  auto* strip = o.AddComponent<eng::PolygonCollider2D>();
  strip->SetPaths(StripSections(line, colliderHeight));
  strip->sharedMaterial = edge->sharedMaterial;
  for (auto* e : o.GetComponentsInChildren<eng::EdgeCollider2D>(true)) world().DestroyImmediate(e);
  colliderToConvert = nullptr;
  // The polygon simplifier of the authoring tools never acts in a running game, so the strip
  // keeps its full outline and nothing stands in for it here.
}

}  // namespace Road::Ground
