#include "engine/follow/CameraFollow2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

// Enabled follow cameras, most recently enabled last.
std::vector<CameraFollow2D*>& Enabled() {
  static std::vector<CameraFollow2D*> list;
  return list;
}

float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}

}  // namespace

CameraFollow2D* CameraFollow2D::Instance() {
  return Enabled().empty() ? nullptr : Enabled().back();
}

void CameraFollow2D::OnEnable() {
  Enabled().push_back(this);
}

void CameraFollow2D::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CameraFollow2D::LateUpdate() {
  Follow(world().deltaTime());
}

// Half the view in world units, from the camera on this object; none without a camera.
Vec2 CameraFollow2D::HalfView() const {
  const Camera* camera = object().GetComponent<Camera>();
  if (!camera) return {};
  const Screen& s = Screen::Current();
  const float halfHeight = camera->orthographicSize;
  const float aspect = s.height > 0 ? float(s.width) / float(s.height) : 1;
  return {halfHeight * aspect, halfHeight};
}

Vec2 CameraFollow2D::Bounded(Vec2 p) const {
  if (!bounds) return p;
  const Rect& b = *bounds;
  const Vec2 half = HalfView();
  auto axis = [](float v, float lo, float size, float halfView) {
    if (2 * halfView >= size) return lo + size / 2;
    return Clamp(v, lo + halfView, lo + size - halfView);
  };
  return {axis(p.x, b.x, b.width, half.x), axis(p.y, b.y, b.height, half.y)};
}

std::optional<Vec2> CameraFollow2D::desiredPosition() const {
  const Transform* t = target.get();
  if (!t) return {};
  return Bounded(t->position().xy() + offset);
}

void CameraFollow2D::Follow(float dt) {
  if (!followHorizontal && !followVertical) return;
  const auto goal = desiredPosition();
  if (!goal) return;
  Vec3 p = transform().position();
  // Exponential easing: the same path whatever the frame rate.
  const float k = smoothTime > 0 ? 1 - std::exp(-std::max(dt, 0.f) / smoothTime) : 1;
  if (followHorizontal) p.x += (goal->x - p.x) * k;
  if (followVertical) p.y += (goal->y - p.y) * k;
  // The switched-off axis stays put, but the view still keeps inside the bounds.
  const Vec2 held = Bounded(p.xy());
  transform().SetPosition({held.x, held.y, p.z});
}

void CameraFollow2D::MoveCameraInstantlyToPosition(Vec2 position) {
  const Vec2 p = Bounded(position);
  transform().SetPosition({p.x, p.y, transform().position().z});
}

}  // namespace eng
