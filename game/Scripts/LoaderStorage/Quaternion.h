// A rotation quaternion of 32-bit floats, the shape QuaternionSerializationSurrogate maps.
// The car records hold none; it exists so the serializer's surrogate set is complete.
#pragma once

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quaternion&) const = default;
};
