// Transform: an object's place in its parent's space (position, rotation about z in degrees,
// scale) and its place in the hierarchy (parent, ordered children). World values are
// computed through the parent chain on request.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace eng {

class Object;

// A 2D affine map with a separate z: x' = a*x + c*y + tx, y' = b*x + d*y + ty, z' = sz*z + tz.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
  Vec3 Apply(Vec3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
  }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine operator*(const Affine& r) const;
  // The axis-aligned bounds of a rectangle mapped through this.
  Rect ApplyToRect(const Rect& r) const;
  Affine Inverse() const;
  static Affine Trs(Vec3 t, float degrees, Vec3 s);
};

class Transform final : public Entity {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;

  Object& object() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localEulerZ() const { return localEulerZ_; }
  void SetLocalEulerZ(float degrees);
  Vec3 localEulerAngles() const { return {0, 0, localEulerZ_}; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float eulerZ() const;
  void SetEulerZ(float degrees);
  // Product of the scales up the chain (exact only without rotated non-uniform parents).
  Vec3 lossyScale() const;

  Affine localToWorld() const;
  Affine localAffine() const;
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return localToWorld().Inverse().Apply(world); }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  // Refused (returns false) when newParent is this transform or one of its descendants.
  bool SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform& ancestor) const;
  Transform* Find(std::string_view childName) const;
  Transform* root();

 private:
  friend class World;
  void Detach();

  Object* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  float localEulerZ_ = 0;
  // The turn's cosine and sine, kept with it: world positions walk the chain of parents many
  // times a frame, and most of the chain does not turn between two frames.
  float turnCos_ = 1, turnSin_ = 0;
  Vec3 localScale_ = Vec3::One();
};

}  // namespace eng
