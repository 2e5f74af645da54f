// GarageCamera: the garage's view of the car. One finger pans it, the world point under the
// finger at the touch's start staying under the finger, inside the open intervals minPos..maxPos
// (an axis whose next position would leave its interval stays still that frame). Two buttons
// zoom it in steps of viewStep between the phone's or the tablet's limits, one tween at a time.
//
// Panning is off for a touch that began on a UI control and while a part is dragged (the
// dragger clears canDrag); any touch's end turns it back on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Garage {

class GarageCamera : public eng::ComponentT<GarageCamera> {
 public:
  eng::Ref<eng::Camera> camera;
  float starCameraview_mobile = 5.5f;
  float starCameraview_tablet = 7;
  float minView_mobile = 4;
  float maxView_mobile = 7;
  float minView_tablet = 5;
  float maxView_tablet = 10;
  float viewStep = 0.5f;
  float animationDuration = 0.5f;  // seconds per zoom tween
  float minPosX = -1, maxPosX = 1;
  float minPosY = -1, maxPosY = 1;
  float minValue = 0, maxValue = 0;  // the zoom limits in force, set on the first frame
  float currentValue = 0;            // the size the running zoom goes to
  bool animated = false;
  static inline bool canDrag = true;
  eng::Vec3 dragOrigin;

  void OnZoomPlus();   // in: a smaller size
  void OnZoomMinus();  // out: a larger size
  static void SetCanDrag(bool value) { canDrag = value; }
  static bool IsPointerOverUI(const eng::Touch& touch);

  void TouchBegan(const eng::Touch& touch);
  void TouchMoved(const eng::Touch& touch);
  void TouchEnded(const eng::Touch& touch);

  void VisitRefs(eng::RefVisitor& v) override { v(camera); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void AnimateCamera();
};

}  // namespace Garage
