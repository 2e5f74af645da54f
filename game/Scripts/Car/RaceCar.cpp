/*
 * Turns pedal and tilt state into motor speed, wheel drag and body torque on each physics step,
 * then burns fuel. Two flags gate the step: isGameOver ends it once the wheels are served, so no
 * fuel burns and no tilt applies, while stopping_ also holds the pedals at zero. An empty tank and
 * a crash set only isGameOver; a gentle stop sets both.
 */
#include "Scripts/Car/RaceCar.h"

#include <algorithm>
#include <random>

#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Car/Road/RoadObjectDestroyer.h"
#include "Scripts/Car/Road/WheelCarItem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Car {

namespace {

constexpr float kCoastingWheelDrag = 5;
// After the finish: the car's bodies lose this share of their speed a second, so that a car
// at full speed rolls some ten units, upright, and the wheels stop turning with it.
constexpr float kStoppingDrag = 1.2f, kStoppingWheelDrag = 8;

float DefaultRandomRange(float lo, float hi) {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(lo, hi)(generator);
}

}  // namespace

void RaceCar::VisitRefs(eng::RefVisitor& visit) {
  for (auto& joint : WheelJoints) visit(joint);
  visit(mainRigidBody);
}

void RaceCar::Awake() {
  Instance = this;
  if (!object().GetComponent<Road::RoadObjectDestroyer>())
    object().AddComponent<Road::RoadObjectDestroyer>();
}

void RaceCar::OnDestroy() {
  // A newer car may already have taken Instance over, so this one clears it only while it still
  // points here.
  if (Instance == this) Instance = nullptr;
}

// Call it once per car: the mass is multiplied into rotateAmplyfier in place, so 30 with a mass of
// 2 becomes 60, and a second call would scale it again. Auto mass is switched on first so that the
// mass read is the one in force.
void RaceCar::SetMainPhysicBody(eng::Rigidbody2D& rb) {
  mainRigidBody = &rb;
  rb.SetAngularDrag(3);
  rb.SetUseAutoMass(true);
  rb.interpolate = true;
  rotateAmplyfier = rotateAmplyfier * rb.mass();
}

void RaceCar::AddFuel(float fuelValue) {
  _currentFuelValue = std::min(_currentFuelValue + fuelValue, _maxFuelValue);
}

void RaceCar::MotorJoint(eng::WheelJoint2D& _w) {
  eng::JointMotor2D motor = _w.motor;
  // With the default values gas gives 170 * -1 * 8.5 = -1445 and brake gives +1445.
  motor.motorSpeed = speedValue * -speedDirection * speedAmplyfier;
  if (_currentFuelValue <= _NoFuelValue) motor.motorSpeed = 0;
  _w.SetMotor(motor);
  eng::Rigidbody2D* wheel = _w.connectedBody.get();
  if (wheel) wheel->SetAngularDrag(0);
  // Without a pedal the motor is off and the wheel coasts against its drag; an empty tank by
  // itself only sets the motor's target speed to 0.
  if (speedDirection == 0) {
    _w.useMotor = false;
    if (wheel) wheel->SetAngularDrag(kCoastingWheelDrag);
  }
}

void RaceCar::UpdateBenzo() {
  _currentFuelValue -= _fuelUsedPerSecond * world().deltaTime();
  // The comparison is strict, so a level of exactly -75 still goes out as an update; the next burn
  // falls below it, is clamped back and raises OnNoFuelEvent instead.
  if (_currentFuelValue < _NoFuelValue) {
    _currentFuelValue = _NoFuelValue;
    isGameOver = true;
    OnNoFuelEvent.Raise();
  } else {
    OnFuelUpdateEvent.Raise(-_currentFuelValue);
  }
}

void RaceCar::StopGently() {
  stopping_ = true;
  isGameOver = true;
  speedDirection = 0;
  rotateValue = 0;
  if (mainRigidBody) mainRigidBody->SetDrag(kStoppingDrag);
  for (auto& joint : WheelJoints)
    if (eng::Rigidbody2D* wheel = joint ? joint->connectedBody.get() : nullptr)
      wheel->SetDrag(kStoppingDrag);
}

void RaceCar::FixedUpdate() {
  if (stopping_) speedDirection = rotateValue = 0;
  for (auto& joint : WheelJoints)
    if (joint) MotorJoint(*joint);
  // MotorJoint has just set the coasting drag on each wheel, so the stopping drag has to be
  // written after it on every step.
  if (stopping_)
    for (auto& joint : WheelJoints)
      if (eng::Rigidbody2D* wheel = joint ? joint->connectedBody.get() : nullptr)
        wheel->SetAngularDrag(kStoppingWheelDrag);
  // The wheels come before this return because an empty tank must still reach the motors: the step
  // that runs dry has already driven them, and the next one gives them speed 0.
  if (isGameOver) return;
  UpdateBenzo();
  if (rotateValue != 0 && mainRigidBody)
    mainRigidBody->AddTorque(rotateValue * rotateAmplyfier, eng::ForceMode2D::Force);
}

void RaceCar::DestroyCar() {
  isGameOver = true;
  for (auto it = WheelJoints.rbegin(); it != WheelJoints.rend(); ++it) {
    if (eng::WheelJoint2D* joint = it->get()) {
      joint->connectedBody = nullptr;
      world().DestroyImmediate(joint);
    }
  }
  WheelJoints.clear();
  const auto random = randomRange ? randomRange : DefaultRandomRange;
  for (Items::CarItem* item : object().GetComponentsInChildren<Items::CarItem>()) {
    eng::Object& part = item->object();
    // A part that already has a body, for instance from an earlier call, gets no second body and
    // no new impulse.
    if (part.GetComponent<eng::Rigidbody2D>()) continue;
    auto* body = part.AddComponent<eng::Rigidbody2D>();
    body->SetMass(random(0.1f, 0.5f));
    body->AddForce({random(-2, 2), 2}, eng::ForceMode2D::Impulse);
    body->AddTorque(random(-0.1f, 0.1f), eng::ForceMode2D::Impulse);
  }
  OnCrashEvent.Raise();
}

void RaceCar::OnCollisionEnter2D(const eng::Collision2D& collision) {
  float impulse = 0;
  for (const auto& contact : collision.contacts) impulse += contact.normalImpulse;
  OnCarHitObjectEvent.Raise(impulse);
}

}  // namespace Car
