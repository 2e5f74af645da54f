#include "engine/ground/SplineGround.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/RenderSystem.h"

namespace eng {

GroundColors GroundColors::Of(GroundSurface surface) {
  switch (surface) {
    case GroundSurface::Sand:
      return {Color::Hex(0xc98d4e), Color::Hex(0xf2cf7e), Color::Hex(0xfbe6a8)};
    case GroundSurface::Snow:
      return {Color::Hex(0x7f8fa6), Color::Hex(0xf4f8fc), Color::Hex(0xffffff)};
    case GroundSurface::Grass:
    default:
      return {Color::Hex(0x8a5a32), Color::Hex(0x5fb53c), Color::Hex(0x8ede5a)};
  }
}

struct SplineGround::Tile {
  SDL_Texture* texture = nullptr;
  Rect local;  // the tile's stretch of the piece, local units
};

SplineGround::Art::Art() = default;
SplineGround::Art::~Art() = default;

SplineGround::SplineGround(const SplineGround& other)
    : ComponentT(other),
      surface(other.surface),
      fillColor(other.fillColor),
      stripColor(other.stripColor),
      stripThickness(other.stripThickness),
      bottom(other.bottom),
      sampleSpacing(other.sampleSpacing),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      controlPoints_(other.controlPoints_),
      surfacePoints_(other.surfacePoints_),
      autoCollider_(other.autoCollider_),
      collider_(other.collider_) {}

SplineGround::~SplineGround() {
  ReleaseArt();
}

void SplineGround::Awake() {
  if (autoCollider_ && surfacePoints_.size() >= 2) RebuildCollider();
}

void SplineGround::OnDestroy() {
  ReleaseArt();
}

Vec2 SplineGround::Evaluate(const std::vector<Vec2>& points, int segment, float t) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return {};
  auto at = [&](int i) { return points[std::clamp(i, 0, n - 1)]; };
  const Vec2 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
  const float t2 = t * t, t3 = t2 * t;
  // Uniform Catmull-Rom: passes through p1 at t = 0 and p2 at t = 1.
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
         0.5f;
}

void SplineGround::SetControlPoints(std::vector<Vec2> points) {
  controlPoints_ = std::move(points);
  Resample();
  ReleaseArt();
  if (autoCollider_) RebuildCollider();
}

void SplineGround::Resample() {
  surfacePoints_.clear();
  const int n = static_cast<int>(controlPoints_.size());
  if (n < 2) {
    surfacePoints_ = controlPoints_;
    return;
  }
  const float spacing = std::max(sampleSpacing, 0.01f);
  for (int i = 0; i + 1 < n; ++i) {
    const float chord = Vec2::Distance(controlPoints_[i], controlPoints_[i + 1]);
    // Chord length undercounts a curved segment a little; the spacing is a target, not a bound.
    const int steps = std::clamp(static_cast<int>(std::ceil(chord / spacing)), 1, 4096);
    surfacePoints_.push_back(controlPoints_[i]);
    for (int s = 1; s < steps; ++s)
      surfacePoints_.push_back(Evaluate(controlPoints_, i, float(s) / float(steps)));
  }
  surfacePoints_.push_back(controlPoints_.back());
}

std::optional<float> SplineGround::SurfaceHeightAt(float x) const {
  std::optional<float> best;
  for (size_t i = 0; i + 1 < surfacePoints_.size(); ++i) {
    const Vec2 a = surfacePoints_[i], b = surfacePoints_[i + 1];
    const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    if (x < lo || x > hi) continue;
    const float y =
        hi - lo < 1e-6f ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    if (!best || y > *best) best = y;
  }
  return best;
}

void SplineGround::SetAutoGenerateCollider(bool on) {
  if (autoCollider_ == on) return;
  autoCollider_ = on;
  if (on) RebuildCollider();
}

EdgeCollider2D* SplineGround::generatedCollider() const {
  return autoCollider_ ? collider_.get() : nullptr;
}

void SplineGround::RebuildCollider() {
  if (surfacePoints_.size() < 2) return;
  EdgeCollider2D* edge = collider_.get();
  if (!edge || &edge->object() != &object()) {
    edge = object().AddComponent<EdgeCollider2D>();
    collider_ = edge;
  }
  edge->points = surfacePoints_;
}

void SplineGround::ReleaseArt() {
  if (!art_) return;
  if (RenderSystem::Alive(art_->renderSerial))
    for (Tile& tile : art_->tiles)
      if (tile.texture) SDL_DestroyTexture(tile.texture);
  art_.reset();
}

void SplineGround::Rasterize(float, SDL_Renderer*, uint64_t) {}

void SplineGround::SubmitDrawItems(DrawList&) {}

}  // namespace eng
