/*
 * Turns Box2D's contact callbacks into enter and exit calls on CollisionListener2D components.
 * During a step BeginContact and EndContact write notes, and PostSolve adds impulses to the new
 * ones; Deliver, called after the step, sends each note to both sides. The delay is needed because
 * Box2D locks its world during callbacks, while listeners may destroy objects. touching_ counts
 * fixture contacts per pair of colliders, so colliders made of several fixtures report one enter
 * and one exit. Notes hold Refs, which are checked again before each call.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// The generation in the low half keeps a reused index from matching the earlier component: index
// 3, generation 2 gives 0x0000000300000002.
uint64_t Packed(HandleId id) {
  return (uint64_t(id.index) << 32) | id.generation;
}

// Whether a component's class listens for contacts, worked out once per class: a cast that
// fails compares type names, and every contact note asks it of each component on both sides.
bool Listens(Component& c) {
  thread_local std::unordered_map<const std::type_info*, bool> byClass;
  auto [it, fresh] = byClass.try_emplace(&typeid(c), false);
  if (fresh) it->second = dynamic_cast<CollisionListener2D*>(&c) != nullptr;
  return it->second;
}

void AppendListeners(const Object& o, std::vector<Ref<Component>>& out) {
  for (auto& c : o.components())
    if (Listens(*c)) out.emplace_back(c.get());
}

// Collects Refs before any listener runs, so that changes to the component lists during delivery
// cannot upset the loop.
std::vector<Ref<Component>> ReceiversOf(Collider2D& collider) {
  std::vector<Ref<Component>> out;
  AppendListeners(collider.object(), out);
  Rigidbody2D* rb = collider.attachedRigidbody();
  // With the body on the collider's own object, its listeners are already in the list and would be
  // called twice.
  if (rb && &rb->object() != &collider.object()) AppendListeners(rb->object(), out);
  return out;
}

}  // namespace

Object& Collision2D::otherObject() const {
  return otherRigidbody ? otherRigidbody->object() : otherCollider->object();
}

// Ordered by value, so the pair has one key whichever fixture Box2D names first.
ContactRecorder::PairKey ContactRecorder::KeyOf(const Collider2D& a, const Collider2D& b) {
  const uint64_t ka = Packed(a.handleId()), kb = Packed(b.handleId());
  return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  // A fixture that belongs to no collider is not filtered by layer.
  if (!ca || !cb) return true;
  const int la = ca->object().layer(), lb = cb->object().layer();
  return LayerMask::Contains(physics_.CollisionMask(la), lb);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  // Just the pair's first fixture contact makes a note. A box that slides onto a second edge of
  // the same line raises the count to 2 and reports nothing.
  if (!a || !b || touching_[KeyOf(*a, *b)]++ > 0) return;
  Note note;
  note.a = a;
  note.b = b;
  note.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  b2Body* ba = contact->GetFixtureA()->GetBody();
  b2Body* bb = contact->GetFixtureB()->GetBody();
  // Sensor contacts have no manifold points, so the velocity is taken at the second body's centre
  // of mass.
  b2Vec2 at = bb->GetWorldCenter();
  if (!note.trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i)
      note.points.push_back({FromB2(manifold.points[i]), FromB2(manifold.normal), 0, 0});
    if (count > 0) at = manifold.points[0];
    // The index of the note pushed below, so it has to be taken before the push. Sensors are not
    // solved and get no entry.
    awaitingImpulse_[contact] = notes_.size();
  }
  // B's velocity minus A's, as A sees it; DeliverTo negates it for B.
  note.relativeVelocity =
      FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
  notes_.push_back(std::move(note));
}

void ContactRecorder::EndContact(b2Contact* contact) {
  // Box2D may reuse the contact's memory, and a stale entry would give a later contact's impulses
  // to this note.
  awaitingImpulse_.erase(contact);
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = touching_.find(KeyOf(*a, *b));
  // Exit waits for the last contact: from 2 the count drops to 1 and nothing is reported, from 1
  // it drops to 0 and the pair is forgotten.
  if (it == touching_.end() || --it->second > 0) return;
  touching_.erase(it);
  Note note;
  note.enter = false;
  note.a = a;
  note.b = b;
  note.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  notes_.push_back(std::move(note));
}

void ContactRecorder::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  // Called for every touching contact at every step; only a step's new ones are awaited.
  if (awaitingImpulse_.empty()) return;
  auto it = awaitingImpulse_.find(contact);
  if (it == awaitingImpulse_.end()) return;
  auto& points = notes_[it->second].points;
  // Time-of-impact sub-steps solve a contact again; the strongest push is the hit.
  for (int i = 0; i < impulse->count && i < static_cast<int>(points.size()); ++i) {
    points[i].normalImpulse = std::max(points[i].normalImpulse, impulse->normalImpulses[i]);
    // Unlike the normal impulse, this keeps the value of the latest solve.
    points[i].tangentImpulse = impulse->tangentImpulses[i];
  }
}

void ContactRecorder::Deliver() {
  // The stored indices refer to notes_, which is about to be swapped away.
  awaitingImpulse_.clear();
  // Listeners may make contacts of their own (a part let go touches the ground): those wait in
  // notes_ for the next step. The two lists trade places, keeping what each had allocated.
  delivering_.swap(notes_);
  for (const Note& note : delivering_) {
    DeliverTo(note, true);
    DeliverTo(note, false);
  }
  delivering_.clear();
}

void ContactRecorder::DeliverTo(const Note& note, bool toA) {
  const Ref<Collider2D>& self = toA ? note.a : note.b;
  const Ref<Collider2D>& other = toA ? note.b : note.a;
  // When either side has been destroyed since the note was made, the note is dropped, exits
  // included.
  if (!self || !other) return;
  for (const Ref<Component>& receiver : ReceiversOf(*self)) {
    // Earlier listeners may have destroyed either side, or the receiver.
    if (!self || !other) return;
    auto* listener = dynamic_cast<CollisionListener2D*>(receiver.get());
    // Also covers a receiver that an earlier listener destroyed, since casting null gives null.
    if (!listener) continue;
    if (note.trigger) {
      if (note.enter)
        listener->OnTriggerEnter2D(*other);
      else
        listener->OnTriggerExit2D(*other);
      continue;
    }
    Collision2D c;
    c.collider = self.get();
    c.otherCollider = other.get();
    // Bodies are looked up at delivery, so they reflect what earlier listeners changed.
    c.rigidbody = c.collider->attachedRigidbody();
    c.otherRigidbody = c.otherCollider->attachedRigidbody();
    c.relativeVelocity = toA ? note.relativeVelocity : -note.relativeVelocity;
    c.contacts = note.points;
    // Box2D's normal points from A to B, which is already from the other side towards the receiver
    // when B receives; for A it is turned round.
    if (toA)
      for (ContactPoint2D& p : c.contacts) p.normal = -p.normal;
    if (note.enter)
      listener->OnCollisionEnter2D(c);
    else
      listener->OnCollisionExit2D(c);
  }
}

// Forgetting touching_ means no exits are reported for pairs that were in contact.
void ContactRecorder::Clear() {
  notes_.clear();
  awaitingImpulse_.clear();
  touching_.clear();
}

}  // namespace eng
