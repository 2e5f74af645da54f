/*
 * Turns a quaternion into a class node of four floats and back, leaving the node's layout and the
 * number conversion to the FloatMembers helpers.
 */
#include "game/Scripts/LoaderStorage/Surrogates/QuaternionSerializationSurrogate.h"

#include "game/Scripts/LoaderStorage/Surrogates/FloatMembers.h"

using namespace eng::nrbf;

ClassNode QuaternionSerializationSurrogate::GetObjectData(const Quaternion& q) {
  return surrogates::FloatClass(kTypeName, {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
}

Expected<Quaternion> QuaternionSerializationSurrogate::SetObjectData(const ClassNode& node,
                                                                     std::size_t offset) {
  Quaternion q;
  // All four fields are overwritten, so the default w of 1 does not survive a missing "w".
  for (auto [name, field] : {std::pair{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}}) {
    Expected<float> v = surrogates::FloatMember(node, name, offset);
    if (!v) return v.error();
    *field = *v;
  }
  return q;
}
