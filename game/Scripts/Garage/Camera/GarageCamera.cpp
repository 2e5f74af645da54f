/*
 * Update hands touches to the handler of their phase: the start records a world point, moves shift
 * the camera against it, and the end re-enables panning. canDrag is static, so other code can stop
 * the pan without holding this object. The zoom buttons put a target size in currentValue and
 * AnimateCamera tweens to it, while animated turns further presses away.
 */
#include "Scripts/Garage/Camera/GarageCamera.h"

#include "Utils/Managers/SoundManager.h"
#include "Utils/ScreenUtil.h"
#include "engine/input/TouchPhases.h"
#include "engine/render/CameraTweens.h"
#include "engine/ui/EventSystem.h"

namespace Garage {

void GarageCamera::Start() {
  canDrag = true;
  animated = false;
  const bool tablet = ScreenUtil::IsTablet();
  if (camera) camera->orthographicSize = tablet ? starCameraview_tablet : starCameraview_mobile;
  minValue = tablet ? minView_tablet : minView_mobile;
  maxValue = tablet ? maxView_tablet : maxView_mobile;
}

void GarageCamera::Update() {
  eng::HandTouchesByPhase(*this);
}

bool GarageCamera::IsPointerOverUI(const eng::Touch& touch) {
  const eng::EventSystem* events = eng::EventSystem::current();
  return events && events->IsPointerOverGameObject(touch.fingerId);
}

void GarageCamera::TouchBegan(const eng::Touch& touch) {
  if (!canDrag || !camera) return;
  if (IsPointerOverUI(touch)) {
    canDrag = false;  // this touch never pans, even once it slides off the control
    return;
  }
  dragOrigin = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
}

void GarageCamera::TouchMoved(const eng::Touch& touch) {
  if (!canDrag || !camera) return;
  // Measured from the camera's present position, hence p in the sums below. With dragOrigin.x 0.2,
  // w.x 0.5 and p.x 0 the camera goes to -0.3, which brings 0.2 back under the finger.
  const eng::Vec3 w = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
  eng::Transform& t = camera->transform();
  const eng::Vec3 p = t.position();
  // No clamping to the edge: an axis that would leave its interval keeps still this frame.
  const float x = dragOrigin.x - w.x + p.x;
  const float y = dragOrigin.y - w.y + p.y;
  const float newX = minPosX < x && x < maxPosX ? x : p.x;
  const float newY = minPosY < y && y < maxPosY ? y : p.y;
  t.SetPosition({newX, newY, p.z});
}

void GarageCamera::TouchEnded(const eng::Touch&) {
  canDrag = true;
}

void GarageCamera::OnZoomMinus() {
  if (animated || !camera) return;
  SoundManager::Click();
  const float s = camera->orthographicSize;
  currentValue = s;
  // A step that would pass the limit is dropped, not shortened: with a maximum of 7 and a step of
  // 0.5, 6.5 goes to 7 and 7 stays.
  if (s + viewStep <= maxValue) {
    currentValue = s + viewStep;
    AnimateCamera();
  }
}

void GarageCamera::OnZoomPlus() {
  if (animated || !camera) return;
  SoundManager::Click();
  const float s = camera->orthographicSize;
  currentValue = s;
  if (s - viewStep >= minValue) {
    currentValue = s - viewStep;
    AnimateCamera();
  }
}

void GarageCamera::AnimateCamera() {
  animated = true;
  // The tween may finish after this component is gone, so the callback tests a Ref instead of
  // using this.
  eng::Ref<GarageCamera> self = this;
  eng::DOOrthoSize(*camera, currentValue, animationDuration).OnComplete([self] {
    if (self) self->animated = false;
  });
}

}  // namespace Garage
