/*
 * Forwards each call to the PhysicsSystem of the current World, looked up anew every time. Point
 * queries filter colliders by layer and then ask each one about the point. They alone can still
 * find something when there is a World without a PhysicsSystem.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {
namespace {

PhysicsSystem* Current() {
  World* world = World::Current();
  return world ? PhysicsSystem::Of(*world) : nullptr;
}

// The system's own list spares a search through the World; with no World at all the list is empty.
std::vector<Collider2D*> Candidates() {
  if (PhysicsSystem* physics = Current()) return physics->colliders();
  World* world = World::Current();
  return world ? world->FindObjectsOfType<Collider2D>() : std::vector<Collider2D*>{};
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> hits;
  for (Collider2D* c : Candidates())
    if (LayerMask::Contains(layerMask, c->object().layer()) && c->OverlapPoint(point))
      hits.push_back(c);
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  // Stops at the first hit instead of building the whole list.
  for (Collider2D* c : Candidates())
    if (LayerMask::Contains(layerMask, c->object().layer()) && c->OverlapPoint(point)) return c;
  return nullptr;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsSystem* physics = Current()) physics->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* physics = Current();
  return physics && physics->GetIgnoreLayerCollision(layerA, layerB);
}

Vec2 Physics2D::gravity() {
  PhysicsSystem* physics = Current();
  // The fallback is a constant: a SetGravity call made without a PhysicsSystem is dropped and does
  // not show here.
  return physics ? physics->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 gravity) {
  if (PhysicsSystem* physics = Current()) physics->SetGravity(gravity);
}

void Physics2D::SyncTransforms() {
  if (PhysicsSystem* physics = Current()) physics->SyncTransforms();
}

}  // namespace eng
