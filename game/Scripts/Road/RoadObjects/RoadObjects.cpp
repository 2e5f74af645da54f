/*
 * Moves flying objects, removes authoring helpers and runs the breakable crane. Crane::Awake
 * either passes its spread values to the breakable part or disables it. That part then receives
 * collisions: ground contact plays a sound, and the first contact with a car part removes the
 * joints and pushes the legs apart.
 */
#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Road/RoadObjects/AuthoringObjects.h"
#include "Scripts/Road/RoadObjects/Crane/Crane.h"
#include "Scripts/Road/RoadObjects/FlyingObject.h"
#include "Scripts/Road/RoadObjects/GroundObject.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Road::RoadObjects {

void FlyingObject::SetFlyDirection(FlyDirection d) {
  flyDirection = d;
  directionX = d == FlyDirection::ToRight ? 1 : -1;
  eng::Vec3 scale = transform().localScale();
  // The absolute value comes first, so setting a direction twice does not flip the object back: a
  // scale of -2 becomes 2 for right and stays -2 for left.
  scale.x = std::abs(scale.x) * float(directionX);
  transform().SetLocalScale(scale);
}

void FlyingObject::Update() {
  eng::Vec3 p = transform().position();
  p.x += Speed * float(directionX) * world().deltaTime();
  p.z = 0;
  transform().SetPosition(p);
}

void FlyObjectArrow::Awake() {
  world().Destroy(&object());
}

void ObjectsPallete::Start() {
  world().Destroy(&object());
}

void RoadVisualObject::ChangeSprite(eng::SpritePtr sprite) {
  if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
}

void Crane::Awake() {
  if (!destroyableCrane) return;
  if (isDestroyable)
    destroyableCrane->SetSpreadData(partsSpreadForce, partsSpreadAngle);
  else
    destroyableCrane->SetEnabled(false);
}

void DestroyableCrane::VisitRefs(eng::RefVisitor& v) {
  for (auto& j : jointsToDestroy) v(j);
  v(leftLeg);
  v(rightLeg);
}

void DestroyableCrane::SetSpreadData(float force, float angle) {
  spreadForce = force;
  spreadAngle = angle;
}

float DestroyableCrane::GroundSoundVolume(eng::Vec2 relativeVelocity) {
  // A landing at (6, -8) gives (36 + 64) x 0.001 = 0.1.
  return (relativeVelocity.x * relativeVelocity.x + relativeVelocity.y * relativeVelocity.y) *
         0.001f;
}

void DestroyableCrane::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (!isEnable) return;
  eng::Object& other = collision.otherObject();
  if (other.GetComponent<GroundObject>()) {
    const float volume = GroundSoundVolume(collision.relativeVelocity);
    eng::Log::Info("Crane Collide - " + std::to_string(volume));
    SoundManager::Play(collisionGroundSound, volume, 1);
  }
  // The contact's object and its collider's object can differ, since joined car parts are children
  // of the figure that carries the main body. The CarItem is therefore looked for on both.
  if (!isDestroy && (other.GetComponent<Car::Items::CarItem>() ||
                     collision.otherCollider->object().GetComponent<Car::Items::CarItem>()))
    DestroyJoints();
}

void DestroyableCrane::DestroyJoints() {
  isDestroy = true;
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(destroySound, 1, 1);
  // The joints are removed immediately, not later, so that they no longer hold the legs when the
  // impulses below are applied.
  for (auto it = jointsToDestroy.rbegin(); it != jointsToDestroy.rend(); ++it)
    if (eng::Joint2D* joint = it->get()) world().DestroyImmediate(joint);
  if (leftLeg) {
    leftLeg->AddForce({-spreadForce, 0}, eng::ForceMode2D::Impulse);
    leftLeg->AddTorque(spreadAngle, eng::ForceMode2D::Impulse);
  }
  if (rightLeg) {
    rightLeg->AddForce({spreadForce, 0}, eng::ForceMode2D::Impulse);
    rightLeg->AddTorque(spreadAngle, eng::ForceMode2D::Impulse);
  }
  eng::Log::Info("Crane broken");
}

}  // namespace Road::RoadObjects
