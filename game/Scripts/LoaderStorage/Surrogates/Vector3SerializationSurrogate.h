// Maps the 3-vector to and from its serialized form: a value-type class
// "BoltBuggies.Engine.Vector3" of the engine library with three Single members "x", "y", "z"
// in that order (the member layout of the C# peer's struct of public float fields).
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"
#include "game/Scripts/LoaderStorage/Vec3.h"

class Vector3SerializationSurrogate {
 public:
  static constexpr std::string_view kTypeName = "BoltBuggies.Engine.Vector3";

  static eng::nrbf::ClassNode GetObjectData(const Vec3& v);
  // Takes the members named "x", "y", "z" as 32-bit floats, whatever the class is called:
  // a Single keeps its bits, other numeric primitives convert, a missing or null member reads
  // as zero. Fails (at `offset`, the node's record) when one of them is not a number.
  static eng::nrbf::Expected<Vec3> SetObjectData(const eng::nrbf::ClassNode& node,
                                                 std::size_t offset);
};
