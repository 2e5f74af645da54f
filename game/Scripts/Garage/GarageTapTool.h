// GarageTapTool: what the garage's tap tools share. While the garage is in the tool's mode,
// every touch that begins goes to TouchBegan; moves and releases do nothing. The main camera is
// found on creation.
#pragma once

#include <optional>

#include "Scripts/Garage/GarageMode.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Garage {

class GarageTapTool : public eng::Component {
 public:
  eng::Ref<eng::Camera> mainCamera;

  virtual void TouchBegan(const eng::Touch& touch) = 0;
  void TouchMoved(const eng::Touch&) {}
  void TouchEnded(const eng::Touch&) {}

  void VisitRefs(eng::RefVisitor& v) override { v(mainCamera); }

 protected:
  virtual GarageMode toolMode() const = 0;
  // The camera taps are read through: the one found on creation, else the main one now.
  eng::Camera* TapCamera() const;
  // The world point under a touch; none without a camera.
  std::optional<eng::Vec2> WorldPointOf(const eng::Touch& touch) const;

  void Awake() override;
  void Update() override;
};

}  // namespace Garage
