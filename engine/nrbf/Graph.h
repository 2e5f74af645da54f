// The object-graph model that MS-NRBF streams ([MS-NRBF], the .NET binary object serializer's
// format) encode: class objects with named, typed members, strings, arrays, primitive values
// and null. Objects are nodes owned by a Graph and referred to by index (NodeRef), so shared
// references and cycles are plain data and nothing leaks; identity is the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::nrbf {

// [MS-NRBF] 2.1.2.3 PrimitiveTypeEnumeration. Values are the wire values.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,    // only as a wire marker; never the type of a Primitive value
  String = 18,  // only as a wire marker; strings are StringNode objects
};

// [MS-NRBF] 2.1.2.2 BinaryTypeEnumeration: the declared type of a member or array element.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// [MS-NRBF] 2.4.1.1 BinaryArrayTypeEnumeration.
enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

std::string_view PrimitiveTypeName(PrimitiveType type);
// Bytes a value of the type takes on the wire, 0 for the variable-length ones (Char, Decimal)
// and for the markers Null and String.
std::size_t PrimitiveWireSize(PrimitiveType type);
bool IsValuePrimitive(PrimitiveType type);  // a type a Primitive value may have

// One primitive value. The payload is kept as the wire holds it: `bits` holds the
// little-endian bit pattern of fixed-size types (zero-extended), `text` the decimal string of
// Decimal; a Char keeps its Unicode code point in `bits`.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::uint64_t bits = 0;
  std::string text;

  static Primitive Boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u, {}}; }
  static Primitive Single(float v);
  static Primitive Double(double v);
  static Primitive Int32(std::int32_t v);
  static Primitive Int64(std::int64_t v);
  static Primitive Of(PrimitiveType type, std::uint64_t bits) { return {type, bits, {}}; }

  bool AsBoolean() const { return bits != 0; }
  float AsSingle() const;         // precondition: type == Single
  double AsDouble() const;        // precondition: type == Double
  std::int64_t AsSigned() const;  // sign-extends the signed integer types
  // The value as a double for every numeric type (integers, Single, Double, Decimal, Char,
  // Boolean); none for TimeSpan and DateTime.
  std::optional<double> ToNumber() const;

  bool operator==(const Primitive&) const = default;
};

struct NodeRef {
  std::uint32_t index = 0;
  bool operator==(const NodeRef&) const = default;
};

struct Null {
  bool operator==(const Null&) const = default;
};

// A member or element value: null, a primitive held in place, or a reference to a node.
using Value = std::variant<Null, Primitive, NodeRef>;

// The declared type of a member or of an array's elements. `className` is set for Class and
// SystemClass, `library` for Class; `primitive` for Primitive and PrimitiveArray.
struct TypeInfo {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string className;
  std::string library;

  static TypeInfo Of(BinaryType kind) { return {kind, PrimitiveType::Int32, {}, {}}; }
  static TypeInfo OfPrimitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static TypeInfo OfClass(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
  }
  bool operator==(const TypeInfo&) const = default;
};

struct Member {
  std::string name;
  TypeInfo type;
  Value value;
};

// A class object. `library` is the full library name; empty means a system class (mscorlib).
// `valueType` marks a .NET value type: the writer nests it in place wherever it is referenced
// (each reference gets its own copy), and the reader sets it for nested class records.
struct ClassNode {
  std::string name;
  std::string library;
  bool valueType = false;
  // False when the stream carried no member types (ClassWithMembers, SystemClassWithMembers);
  // the members' types then read as Object. The writer always writes the types.
  bool hasMemberTypes = true;
  std::vector<Member> members;

  const Member* Find(std::string_view memberName) const;  // none when absent
};

struct StringNode {
  std::string value;  // UTF-8 bytes as stored
};

// An array. `lengths` has one entry per dimension (rank); `lowerBounds` is empty or one per
// dimension; `elements` holds the product of the lengths in row-major order.
struct ArrayNode {
  ArrayShape shape = ArrayShape::Single;
  std::vector<std::int32_t> lengths;
  std::vector<std::int32_t> lowerBounds;
  TypeInfo elementType;
  std::vector<Value> elements;
};

struct Node {
  std::variant<ClassNode, StringNode, ArrayNode> data;
  // Set by the reader: the object id in the stream and the byte offset of the node's record.
  std::int32_t objectId = 0;
  std::size_t offset = 0;

  const ClassNode* AsClass() const { return std::get_if<ClassNode>(&data); }
  const StringNode* AsString() const { return std::get_if<StringNode>(&data); }
  const ArrayNode* AsArray() const { return std::get_if<ArrayNode>(&data); }
};

class Graph {
 public:
  NodeRef Add(ClassNode node) { return AddNode(Node{std::move(node), 0, 0}); }
  NodeRef Add(StringNode node) { return AddNode(Node{std::move(node), 0, 0}); }
  NodeRef Add(ArrayNode node) { return AddNode(Node{std::move(node), 0, 0}); }
  NodeRef AddNode(Node node);

  // Precondition: ref refers to a node of this graph (Contains(ref)).
  const Node& operator[](NodeRef ref) const { return nodes_[ref.index]; }
  Node& operator[](NodeRef ref) { return nodes_[ref.index]; }
  bool Contains(NodeRef ref) const { return ref.index < nodes_.size(); }
  std::size_t size() const { return nodes_.size(); }

  NodeRef root;  // the object the stream's header names

 private:
  std::vector<Node> nodes_;
};

}  // namespace eng::nrbf
