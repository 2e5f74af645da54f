/*
 * Each frame either follows the fingers or lets the camera coast and spring back. A gesture starts
 * blocked by _initTouch and is released when its first touch begins clear of the UI; Panning and
 * Pinching then run in that order. Panning leaves its speed in _panVelocity for PanningInertia to
 * spend after release. Position changes end in LimitCameraMovement, and so does the spring's
 * change of size, because the allowed area depends on the zoom.
 */
#include "Scripts/Garage/Camera/PanPinchCameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace CameraActions {
namespace {

constexpr float kSpringAbove = 0.6f;      // the size the spring eases toward, above _orthoMin
constexpr float kSpringShare = 0.06f;     // of the remaining distance, per frame
constexpr float kStopSpeed = 0.02f;       // pixels per frame
constexpr float kCoastScale = 1 / 500.f;  // world units per pixel per unit of size
constexpr float kPinchPanShare = 1 / 40.f;

// lo below lo; otherwise hi above hi: a view wider than the rectangle goes to hi.
float ClampLoFirst(float v, float lo, float hi) {
  // Testing lo first matters when lo exceeds hi, where both tests could hold.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

float Clamp01(float v) {
  return std::min(1.f, std::max(0.f, v));
}

bool IsMoved(const eng::Touch& t) {
  return t.phase == eng::TouchPhase::Moved;
}

}  // namespace

void PanPinchCameraMovement::Update() {
  // Both fingers lifted in one frame must not leave the next pinch starting from this
  // pinch's centre and size.
  if (eng::Input::touchCount() < 2) _lastFramePinch = false;
  // Runs before the branches below, so a touch that is accepted can pan in the frame it begins.
  CheckIfUiHasBeenTouched();
  if (eng::Input::touchCount() == 0) {
    _initTouch = true;
    PanningInertia();
    MinOrthoAchievedAnimation();
  } else if (!_initTouch) {
    Panning();
    Pinching();
  } else {
    PanningInertia();
    MinOrthoAchievedAnimation();
  }
}

void PanPinchCameraMovement::CheckIfUiHasBeenTouched() {
  const int count = eng::Input::touchCount();
  // Judged just in the frame the first touch begins; one finger over the UI is enough to keep the
  // gesture blocked.
  if (count == 0 || eng::Input::GetTouch(0).phase != eng::TouchPhase::Began) return;
  if (const eng::EventSystem* events = eng::EventSystem::current())
    for (int id = 0; id < count; ++id)
      if (events->IsPointerOverGameObject(id)) return;
  _initTouch = false;
}

void PanPinchCameraMovement::Panning() {
  const eng::Touch t = eng::Input::GetTouch(0);
  if (t.phase == eng::TouchPhase::Moved) {
    _panVelocity = t.deltaPosition;
    PanningFunction(t.deltaPosition);
  } else if (t.phase == eng::TouchPhase::Stationary) {
    // A finger held still before lifting leaves no speed, so the camera does not coast.
    _panVelocity = {0, 0};
  }
}

void PanPinchCameraMovement::PanningFunction(eng::Vec2 delta) {
  if (!_cameraToMove) return;
  const eng::Screen& screen = eng::Screen::Current();
  const float w = float(screen.width), h = float(screen.height);
  // The difference of two projected points turns pixels into world units at the current zoom: at
  // size 5 on a screen 1000 pixels high, 100 pixels are 1 unit.
  const eng::Vec3 a = _cameraToMove->ScreenToWorldPoint({w / 2, h / 2, 1});
  const eng::Vec3 b = _cameraToMove->ScreenToWorldPoint({w / 2 + delta.x, h / 2 + delta.y, 1});
  transform().SetPosition(transform().position() - (b - a));
  LimitCameraMovement();
}

void PanPinchCameraMovement::Pinching() {
  if (eng::Input::touchCount() < 2 || !_cameraToMove) {
    _lastFramePinch = false;
    return;
  }
  // Panning has just run and may have stored the first finger's speed; clearing it keeps the
  // camera from coasting out of a pinch.
  _panVelocity = {0, 0};
  const eng::Touch t0 = eng::Input::GetTouch(0), t1 = eng::Input::GetTouch(1);
  const eng::Vec2 p0 = t0.position, p1 = t1.position;
  const eng::Vec2 d0 = t0.deltaPosition, d1 = t1.deltaPosition;
  eng::Camera& cam = *_cameraToMove;
  // The first frame of a pinch fixes its anchors: the world point between the fingers, and the
  // camera's position and size.
  if (!_lastFramePinch) {
    const eng::Vec2 mid = (p0 + p1) * 0.5f;
    zoomTarget = cam.ScreenToWorldPoint({mid.x, mid.y, 0}).xy();
    initPos = cam.transform().position();
    initDist = eng::Vec2::Distance(p0, p1);
    initOrtho = cam.orthographicSize;
  }
  if (IsMoved(t0) || IsMoved(t1)) {
    PanningFunction((d0 + d1) * kPinchPanShare);
    // Last frame's distance comes from the touch deltas. Going from 200 to 240 pixels apart takes
    // size 6 to 6 * 200 / 240 = 5.
    const float prev = eng::Vec2::Distance(p0 - d0, p1 - d1);
    const float cur = eng::Vec2::Distance(p0, p1);
    // Spreading the fingers (cur > prev) zooms in.
    if (cur > 0)
      cam.orthographicSize = ClampLoFirst(cam.orthographicSize * prev / cur, _orthoMin, _orthoMax);
    // Moves the camera toward zoomTarget by the share of the possible zoom-in used so far: from 6
    // to 5 with a minimum of 2 is 1/4 of the way. Zooming out past the starting size clamps the
    // share to 0. A pinch begun at _orthoMin would divide by zero.
    if (initOrtho != _orthoMin) {
      const float t = Clamp01((initOrtho - cam.orthographicSize) / (initOrtho - _orthoMin));
      const eng::Vec3 target{zoomTarget.x, zoomTarget.y, cam.transform().position().z};
      cam.transform().SetPosition(initPos + (target - initPos) * t);
      LimitCameraMovement();
    }
  }
  _lastFramePinch = true;
  // dm is how far the midpoint moved in pixels. Both anchors shift against it on screen, so the
  // next frame's interpolation also follows the fingers' common movement.
  const eng::Vec2 dm = (p0 + p1) * 0.5f - ((p0 - d0) + (p1 - d1)) * 0.5f;
  eng::Vec3 s = cam.WorldToScreenPoint({zoomTarget.x, zoomTarget.y, 0});
  s.x -= dm.x;
  s.y -= dm.y;
  zoomTarget = cam.ScreenToWorldPoint(s).xy();
  eng::Vec3 q = cam.WorldToScreenPoint(initPos);
  q.x -= dm.x;
  q.y -= dm.y;
  initPos = cam.ScreenToWorldPoint(q);
}

void PanPinchCameraMovement::PanningInertia() {
  if (_panVelocity.Length() < kStopSpeed) _panVelocity = {0, 0};
  if (_panVelocity.x * _panVelocity.x + _panVelocity.y * _panVelocity.y < 1e-10f) return;
  // With a step of 0.1, 10 pixels per frame become 9, which at size 5 moves the camera 9 * 5 / 500
  // = 0.09 units. Scaling by size keeps the coast alike on screen at each zoom.
  _panVelocity = _panVelocity + (eng::Vec2{0, 0} - _panVelocity) * Clamp01(_interpolationStep);
  const float size = _cameraToMove ? _cameraToMove->orthographicSize : 0.f;
  const eng::Vec3 p = transform().localPosition();
  transform().SetLocalPosition(
      {p.x - _panVelocity.x * size * kCoastScale, p.y - _panVelocity.y * size * kCoastScale, p.z});
  LimitCameraMovement();
}

void PanPinchCameraMovement::MinOrthoAchievedAnimation() {
  if (!_cameraToMove) return;
  eng::Camera& cam = *_cameraToMove;
  const float target = _orthoMin + kSpringAbove;
  if (cam.orthographicSize >= target) return;
  // With _orthoMin 2 the target is 2.6, and size 2 becomes 2.036. Rounding stops the approach near
  // 2.592, where a step is under half a thousandth.
  const float eased = cam.orthographicSize + (target - cam.orthographicSize) * kSpringShare;
  // To the 0.001 grid, halves to the even thousandth (the default rounding mode).
  cam.orthographicSize = std::nearbyint(eased * 1000.f) / 1000.f;
  LimitCameraMovement();
}

void PanPinchCameraMovement::LimitCameraMovement() {
  if (!_cameraToMove) return;
  const eng::Camera& cam = *_cameraToMove;
  const eng::Screen& screen = eng::Screen::Current();
  const float aspect = float(screen.width) / float(std::max(1, screen.height));
  const float s = cam.orthographicSize;
  const eng::Vec3 p = cam.transform().position();
  // The limits are for the view's edges, so the centre's range shrinks by half the view. At size 4
  // and aspect 1.5, limits of -10 and 10 leave x -4 to 4 and y -6 to 6.
  transform().SetPosition({ClampLoFirst(p.x, _limitXMin + s * aspect, _limitXMax - s * aspect),
                           ClampLoFirst(p.y, _limitYMin + s, _limitYMax - s), -10});
}

}  // namespace CameraActions
