// RaceCar: drives an assembled car. It sits on the driver figure's object, whose body is the
// car's main body. Every physics step it turns the wheel motors after the pedals, burns fuel
// (a full tank, 75 down to -75, lasts 60 s of physics time), applies the tilt torque and
// publishes the fuel level; on a crash it lets the wheels and fastened parts fly apart.
//
// Pedals and tilt are plain states set by the road's controls: speedDirection 1 gas, -1 brake,
// 0 none; rotateValue 1 tilts counter-clockwise, -1 clockwise. After the finish the car rolls
// to a gentle stop (StopGently): the pedals and tilt no longer count and the fuel is kept.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace Car {

class RaceCar : public eng::ComponentT<RaceCar>, public eng::CollisionListener2D {
 public:
  static inline RaceCar* Instance = nullptr;          // the car created last, none once it is gone
  static inline eng::Event<float> OnFuelUpdateEvent;  // the fuel negated: -75 full, +75 empty
  static inline eng::Event<> OnNoFuelEvent;
  static inline eng::Event<> OnCrashEvent;
  static inline eng::Event<float> OnCarHitObjectEvent;  // summed normal impulse

  std::vector<eng::Ref<eng::WheelJoint2D>> WheelJoints;
  eng::Ref<eng::Rigidbody2D> mainRigidBody;
  float speedValue = 170;
  float speedAmplyfier = 8.5f;
  float speedDirection = 0;
  float rotateValue = 0;
  float rotateAmplyfier = 30;
  float _maxFuelValue = 75;
  float _currentFuelValue = 75;
  float _NoFuelValue = -75;
  float _fuelUsedPerSecond = 2.5f;
  bool isGameOver = false;

  void SetMainPhysicBody(eng::Rigidbody2D& rb);
  void SetSpeedDirection(float value) { speedDirection = value; }
  void SetRotateValue(float value) { rotateValue = value; }
  void AddFuel(float fuelValue);
  void MotorJoint(eng::WheelJoint2D& _w);
  void UpdateBenzo();
  void DestroyCar();
  void StopGently();
  bool isStopping() const { return stopping_; }

  // Random draws of the crash break-up, replaceable by tests: a value in [lo, hi].
  float (*randomRange)(float lo, float hi) = nullptr;

  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void VisitRefs(eng::RefVisitor& visit) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  bool stopping_ = false;
};

}  // namespace Car
