// Rigidbody2D: puts its object under 2D physics. The body moves its object's transform after
// every physics step; moving the transform from code teleports the body at the next step.
// Colliders on the object and on descendants without a body of their own make its shape.
//
// Units: world units, seconds, degrees (rotation, angular velocity in degrees per second),
// torques in newton-metres. Defaults: dynamic, automatic mass from the colliders' areas and
// densities (a body without colliders weighs 1 and turns like a disc of radius 0.25), drag 0,
// angular drag 0.05, gravity scale 1. Needs a PhysicsSystem in the world;
// without one the settings are kept and the calls that act on the body do nothing.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;

namespace eng {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public ComponentT<Rigidbody2D> {
 public:
  // Material for the attached colliders that have none of their own.
  std::optional<PhysicsMaterial2D> sharedMaterial;
  // Rendering between steps: the transform shows the pose blended from the last two steps.
  bool interpolate = false;

  RigidbodyType2D bodyType() const { return settings_.type; }
  void SetBodyType(RigidbodyType2D type);
  bool simulated() const { return settings_.simulated; }
  void SetSimulated(bool simulated);

  float mass() const;
  // Sets the mass and switches automatic mass off; the rotational inertia keeps its shape.
  void SetMass(float mass);
  bool useAutoMass() const { return settings_.autoMass; }
  void SetUseAutoMass(bool automatic);
  float drag() const { return settings_.drag; }
  void SetDrag(float drag);
  float angularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float drag);
  float gravityScale() const { return settings_.gravityScale; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return settings_.fixedRotation; }
  void SetFreezeRotation(bool freeze);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;  // the body's pose as of the last step or teleport
  float rotation() const;
  Vec2 centerOfMass() const;  // in the body's frame
  Vec2 worldCenterOfMass() const;
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Positive turns counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves through the next step (kinematic bodies push what they meet on the way).
  void MovePosition(Vec2 worldPosition);
  void MoveRotation(float degrees);

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class Collider2D;
  friend class Joint2D;

  struct Settings {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool simulated = true;
    bool autoMass = true;
    bool fixedRotation = false;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    Vec2 velocity;
    float angularVelocity = 0;  // radians per second, as Box2D keeps it
  };
  // The Box2D side; a copied component starts without one.
  struct Link {
    b2Body* body = nullptr;
    bool massDirty = false;
    Vec2 writtenPosition;  // what the last write-back left in the transform
    float writtenRotation = 0;
    Vec2 previousPosition;  // the body's pose before the last step, for interpolation
    float previousRotation = 0;
    std::optional<Vec2> movePosition;
    std::optional<float> moveRotation;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = default;
  };

  void CreateBody(PhysicsSystem& physics);
  void ApplySettings();
  void ApplyMass();
  void Teleport();
  void BeforeStep(float dt);
  void AfterStep();
  void WriteBack();
  void RecordWritten();
  void ShowBlended(float alpha);

  Settings settings_;
  Link link_;
};

}  // namespace eng
