#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

// The same slack as the World's fixed-step loop, so both agree on when a frame steps.
constexpr double kTimeSlack = 1e-6;

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PhysicsSystem::PhysicsSystem(Vec2 gravity) : contacts_(std::make_unique<ContactRecorder>(*this)) {
  std::fill(std::begin(collisionMasks_), std::end(collisionMasks_), LayerMask::kEverything);
  MakeWorld(gravity);
}

void PhysicsSystem::MakeWorld(Vec2 gravity) {
  if (b2world_) b2world_->SetContactListener(nullptr);
  b2world_.reset();
  b2world_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
  b2world_->SetContactListener(contacts_.get());
  b2world_->SetContactFilter(contacts_.get());
  b2BodyDef def;
  anchor_ = b2world_->CreateBody(&def);
}

PhysicsSystem::~PhysicsSystem() {
  // Components outliving the system (a world torn down out of order) must not reach a
  // freed b2World.
  for (Collider2D* c : colliders_) c->link_ = Collider2D::Link();
  for (Joint2D* j : joints_) j->ForgetJoint();
  for (Rigidbody2D* b : bodies_) b->link_ = Rigidbody2D::Link();
  b2world_->SetContactListener(nullptr);
}

PhysicsSystem* PhysicsSystem::Of(const World& world) {
  return world.GetSystem<PhysicsSystem>();
}

Vec2 PhysicsSystem::gravity() const {
  const b2Vec2 g = b2world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vec2 gravity) {
  b2world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  auto set = [ignore](uint32_t& mask, int layer) {
    mask = ignore ? mask & ~LayerMask::Of(layer) : mask | LayerMask::Of(layer);
  };
  set(collisionMasks_[layerA], layerB);
  set(collisionMasks_[layerB], layerA);
  for (Collider2D* c : colliders_)
    if (c->object().layer() == layerA || c->object().layer() == layerB) c->Refilter();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return !LayerMask::Contains(CollisionMask(layerA), layerB);
}

uint32_t PhysicsSystem::CollisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? collisionMasks_[layer] : LayerMask::kEverything;
}

int PhysicsSystem::bodyCount() const {
  return b2world_->GetBodyCount() - 1;
}

int PhysicsSystem::jointCount() const {
  return b2world_->GetJointCount();
}

int PhysicsSystem::fixtureCount() const {
  int n = 0;
  for (const b2Body* b = b2world_->GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

void PhysicsSystem::Add(Collider2D& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
  colliders_.push_back(&c);
  // At once, so that a body's mass and inertia count the collider before the next step.
  c.SyncFixtures(*this);
}

void PhysicsSystem::Remove(Collider2D& c) {
  c.ReleaseFixtures(*this);
  Erase(colliders_, &c);
}

void PhysicsSystem::Add(Rigidbody2D& b) {
  if (b.link_.body) return;
  b.CreateBody(*this);
  bodies_.push_back(&b);
  // The colliders it now carries move over at once: an impulse given right after adding a
  // body must meet its mass and inertia.
  for (Collider2D* c : colliders_)
    if (c->attachedRigidbody() == &b) c->SyncFixtures(*this);
  b.ApplyMass();
}

void PhysicsSystem::Remove(Rigidbody2D& b) {
  b2Body* body = b.link_.body;
  Erase(bodies_, &b);
  if (!body) return;
  // Box2D would free the fixtures and joints with the body; their owners let go first so
  // that no component keeps a pointer into it. They find their new body at the next step.
  for (Collider2D* c : colliders_)
    if (c->link_.body == body) c->ReleaseFixtures(*this);
  for (Joint2D* j : joints_) j->ReleaseIfOn(*this, body);
  b2world_->DestroyBody(body);
  b.link_.body = nullptr;
}

void PhysicsSystem::Add(Joint2D& j) {
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void PhysicsSystem::Remove(Joint2D& j) {
  j.ReleaseJoint(*this);
  Erase(joints_, &j);
}

void PhysicsSystem::SyncTransforms() {
  for (Rigidbody2D* b : bodies_) {
    b->ApplySettings();
    b->Teleport();
  }
  // Copies: a collider's sync never adds or removes colliders, but stays safe if it did.
  syncing_.assign(colliders_.begin(), colliders_.end());
  for (Collider2D* c : syncing_) c->SyncFixtures(*this);
  for (Rigidbody2D* b : bodies_) b->ApplyMass();
}

void PhysicsSystem::SyncJoints(float dt) {
  for (Joint2D* j : joints_) j->Sync(*this, dt);
}

void PhysicsSystem::BeginFrame(World& world) {
  accumulator_ += world.deltaTime();
  if (accumulator_ + kTimeSlack < World::kFixedDeltaTime) Interpolate();
}

void PhysicsSystem::PhysicsStep(World& world, float dt) {
  accumulator_ = std::max(0.0, accumulator_ - dt);
  SyncTransforms();
  SyncJoints(dt);
  for (Rigidbody2D* b : bodies_) b->BeforeStep(dt);
  stepping_ = true;
  b2world_->Step(dt, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  for (Rigidbody2D* b : bodies_) b->AfterStep();
  BreakJoints(world, dt);
  WriteBackBodies();
  if (accumulator_ + kTimeSlack < World::kFixedDeltaTime) Interpolate();
  contacts_->Deliver();
}

void PhysicsSystem::WriteBackBodies() {
  // Parents first: writing a parent moves its children, whose own write must come after.
  writeOrder_.clear();
  for (Rigidbody2D* b : bodies_) writeOrder_.emplace_back(Depth(b->transform()), b);
  // A handful of bodies: an insertion sort keeps equal depths in order and needs no buffer.
  for (size_t i = 1; i < writeOrder_.size(); ++i)
    for (size_t j = i; j > 0 && writeOrder_[j - 1].first > writeOrder_[j].first; --j)
      std::swap(writeOrder_[j - 1], writeOrder_[j]);
  for (auto [depth, b] : writeOrder_)
    if (b->link_.body->GetType() != b2_staticBody && b->link_.body->IsEnabled()) b->WriteBack();
  for (auto [depth, b] : writeOrder_) b->RecordWritten();
}

void PhysicsSystem::Interpolate() {
  const float alpha =
      static_cast<float>(std::clamp(accumulator_ / World::kFixedDeltaTime, 0.0, 1.0));
  bool any = false;
  for (Rigidbody2D* b : bodies_) {
    if (!b->interpolate || b->link_.body->GetType() == b2_staticBody) continue;
    b->ShowBlended(alpha);
    any = true;
  }
  if (any)
    for (Rigidbody2D* b : bodies_) b->RecordWritten();
}

void PhysicsSystem::BreakJoints(World& world, float dt) {
  for (Joint2D* j : joints_)
    if (j->Overloaded(dt)) {
      j->ReleaseJoint(*this);
      j->broken_ = true;
      world.Destroy(j);
    }
}

void PhysicsSystem::BeforeSceneUnload(World&) {
  // Notes of the old scene must not reach the new one; the components still give their
  // Box2D parts back one by one as the scene is destroyed.
  contacts_->Clear();
}

// A road's contacts and fixtures run to thousands; the blocks Box2D kept for them would stay
// held on every screen after it. Anything that survived the load keeps the world as it is.
void PhysicsSystem::AfterSceneUnload(World&) {
  if (colliders_.empty() && bodies_.empty() && joints_.empty()) MakeWorld(gravity());
}

}  // namespace eng
