/*
 * Keeps placement relative to the parent and derives every world value on demand by walking parent
 * pointers up to the root, so moving a parent needs no update of its children. World setters go
 * the other way, converting into the parent's space and storing only local fields. SetParent uses
 * both directions to hold an object still while its links change, then tells the owning object. A
 * child's parent pointer and its entry in the parent's ordered list must change together, and the
 * links must never form a cycle.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace eng {

// The right-hand map acts first. With this scaling by 2 and r moving by 3 in x, tx is 2 * 3 = 6;
// with the operands swapped it stays 3.
Affine Affine::operator*(const Affine& r) const {
  Affine o;
  o.a = a * r.a + c * r.b;
  o.b = b * r.a + d * r.b;
  o.c = a * r.c + c * r.d;
  o.d = b * r.c + d * r.d;
  o.tx = a * r.tx + c * r.ty + tx;
  o.ty = b * r.tx + d * r.ty + ty;
  o.sz = sz * r.sz;
  o.tz = sz * r.tz + tz;
  return o;
}

Rect Affine::ApplyToRect(const Rect& r) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                 Vec2{r.x + r.width, r.y + r.height}}) {
    const Vec3 p = Apply(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  Affine o;
  if (det == 0 || sz == 0) return o;  // a collapsed map has no inverse; identity is harmless
  o.a = d / det;
  o.b = -b / det;
  o.c = -c / det;
  o.d = a / det;
  // Uses the inverted a to d from above, so it must follow them. For scale 2 and tx 6, o.a is 0.5
  // and o.tx is -3, which takes 10 back to 2.
  o.tx = -(o.a * tx + o.c * ty);
  o.ty = -(o.b * tx + o.d * ty);
  o.sz = 1 / sz;
  o.tz = -tz / sz;
  return o;
}

Affine Affine::Trs(Vec3 t, float degrees, Vec3 s) {
  // Most pieces are not turned, and every world position walks its chain of parents.
  float cs = 1, sn = 0;
  if (degrees != 0) {
    const float r = degrees * kDegToRad;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, s.z, t.z};
}

// The angle must change through here, or localAffine would go on using the old cosine and sine.
void Transform::SetLocalEulerZ(float degrees) {
  localEulerZ_ = degrees;
  const Affine turned = Affine::Trs({}, degrees, Vec3::One());
  turnCos_ = turned.a;
  turnSin_ = turned.b;
}

Affine Transform::localAffine() const {
  const Vec3 t = localPosition_, s = localScale_;
  return {turnCos_ * s.x, turnSin_ * s.x, -turnSin_ * s.y, turnCos_ * s.y, t.x, t.y, s.z, t.z};
}

Affine Transform::localToWorld() const {
  Affine m = localAffine();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localAffine() * m;
  return m;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->localToWorld().Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->localToWorld().Inverse().Apply(world) : world;
}

// Plain sum without wrapping: 350 under a parent at 20 gives 370.
float Transform::eulerZ() const {
  float z = localEulerZ_;
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localEulerZ_;
  return z;
}

void Transform::SetEulerZ(float degrees) {
  SetLocalEulerZ(degrees - (parent_ ? parent_->eulerZ() : 0.f));
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return true;
  // IsChildOf also returns true for the transform itself, so this refuses both cases that would
  // make the parent walks endless.
  if (newParent && newParent->IsChildOf(*this)) return false;
  // World values and the active state are read before Detach, because they depend on the old
  // parent.
  const Vec3 worldPos = position();
  const float worldRot = eulerZ();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  Detach();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerZ(worldRot);
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    auto div = [](float v, float by) { return by == 0 ? v : v / by; };
    // Local scale is world scale over the new parent's: 6 under a parent of 2 becomes 3. An axis
    // with parent scale 0 keeps the world value instead of dividing by zero.
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  owner_->OnParentChanged(wasActive);
  return true;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_->RootIndex();
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts positions after this transform was taken out. Moving A of A, B, C to a huge
  // index clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->object().name() == childName) return c;
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace eng
