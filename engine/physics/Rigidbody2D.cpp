/*
 * Drives one Box2D body from stored settings and keeps it in step with the object's transform.
 * Property setters store the value first and then pass it to the body if there is one, so
 * CreateBody can replay them. Around a step PhysicsSystem calls ApplySettings, Teleport,
 * ApplyMass, BeforeStep, AfterStep, WriteBack and RecordWritten, in that order. Mass is settled
 * lazily through a dirty flag, and the recorded pose tells a transform moved by code from one
 * written by physics.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {
namespace {

constexpr float kRadToDeg = 1 / kDegToRad;
constexpr float kShapelessRadius = 0.25f;  // world units

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Of(world())) physics->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Of(world())) physics->Remove(*this);
}

void Rigidbody2D::CreateBody(PhysicsSystem& physics) {
  b2BodyDef def;
  def.position = ToB2(transform().position().xy());
  def.angle = transform().eulerZ() * kDegToRad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  link_.body = physics.box2d().CreateBody(&def);
  // A fresh b2BodyDef is static, and Box2D ignores velocities set on a static body, so the type
  // has to be applied before the two calls below.
  ApplySettings();
  link_.body->SetLinearVelocity(ToB2(settings_.velocity));
  link_.body->SetAngularVelocity(settings_.angularVelocity);
  link_.massDirty = true;
  // The body was just placed from the transform, so the next Teleport must find nothing to move.
  RecordWritten();
}

void Rigidbody2D::ApplySettings() {
  b2Body* b = link_.body;
  if (!b) return;
  // SetType recomputes mass from the fixtures and so wipes a mass set by hand; the dirty flag
  // makes ApplyMass put it back.
  if (b->GetType() != ToB2(settings_.type)) {
    b->SetType(ToB2(settings_.type));
    link_.massDirty = true;
  }
  b->SetEnabled(settings_.simulated);
  b->SetLinearDamping(settings_.drag);
  b->SetAngularDamping(settings_.angularDrag);
  b->SetGravityScale(settings_.gravityScale);
  b->SetFixedRotation(settings_.fixedRotation);
}

void Rigidbody2D::ApplyMass() {
  b2Body* b = link_.body;
  if (!b || !link_.massDirty) return;
  link_.massDirty = false;
  // The mass from areas and densities is the final answer under automatic mass, and otherwise the
  // base that the set mass is scaled from.
  b->ResetMassData();
  if (b->GetType() != b2_dynamicBody) return;
  // Box2D leaves a dynamic body without shapes with no mass at all, which pins whatever is
  // jointed to it as if to the world. Such a body weighs 1 (or its set mass) and turns like a
  // small disc of that mass.
  if (!b->GetFixtureList()) {
    b2MassData data;
    data.mass = settings_.autoMass ? 1 : settings_.mass;
    data.center.SetZero();
    // Half of mass times radius squared: mass 1 gives 1 * 0.25 * 0.25 / 2 = 0.03125.
    data.I = data.mass * kShapelessRadius * kShapelessRadius / 2;
    b->SetMassData(&data);
    return;
  }
  if (settings_.autoMass) return;
  b2MassData data;
  b->GetMassData(&data);
  const float ratio = data.mass > 0 ? settings_.mass / data.mass : 0;
  // GetMassData reports inertia about the body origin; scale the part about the centre.
  const float centreInertia = data.I - data.mass * b2Dot(data.center, data.center);
  // SetMassData wants inertia about the origin again, so the centre's share is added back with the
  // new mass. Mass 2 centred at (1, 0) with inertia 5 has 3 about its centre; set to mass 4, the
  // ratio is 2 and the result 3 * 2 + 4 * 1 = 10.
  data.mass = settings_.mass;
  data.I = centreInertia * ratio + data.mass * b2Dot(data.center, data.center);
  b->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  settings_.type = type;
  ApplySettings();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  settings_.simulated = simulated;
  ApplySettings();
}

float Rigidbody2D::mass() const {
  // Box2D gives static and kinematic bodies a mass of 0, so the stored setting is reported for
  // them.
  if (!link_.body || link_.body->GetType() != b2_dynamicBody) return settings_.mass;
  const_cast<Rigidbody2D*>(this)->ApplyMass();  // settles a pending change, no visible state
  return link_.body->GetMass();
}

void Rigidbody2D::SetMass(float mass) {
  // Zero, negative or NaN becomes 0.0001; Box2D's SetMassData would turn a mass of 0 into 1.
  settings_.mass = mass > 0 ? mass : 1e-4f;
  settings_.autoMass = false;
  link_.massDirty = true;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
  settings_.autoMass = automatic;
  link_.massDirty = true;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  settings_.drag = drag;
  ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  settings_.angularDrag = drag;
  ApplySettings();
}

void Rigidbody2D::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  settings_.fixedRotation = freeze;
  ApplySettings();
}

Vec2 Rigidbody2D::velocity() const {
  return link_.body ? FromB2(link_.body->GetLinearVelocity()) : settings_.velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  settings_.velocity = v;
  if (link_.body) link_.body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  // Both sources are in radians per second; the conversion happens only at the public calls.
  return (link_.body ? link_.body->GetAngularVelocity() : settings_.angularVelocity) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  settings_.angularVelocity = degreesPerSecond * kDegToRad;
  if (link_.body) link_.body->SetAngularVelocity(settings_.angularVelocity);
}

// Asks the body first, since with interpolate on the transform may show a blended pose that trails
// it.
Vec2 Rigidbody2D::position() const {
  return link_.body ? FromB2(link_.body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return link_.body ? link_.body->GetAngle() * kRadToDeg : transform().eulerZ();
}

Vec2 Rigidbody2D::centerOfMass() const {
  return link_.body ? FromB2(link_.body->GetLocalCenter()) : Vec2{};
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return link_.body ? FromB2(link_.body->GetWorldCenter()) : position();
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  return link_.body ? FromB2(link_.body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)))
                    : Vec2{};
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // The push goes through the centre of mass, where it adds no spin.
  if (link_.body) AddForceAtPosition(force, FromB2(link_.body->GetWorldCenter()), mode);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
  // Rotates without shifting: on a body turned 90 degrees, local (1, 0) pushes along world (0, 1).
  if (link_.body) AddForce(FromB2(link_.body->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  b2Body* b = link_.body;
  if (!b) return;
  ApplyMass();  // an impulse right after adding colliders must see their mass
  // An impulse changes the velocity at once, while a force is gathered and acts over the next
  // step. The last argument wakes a sleeping body, which would otherwise ignore the push.
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = link_.body;
  if (!b) return;
  ApplyMass();
  if (mode == ForceMode2D::Impulse)
    b->ApplyAngularImpulse(torque, true);
  else
    b->ApplyTorque(torque, true);
}

// Only notes the target for BeforeStep; of several calls before one step, the last wins.
void Rigidbody2D::MovePosition(Vec2 worldPosition) {
  link_.movePosition = worldPosition;
}

void Rigidbody2D::MoveRotation(float degrees) {
  link_.moveRotation = degrees * kDegToRad;
}

bool Rigidbody2D::IsSleeping() const {
  return link_.body && !link_.body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (link_.body) link_.body->SetAwake(true);
}

// Runs only for bodies in PhysicsSystem's list, which have a Box2D body, hence no null check. The
// exact comparison works because RecordWritten stored values from these same getters. The velocity
// is kept across the jump.
void Rigidbody2D::Teleport() {
  const Vec2 at = transform().position().xy();
  const float degrees = transform().eulerZ();
  if (at == link_.writtenPosition && degrees == link_.writtenRotation) return;
  link_.body->SetTransform(ToB2(at), degrees * kDegToRad);
  // SetTransform does not wake the body; one asleep would hang wherever it was put.
  link_.body->SetAwake(true);
  RecordWritten();
}

// Moves become the velocity that reaches the target in one step, then are undone, so that
// the body pushes what lies in its way instead of jumping through it.
void Rigidbody2D::BeforeStep(float dt) {
  b2Body* b = link_.body;
  // ShowBlended starts from this pose, so it must be taken before the step moves the body.
  link_.previousPosition = FromB2(b->GetPosition());
  link_.previousRotation = b->GetAngle() * kRadToDeg;
  // A target 0.5 units away with dt 0.02 gives 25 units per second.
  if (link_.movePosition)
    b->SetLinearVelocity(ToB2((*link_.movePosition - FromB2(b->GetPosition())) / dt));
  if (link_.moveRotation) b->SetAngularVelocity((*link_.moveRotation - b->GetAngle()) / dt);
}

void Rigidbody2D::AfterStep() {
  b2Body* b = link_.body;
  // Otherwise a kinematic body would coast on at the move's speed. The velocity it had before the
  // move is not restored.
  if (link_.movePosition) b->SetLinearVelocity({0, 0});
  if (link_.moveRotation) b->SetAngularVelocity(0);
  link_.movePosition.reset();
  link_.moveRotation.reset();
}

void Rigidbody2D::WriteBack() {
  Transform& t = transform();
  const b2Vec2 p = link_.body->GetPosition();
  // Box2D knows no depth, so the transform keeps its own z.
  t.SetPosition({p.x, p.y, t.position().z});
  t.SetEulerZ(link_.body->GetAngle() * kRadToDeg);
}

// Reads back the transform, not the body, so that whatever the transform makes of the values is
// not taken for a move by code. PhysicsSystem calls it after all writes are done, as writing a
// parent also moves its children.
void Rigidbody2D::RecordWritten() {
  link_.writtenPosition = transform().position().xy();
  link_.writtenRotation = transform().eulerZ();
}

// Alpha 0 shows the pose before the last step and 1 the current one. Box2D's angle counts whole
// turns, so a plain blend is enough: halfway from 350 to 370 degrees is 360, with no swing back.
// The caller must record the pose afterwards, or Teleport would push the blend into the body.
void Rigidbody2D::ShowBlended(float alpha) {
  Transform& t = transform();
  const b2Vec2 p = link_.body->GetPosition();
  const Vec2 now{p.x, p.y};
  const Vec2 at = link_.previousPosition + (now - link_.previousPosition) * alpha;
  const float degrees = Lerp(link_.previousRotation, link_.body->GetAngle() * kRadToDeg, alpha);
  t.SetPosition({at.x, at.y, t.position().z});
  t.SetEulerZ(degrees);
}

}  // namespace eng
