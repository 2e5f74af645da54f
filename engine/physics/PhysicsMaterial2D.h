// PhysicsMaterial2D: how a surface grips and bounces. A value, shared by copying it onto the
// colliders or bodies that use it. Friction pairs combine as sqrt(a * b), bounciness as max.
#pragma once

namespace eng {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace eng
