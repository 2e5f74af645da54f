// Joint2D: the base of the 2D joints. A joint sits on an object with a Rigidbody2D (one is
// added when missing) and holds that body to `connectedBody`, or to a fixed point of the
// world when it was never given one (a connected body that dies leaves the joint loose). Anchors
// are in the local space of each side's object (scaled); with autoConfigureConnectedAnchor the
// connected anchor is set, when the joint is made, to the point under the own anchor. Settings are
// plain fields picked up at the next physics step; changing a body or an anchor remakes the Box2D
// joint.
//
// Destroying or disabling the component, or either body, frees the Box2D joint. A joint whose
// reaction exceeds breakForce (newtons) or breakTorque (newton-metres) breaks: its component
// is destroyed at the end of the frame.
#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace eng {

class PhysicsSystem;
class Rigidbody2D;

// A joint motor; speed in degrees per second (positive counter-clockwise), torque in N·m.
struct JointMotor2D {
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
};

class Joint2D : public Component {
 public:
  // The two bodies a joint ties and its anchors on each, in world space.
  struct Sides {
    b2Body* own;
    b2Body* other;
    Vec2 ownAnchor;  // world points
    Vec2 otherAnchor;
  };
  Ref<Rigidbody2D> connectedBody;
  Vec2 anchor;
  Vec2 connectedAnchor;  // in the world when there is no connected body
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;
  float breakForce = INFINITY;
  float breakTorque = INFINITY;

  Rigidbody2D* attachedRigidbody() const;
  // Whether Box2D holds the joint now (both bodies present, settings synced at a step).
  bool isConnected() const { return link_.joint != nullptr; }
  // As of the last step: the force and torque the joint applies to keep its bodies together.
  Vec2 reactionForce() const;
  float reactionTorque() const;

  void VisitRefs(RefVisitor& visit) override { visit(connectedBody); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  b2Joint* box2dJoint() const { return link_.joint; }

  virtual b2Joint* CreateJoint(b2World& world, const Sides& sides) = 0;
  // Settings that Box2D lets change on a live joint, applied before every step.
  virtual void UpdateJoint(b2Joint& joint, float dt) = 0;
  // Settings that need the joint remade when they change.
  virtual void AppendKey(std::vector<float>& key) const = 0;

 private:
  friend class PhysicsSystem;

  struct Link {
    b2Joint* joint = nullptr;
    b2Body* own = nullptr;
    b2Body* other = nullptr;
    std::vector<float> key;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = default;
  };

  void Sync(PhysicsSystem& physics, float dt);
  void FullKey(std::vector<float>& key) const;
  void ReleaseJoint(PhysicsSystem& physics);
  void ReleaseIfOn(PhysicsSystem& physics, const b2Body* body);
  void ForgetJoint() { link_ = Link(); }
  bool Overloaded(float dt) const;

  Link link_;
  bool broken_ = false;  // stays loose through the rest of the frame until destroyed
};

}  // namespace eng
