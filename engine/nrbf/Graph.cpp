/*
 * Supplies the value conversions and lookups behind the object-graph model. Primitive factories
 * pack a value into a zero-extended 64-bit pattern, and the As... methods and ToNumber unpack it
 * according to the type tag. Graph hands out indices into one growing vector of nodes, which is
 * what lets nodes refer to each other freely.
 */
#include "engine/nrbf/Graph.h"

#include <bit>
#include <charconv>

#include "engine/nrbf/Result.h"

namespace eng::nrbf {

std::string Error::ToString() const {
  return message + " at byte offset " + std::to_string(offset);
}

// A type cast from a raw byte may match no enumerator; it then leaves the switch and reads as
// "unknown".
std::string_view PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "unknown";
}

// A result of 0 does not mean an empty value: Char and Decimal have to be read by their own rules.
std::size_t PrimitiveWireSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

// Also serves as the check on type bytes from a stream: 4, for example, is no enumerator and gives
// false.
bool IsValuePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Double:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::Single:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
      return true;
    default:
      return false;
  }
}

Primitive Primitive::Single(float v) {
  // Passing through 32 bits keeps the upper half zero: 1.0f is stored as 0x3F800000.
  return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(v), {}};
}
Primitive Primitive::Double(double v) {
  return {PrimitiveType::Double, std::bit_cast<std::uint64_t>(v), {}};
}
Primitive Primitive::Int32(std::int32_t v) {
  // Casting to unsigned 32 bits first prevents sign extension: -1 is stored as 0xFFFFFFFF, not as
  // 64 set bits. Equality compares the raw bits, so this must match what a reader of four bytes
  // stores.
  return {PrimitiveType::Int32, static_cast<std::uint32_t>(v), {}};
}
Primitive Primitive::Int64(std::int64_t v) {
  return {PrimitiveType::Int64, static_cast<std::uint64_t>(v), {}};
}

float Primitive::AsSingle() const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}
double Primitive::AsDouble() const {
  return std::bit_cast<double>(bits);
}

// Narrowing to the type's own width brings the sign back: an SByte with bits 0xFF becomes -1,
// where a plain 64-bit cast would give 255.
std::int64_t Primitive::AsSigned() const {
  switch (type) {
    case PrimitiveType::SByte:
      return static_cast<std::int8_t>(bits);
    case PrimitiveType::Int16:
      return static_cast<std::int16_t>(bits);
    case PrimitiveType::Int32:
      return static_cast<std::int32_t>(bits);
    default:
      return static_cast<std::int64_t>(bits);
  }
}

std::optional<double> Primitive::ToNumber() const {
  switch (type) {
    case PrimitiveType::Single:
      return AsSingle();
    case PrimitiveType::Double:
      return AsDouble();
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
      // Int64 values beyond 2^53 in magnitude may be rounded here.
      return static_cast<double>(AsSigned());
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
      return static_cast<double>(bits);
    case PrimitiveType::Decimal: {
      double d = 0;
      const char* end = text.data() + text.size();
      auto [p, ec] = std::from_chars(text.data(), end, d);
      // The whole text must be a number: "1.5" converts, while "1.5x", an empty text or a value
      // out of range for double gives none.
      if (ec != std::errc() || p != end) return std::nullopt;
      return d;
    }
    default:
      return std::nullopt;
  }
}

// Linear search that returns the first match; the pointer is valid until the members vector
// changes.
const Member* ClassNode::Find(std::string_view memberName) const {
  for (const Member& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

NodeRef Graph::AddNode(Node node) {
  // Growth may relocate the nodes, so references and pointers obtained from operator[] do not
  // survive an add, while NodeRefs do.
  nodes_.push_back(std::move(node));
  return NodeRef{static_cast<std::uint32_t>(nodes_.size() - 1)};
}

}  // namespace eng::nrbf
