/*
 * Keeps each collider's Box2D fixtures in step with its settings and transform. SyncFixtures finds
 * the carrying body, computes the collider's frame relative to it and a key of all settings, and
 * rebuilds the fixtures when the body, frame or key differs from what link_ remembers. A collider
 * without a usable Rigidbody2D gets a static body of its own, which is moved rather than rebuilt.
 * The shape itself comes from the subclass through GetShapePieces, which bounds() uses too, while
 * OverlapPoint goes through ShapeContains and needs no fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

// Compares exactly, and just the 2D part: a change in depth alone does not rebuild fixtures.
bool SameAffine(const Affine& p, const Affine& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// The collider's frame in its body's frame. Built from the local transforms between the two
// (and the body object's scale, which Box2D bodies do not carry), so that it stays bit-equal
// while the body moves and a moving body never rebuilds its fixtures.
Affine RelativeTo(const Transform& collider, const Transform& bodyFrame) {
  // With a body scaled by 2 and the collider's object 3 along x below it, the chain holds 3 and
  // the result 6. When the collider is its own frame the loop does nothing and just the scale is
  // left.
  Affine chain;
  for (const Transform* t = &collider; t && t != &bodyFrame; t = t->parent())
    chain = t->localAffine() * chain;
  return Affine::Trs({}, 0, bodyFrame.lossyScale()) * chain;
}

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}

float MaxScale(const Affine& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// Box2D's polygon Set asserts on too few, too many or degenerate points, so those are filtered out
// first. The absolute value of the area sum accepts either winding, as a mirrored scale reverses
// it.
bool UsablePolygon(const std::vector<b2Vec2>& pts) {
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
  float twiceArea = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const b2Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    if (b2Distance(a, b) <= b2_linearSlop) return false;
    twiceArea += b2Cross(a, b);
  }
  return std::abs(twiceArea) > 2 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Asked for every collider at every step: one walk up, no list built, no casts tried. Under
  // an inactive object no body counts; an active one has only active ancestors.
  if (!object().activeInHierarchy()) return nullptr;
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (t->object().isDestroyed()) return nullptr;
    // A disabled or destroyed Rigidbody2D is passed over and the walk goes on to the parents.
    for (const auto& c : t->object().components())
      if (c->exactClass() == Rigidbody2D::ExactClass() && !c->isDestroyed() && c->enabled())
        return static_cast<Rigidbody2D*>(c.get());
  }
  return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!isActiveAndEnabled()) return false;
  const Affine toWorld = transform().localToWorld();
  // A transform flattened to a line or point, such as by a zero scale, has no inverse and no
  // inside.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  return ShapeContains(toWorld, toWorld.Inverse(), worldPoint);
}

Bounds2D Collider2D::bounds() const {
  std::vector<ShapePiece> pieces;
  GetShapePieces(pieces);
  const Affine m = transform().localToWorld();
  // Starts inside out so that the first point or circle sets all four sides.
  Bounds2D b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  auto grow = [&b](Vec2 p, float r) {
    b.min = {std::min(b.min.x, p.x - r), std::min(b.min.y, p.y - r)};
    b.max = {std::max(b.max.x, p.x + r), std::max(b.max.y, p.y + r)};
  };
  for (const ShapePiece& piece : pieces) {
    if (piece.kind == ShapePiece::Kind::Circle)
      grow(m.Apply(piece.center).xy(), piece.radius * MaxScale(m));
    for (Vec2 p : piece.points) grow(m.Apply(p).xy(), 0);
  }
  // Without pieces the box would stay infinite and inside out; it becomes a single point at the
  // offset.
  if (pieces.empty()) {
    const Vec2 at = m.Apply(offset).xy();
    return {at, at};
  }
  return b;
}

// The walk up to the body is skipped when the collider's own material decides anyway.
PhysicsMaterial2D Collider2D::material() const {
  return MaterialWith(sharedMaterial ? nullptr : attachedRigidbody());
}

PhysicsMaterial2D Collider2D::MaterialWith(const Rigidbody2D* rb) const {
  if (sharedMaterial) return *sharedMaterial;
  if (rb && rb->sharedMaterial) return *rb->sharedMaterial;
  return {};
}

void Collider2D::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Of(world())) physics->Add(*this);
}

void Collider2D::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Of(world())) physics->Remove(*this);
}

// A setting that BuildFixtures uses must also be in this key, or changing it goes unnoticed. The
// layer is here too, so a layer change makes new fixtures and their collisions are filtered
// afresh.
void Collider2D::FullKey(std::vector<float>& key, const Rigidbody2D* rb) const {
  key.clear();
  AppendShapeKey(key);
  const PhysicsMaterial2D m = MaterialWith(rb);
  key.insert(key.end(), {offset.x, offset.y, density, m.friction, m.bounciness,
                         isTrigger ? 1.f : 0.f, static_cast<float>(object().layer())});
}

void Collider2D::SyncFixtures(PhysicsSystem& physics) {
  Rigidbody2D* const attached = attachedRigidbody();
  // An attached body not yet present in Box2D counts as none here, and the collider stands on a
  // static body meanwhile. The key still takes the attached one, because material() in
  // BuildFixtures does the same.
  Rigidbody2D* rb = attached && attached->link_.body ? attached : nullptr;
  const Transform& frame = rb ? rb->transform() : transform();
  const Affine relative = RelativeTo(transform(), frame);
  // Every collider is checked at every step: the key is built in one buffer kept for it.
  static thread_local std::vector<float> key;
  FullKey(key, attached);
  const bool sameBody = rb ? (!link_.ownsBody && link_.body == rb->link_.body) : link_.ownsBody;
  if (sameBody && SameAffine(relative, link_.relative) && key == link_.key) {
    // The relative frame of a static collider holds just its scale, so a move or turn of the
    // object shows up here and not in the comparison above.
    if (link_.ownsBody) MoveOwnBody();
    return;
  }
  // Must come before link_ is filled in: it needs the old body and fixtures, and resets the whole
  // link.
  ReleaseFixtures(physics);
  link_.relative = relative;
  link_.key = key;
  if (rb) {
    link_.body = rb->link_.body;
    rb->link_.massDirty = true;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    link_.body = physics.box2d().CreateBody(&def);
    link_.ownsBody = true;
    MoveOwnBody();
  }
  BuildFixtures(*link_.body);
}

void Collider2D::MoveOwnBody() {
  const Vec2 at = transform().position().xy();
  const float angle = transform().eulerZ() * kDegToRad;
  // An unmoved static body is left alone, sparing Box2D the update of its fixtures' place in the
  // broad phase.
  const b2Transform& now = link_.body->GetTransform();
  if (now.p.x != at.x || now.p.y != at.y || link_.body->GetAngle() != angle)
    link_.body->SetTransform(ToB2(at), angle);
}

void Collider2D::BuildFixtures(b2Body& body) {
  std::vector<ShapePiece> pieces;
  GetShapePieces(pieces);
  const Affine& m = link_.relative;
  const PhysicsMaterial2D mat = material();
  b2FixtureDef def;
  def.density = density;
  def.friction = mat.friction;
  def.restitution = mat.bounciness;
  def.isSensor = isTrigger;
  // ContactRecorder reads this pointer back to get from a fixture to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  auto add = [&](const b2Shape& shape) {
    // CreateFixture clones the shape, so the local shapes below may go out of scope.
    def.shape = &shape;
    link_.fixtures.push_back(body.CreateFixture(&def));
  };
  for (const ShapePiece& piece : pieces) {
    if (piece.kind == ShapePiece::Kind::Circle) {
      b2CircleShape circle;
      circle.m_p = ToB2(m.Apply(piece.center).xy());
      circle.m_radius = piece.radius * MaxScale(m);
      // Pieces too small for Box2D are left out; the collider then has a body but perhaps no
      // fixtures, and is not rebuilt until something changes.
      if (circle.m_radius > b2_linearSlop) add(circle);
    } else if (piece.kind == ShapePiece::Kind::Polygon) {
      std::vector<b2Vec2> pts;
      for (Vec2 p : piece.points) pts.push_back(ToB2(m.Apply(p).xy()));
      b2PolygonShape polygon;
      if (!UsablePolygon(pts)) continue;
      polygon.Set(pts.data(), static_cast<int32>(pts.size()));
      add(polygon);
    } else {
      // Each neighbouring pair of points makes one edge, so 4 points give at most 3, and the line
      // is not closed.
      for (size_t i = 0; i + 1 < piece.points.size(); ++i) {
        const b2Vec2 a = ToB2(m.Apply(piece.points[i]).xy());
        const b2Vec2 b = ToB2(m.Apply(piece.points[i + 1]).xy());
        if (b2Distance(a, b) <= b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        add(edge);
      }
    }
  }
}

void Collider2D::Refilter() {
  for (b2Fixture* f : link_.fixtures) f->Refilter();
}

void Collider2D::ReleaseFixtures(PhysicsSystem& physics) {
  if (!link_.body) return;
  if (link_.ownsBody) {
    physics.box2d().DestroyBody(link_.body);
  } else {
    // The body is shared with the Rigidbody2D and perhaps other colliders, so its fixtures go one
    // by one; DestroyBody above takes its fixtures along. Either way Box2D reports EndContact for
    // touching contacts, so the collider must still exist here.
    for (b2Fixture* f : link_.fixtures) link_.body->DestroyFixture(f);
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(link_.body->GetUserData().pointer))
      rb->link_.massDirty = true;
  }
  // Clears the pointers to what was just destroyed, which also makes a second call do nothing.
  link_ = Link();
}

}  // namespace eng
