// ContactRecorder: the PhysicsSystem's Box2D callbacks. During a step it only notes what
// began and ended (per collider pair, however many fixtures the pair has) and the impulses
// of new collisions; Deliver hands the notes to the listeners once Box2D is done.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace eng {

class PhysicsSystem;

class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRecorder(const PhysicsSystem& physics) : physics_(physics) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  void Deliver();
  void Clear();

 private:
  struct Note {
    bool enter = true;
    bool trigger = false;
    Ref<Collider2D> a, b;
    std::vector<ContactPoint2D> points;  // normals from a towards b
    Vec2 relativeVelocity;               // b's velocity minus a's
  };
  using PairKey = std::pair<uint64_t, uint64_t>;

  static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
  void DeliverTo(const Note& note, bool toA);

  const PhysicsSystem& physics_;
  std::vector<Note> notes_;
  std::vector<Note> delivering_;
  std::unordered_map<const b2Contact*, size_t> awaitingImpulse_;
  std::map<PairKey, int> touching_;
};

}  // namespace eng
