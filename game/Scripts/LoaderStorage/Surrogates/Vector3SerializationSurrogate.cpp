/*
 * Turns a 3-vector into a class node of three floats and back, leaving the node's layout and the
 * number conversion to the FloatMembers helpers.
 */
#include "game/Scripts/LoaderStorage/Surrogates/Vector3SerializationSurrogate.h"

#include "game/Scripts/LoaderStorage/Surrogates/FloatMembers.h"

using namespace eng::nrbf;

ClassNode Vector3SerializationSurrogate::GetObjectData(const Vec3& v) {
  return surrogates::FloatClass(kTypeName, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
}

Expected<Vec3> Vector3SerializationSurrogate::SetObjectData(const ClassNode& node,
                                                            std::size_t offset) {
  // Members are read in x, y, z order and the first failure is returned, so a node with several
  // bad members reports just one.
  Expected<float> x = surrogates::FloatMember(node, "x", offset);
  if (!x) return x.error();
  Expected<float> y = surrogates::FloatMember(node, "y", offset);
  if (!y) return y.error();
  Expected<float> z = surrogates::FloatMember(node, "z", offset);
  if (!z) return z.error();
  return Vec3{*x, *y, *z};
}
