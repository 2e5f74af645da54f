// Collider2D: the base of the 2D colliders. A collider is a shape in its object's local
// space (scaled, rotated and placed by the object's world transform). It belongs to the
// nearest Rigidbody2D on its object or an ancestor (re-parenting moves it to the new body at
// the next physics step), and is static when there is none.
//
// Shapes take part in physics only while the collider is active and enabled and the world
// has a PhysicsSystem; point tests work without one. Settings are plain fields: a change is
// picked up at the next physics step.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;
class PhysicsSystem;

// An axis-aligned box in world units.
struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// A piece of a collider's shape in its object's local space: a convex polygon of at most
// eight corners, a circle, or an open line of edges.
struct ShapePiece {
  enum class Kind { Polygon, Circle, Line };
  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;
  Vec2 center;
  float radius = 0;
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  // None falls back to the body's material, then to the default one.
  std::optional<PhysicsMaterial2D> sharedMaterial;
  float density = 1;  // mass per square world unit, for bodies with automatic mass
  Vec2 offset;        // local-space shift of the whole shape

  // The body this collider moves with, or none for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the world point lies inside the shape; false while not active and enabled, and
  // always false for edge colliders, which have no inside.
  bool OverlapPoint(Vec2 worldPoint) const;
  Bounds2D bounds() const;
  PhysicsMaterial2D material() const;
  virtual void GetShapePieces(std::vector<ShapePiece>& out) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The exact test in the collider object's frame; `toLocal` maps world to local space.
  virtual bool ShapeContains(const Affine& toWorld, const Affine& toLocal, Vec2 world) const = 0;
  // Every setting that shapes the fixtures, so that a change can be noticed.
  virtual void AppendShapeKey(std::vector<float>& key) const = 0;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;

  // The Box2D side; a copied component starts without one.
  struct Link {
    b2Body* body = nullptr;
    bool ownsBody = false;  // a static body of its own, when no Rigidbody2D carries it
    std::vector<b2Fixture*> fixtures;
    Affine relative;
    std::vector<float> key;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = default;
  };

  void SyncFixtures(PhysicsSystem& physics);
  void ReleaseFixtures(PhysicsSystem& physics);
  void BuildFixtures(b2Body& body);
  void MoveOwnBody();
  void Refilter();
  void FullKey(std::vector<float>& key, const Rigidbody2D* rb) const;
  PhysicsMaterial2D MaterialWith(const Rigidbody2D* rb) const;

  Link link_;
};

}  // namespace eng
