// Maps the quaternion to and from its serialized form: a value-type class
// "BoltBuggies.Engine.Quaternion" of the engine library with four Single members "x", "y",
// "z", "w" in that order. Saved cars hold no quaternion; this completes the surrogate set.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"
#include "game/Scripts/LoaderStorage/Quaternion.h"

class QuaternionSerializationSurrogate {
 public:
  static constexpr std::string_view kTypeName = "BoltBuggies.Engine.Quaternion";

  static eng::nrbf::ClassNode GetObjectData(const Quaternion& q);
  // As Vector3SerializationSurrogate::SetObjectData, for "x", "y", "z", "w"; a missing "w"
  // reads as zero like the others.
  static eng::nrbf::Expected<Quaternion> SetObjectData(const eng::nrbf::ClassNode& node,
                                                       std::size_t offset);
};
