/*
 * Decodes a binary stream into a Graph in one forward pass. StreamReader::Run checks the header,
 * then loops over top-level records; ReadObject, ReadClassValues, ReadElements and ReadValue call
 * each other for nested content. Object ids map to graph nodes through objects_, where a reference
 * may create a placeholder that a later definition fills, and class layouts are kept so that later
 * records can reuse them. Sizes are checked against the remaining bytes and two stream-wide
 * budgets before large allocations. Failures travel as ReadError exceptions, which Read turns into
 * an Error with a byte offset.
 */
#include "engine/nrbf/Reader.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/Wire.h"

namespace eng::nrbf {
namespace {

// Thrown by StreamReader::Fail from any depth of the recursion and caught in Read, so it does not
// leave this file's public function.
struct ReadError {
  std::string message;
  std::size_t offset;
};

// Takes the raw byte rather than the enum because error messages also need a name for bytes that
// match no record type.
std::string RecordName(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::SerializedStreamHeader:
      return "SerializationHeader";
    case RecordType::ClassWithId:
      return "ClassWithId";
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
      return "BinaryObjectString";
    case RecordType::BinaryArray:
      return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
      return "MemberReference";
    case RecordType::ObjectNull:
      return "ObjectNull";
    case RecordType::MessageEnd:
      return "MessageEnd";
    case RecordType::BinaryLibrary:
      return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
      return "ArraySingleObject";
    case RecordType::ArraySingleString:
      return "ArraySingleString";
    case RecordType::MethodCall:
      return "MethodCall";
    case RecordType::MethodReturn:
      return "MethodReturn";
  }
  return "unknown record type " + std::to_string(type);
}

// Tells the records that define an object id, and so produce a node, from headers, nulls,
// references and libraries.
bool IsObjectRecord(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// Separates a byte that means nothing in the format from a real record in the wrong place, so
// FailRecord can word the error accordingly. The two method records lie outside the contiguous
// range and are tested by name.
bool IsKnownRecord(std::uint8_t type) {
  return type <= static_cast<std::uint8_t>(RecordType::ArraySingleString) ||
         type == static_cast<std::uint8_t>(RecordType::MethodCall) ||
         type == static_cast<std::uint8_t>(RecordType::MethodReturn);
}

// The member layout a class record defines; ClassWithId records reuse it by object id.
struct Metadata {
  std::string name;
  std::string library;
  // When false, types is still filled, with Object for each member, so names and types have equal
  // length and can be indexed together.
  bool hasTypes;
  std::vector<std::string> names;
  std::vector<TypeInfo> types;
};

// Object ids are chosen by the stream: spread them so that no choice of ids makes the
// tables degrade into lists.
struct IdHash {
  std::size_t operator()(std::int32_t id) const {
    // The id goes through unsigned 32 bits so that a negative one is not sign-extended. The low
    // bits of a product depend only on the low bits of the id, so the shift discards the weakest
    // ones.
    return static_cast<std::size_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> 17);
  }
};

// Counts characters only; the TypeInfo objects themselves are covered by the sizeof terms where
// members and metadata are charged.
std::uint64_t TypeBytes(const TypeInfo& t) {
  return t.className.size() + t.library.size();
}

// What is known about one object id. While defined is false the id has only been referenced, and
// index points at a placeholder node.
struct ObjectSlot {
  std::uint32_t index;
  bool defined;
  std::size_t firstSeen;  // offset of the first record that named this id
};

class StreamReader {
 public:
  StreamReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
      : data_(bytes), limits_(limits) {
    // Both budgets grow with the input and are spent over the whole stream without refunds. With a
    // base of 1000 slots and 4 per byte, a 500-byte stream could fill 3000 slots in total, however
    // they are divided among objects.
    slotBudget_ = limits.baseSlots + limits.slotsPerByte * bytes.size();
    byteBudget_ = limits.baseBuiltBytes + limits.builtBytesPerByte * bytes.size();
  }

  // Works once per reader, since the graph is moved out at the end. The header comes first, then
  // records up to MessageEnd; the checks on references and the root have to wait until all records
  // are read, because ids may be used before they are defined.
  Graph Run() {
    std::size_t start = pos_;
    std::uint8_t type = U8("record type");
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("the stream does not start with a SerializationHeader record (found " +
               RecordName(type) + ")",
           start);
    }
    std::int32_t rootId = I32("SerializationHeader root id");
    // Read to step over the field; its value is not used.
    I32("SerializationHeader header id");
    std::size_t versionAt = pos_;
    std::int32_t major = I32("SerializationHeader major version");
    std::int32_t minor = I32("SerializationHeader minor version");
    if (major != 1 || minor != 0) {
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor) +
               " (expected 1.0)",
           versionAt);
    }

    for (;;) {
      // Saved before the type byte is consumed, so errors and node offsets point at the beginning
      // of the record.
      start = pos_;
      // Checked ahead of U8 so that a stream ending between records is reported as lacking its
      // MessageEnd.
      if (pos_ >= data_.size()) Fail("truncated stream: no MessageEnd record", pos_);
      type = U8("record type");
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
      } else if (IsObjectRecord(type)) {
        // Top-level records start at depth 0 and are not value types nested in another object.
        ReadObject(type, start, 0, false);
      } else {
        FailRecord(type, start, "between objects");
      }
    }
    if (pos_ != data_.size()) {
      Fail(std::to_string(data_.size() - pos_) + " unexpected bytes after the MessageEnd record",
           pos_);
    }
    // The table's iteration order is unspecified, so the undefined id seen earliest in the stream
    // is picked, which makes the reported error independent of hashing.
    const std::pair<const std::int32_t, ObjectSlot>* dangling = nullptr;
    for (const auto& entry : objects_) {
      if (!entry.second.defined &&
          (dangling == nullptr || entry.second.firstSeen < dangling->second.firstSeen)) {
        dangling = &entry;
      }
    }
    if (dangling != nullptr) {
      Fail("dangling reference: object id " + std::to_string(dangling->first) + " is never defined",
           dangling->second.firstSeen);
    }
    // A slot found here is certainly defined, since undefined ones have failed above. The offset 1
    // in the error is that of the root id field, right after the header's type byte.
    auto root = objects_.find(rootId);
    if (root == objects_.end()) {
      Fail("the root object id " + std::to_string(rootId) + " named by the header is not defined",
           1);
    }
    graph_.root = NodeRef{root->second.index};
    return std::move(graph_);
  }

 private:
  [[noreturn]] void Fail(std::string message, std::size_t offset) {
    throw ReadError{std::move(message), offset};
  }

  [[noreturn]] void FailRecord(std::uint8_t type, std::size_t offset, const char* where) {
    // The tests go from general to specific: a meaningless byte, then a method record, and finally
    // a valid record in the wrong position, for which where completes the sentence.
    if (!IsKnownRecord(type)) Fail("unknown record type " + std::to_string(type), offset);
    if (type == static_cast<std::uint8_t>(RecordType::MethodCall) ||
        type == static_cast<std::uint8_t>(RecordType::MethodReturn)) {
      Fail("record type " + RecordName(type) +
               " is not supported (remoting messages are not object graphs)",
           offset);
    }
    Fail("record " + RecordName(type) + " is not valid " + where, offset);
  }

  // Does not wrap, because pos_ moves forward only after a check that enough bytes remain.
  std::size_t Left() const { return data_.size() - pos_; }

  void Need(std::size_t n, const char* what) {
    // Compares with what is left instead of adding n to pos_, so a huge n cannot overflow the sum.
    if (Left() < n) {
      Fail("truncated " + std::string(what) + ": needs " + std::to_string(n) + " bytes, " +
               std::to_string(Left()) + " left",
           pos_);
    }
  }

  std::uint64_t Uint(std::size_t n, const char* what) {
    Need(n, what);
    std::uint64_t v = 0;
    // Little-endian: the bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234. With n at most 8, the shift
    // stays below 64.
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Uint(1, what)); }
  std::int32_t I32(const char* what) {
    // Reading four bytes as unsigned and then casting restores the sign: FF FF FF FF becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Uint(4, what)));
  }

  // Reads a count and rejects it early if the stream cannot hold that many items of at least
  // minBytesEach. Ten items of 4 bytes need 40, so 39 remaining bytes fail. Pass 0 where items may
  // take less than a byte each, as when a null run covers many array elements.
  std::int32_t Count(const char* what, std::size_t minBytesEach) {
    std::size_t at = pos_;
    std::int32_t n = I32(what);
    if (n < 0) Fail(std::string(what) + " is negative (" + std::to_string(n) + ")", at);
    // The product is formed in 64 bits, so a large count cannot wrap around and pass the test.
    if (minBytesEach > 0 && static_cast<std::uint64_t>(n) * minBytesEach > Left()) {
      Fail(std::string(what) + " " + std::to_string(n) + " exceeds what the remaining " +
               std::to_string(Left()) + " bytes can hold",
           at);
    }
    return n;
  }

  // LengthPrefixedString ([MS-NRBF] 2.1.1.6): a 7-bit encoded byte count of at most 5 bytes.
  std::string String(const char* what) {
    std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = U8(what);
      // Four bytes have supplied 28 bits, so the fifth may add only 3 more to stay within a
      // positive Int32. The mask also refuses its continuation bit, which ends the loop after at
      // most five bytes.
      if (i == 4 && (b & 0xF8) != 0) {
        Fail(std::string(what) + ": length prefix is not a valid 7-bit encoded Int32", at);
      }
      // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // Tested before the string is built, so a false length does not cause an allocation.
    if (length > Left()) {
      Fail("truncated " + std::string(what) + ": length " + std::to_string(length) + ", " +
               std::to_string(Left()) + " bytes left",
           at);
    }
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return s;
  }

  void Charge(std::uint64_t slots, std::size_t at, const std::string& what) {
    // Comparing before subtracting keeps the unsigned budget from wrapping to a huge value.
    if (slots > slotBudget_) {
      Fail(what + " of " + std::to_string(slots) + " slots exceeds what a " +
               std::to_string(data_.size()) + "-byte stream can hold",
           at);
    }
    slotBudget_ -= slots;
  }

  // Bytes the graph (and the reader's own tables) will hold for what is being read.
  void ChargeBytes(std::uint64_t bytes, std::size_t at, const std::string& what) {
    // The comparison uses what is left of the budget, while the message names the full allowance
    // for the stream.
    if (bytes > byteBudget_) {
      Fail(what + " would build more than " +
               std::to_string(limits_.baseBuiltBytes + limits_.builtBytesPerByte * data_.size()) +
               " bytes from a " + std::to_string(data_.size()) + "-byte stream",
           at);
    }
    byteBudget_ -= bytes;
  }

  void ReadLibrary() {
    std::size_t idAt = pos_;
    std::int32_t id = I32("BinaryLibrary id");
    std::string name = String("library name");
    // The size is taken before the name is moved into the table below.
    ChargeBytes(sizeof(std::string) * 2 + name.size(), idAt, "library");
    if (!libraries_.emplace(id, std::move(name)).second) {
      Fail("duplicate library id " + std::to_string(id), idAt);
    }
  }

  // Libraries must be defined before use, unlike objects. References into an unordered_map survive
  // rehashing, and callers copy the string into their own field. The at argument is the position
  // of the id, captured before it was read.
  const std::string& Library(std::int32_t id, std::size_t at) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) {
      Fail("library id " + std::to_string(id) + " is not defined by an earlier BinaryLibrary", at);
    }
    return it->second;
  }

  // Claims an object id for a record being defined; a forward reference may have claimed
  // its node already.
  NodeRef Define(std::int32_t id, std::size_t idAt, std::size_t recordStart) {
    if (id == 0) Fail("object id 0 is not valid", idAt);
    auto it = objects_.find(id);
    // Reusing the placeholder makes NodeRefs handed out earlier point at the real object. Its
    // bytes were charged when the reference created it, so they are not charged again.
    if (it != objects_.end()) {
      if (it->second.defined) {
        Fail("duplicate object id " + std::to_string(id) + " (first defined at byte offset " +
                 std::to_string(graph_[NodeRef{it->second.index}].offset) + ")",
             idAt);
      }
      // Set before the object's contents are read, so an object that contains its own id again as
      // a definition fails as a duplicate, while a reference to itself resolves normally.
      it->second.defined = true;
      Node& node = graph_[NodeRef{it->second.index}];
      node.objectId = id;
      node.offset = recordStart;
      return NodeRef{it->second.index};
    }
    ChargeBytes(kNodeBytes, idAt, "object");
    NodeRef ref = graph_.AddNode(Node{StringNode{}, id, recordStart});
    objects_.emplace(id, ObjectSlot{ref.index, true, recordStart});
    return ref;
  }

  NodeRef Reference(std::int32_t id, std::size_t at) {
    if (id == 0) Fail("MemberReference to object id 0", at);
    auto it = objects_.find(id);
    if (it != objects_.end()) return NodeRef{it->second.index};
    ChargeBytes(kNodeBytes, at, "forward reference");
    // Offset 0 and the empty string stay until Define and the object's reader overwrite them. If
    // no definition arrives, Run reports the id with the position stored as firstSeen.
    NodeRef ref = graph_.AddNode(Node{StringNode{}, id, 0});
    objects_.emplace(id, ObjectSlot{ref.index, false, at});
    return ref;
  }

  // Reads the extra fields that follow a type kind. Kinds handled by the default case have none,
  // so no bytes are consumed for them.
  TypeInfo AdditionalInfo(BinaryType kind) {
    TypeInfo t = TypeInfo::Of(kind);
    switch (kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        std::size_t at = pos_;
        std::uint8_t p = U8("primitive type");
        // Null and String are refused as well as unknown bytes, which ReadPrimitive relies on to
        // find a usable wire size.
        if (!IsValuePrimitive(static_cast<PrimitiveType>(p))) {
          Fail("invalid primitive type " + std::to_string(p) + " in type information", at);
        }
        t.primitive = static_cast<PrimitiveType>(p);
        break;
      }
      case BinaryType::SystemClass:
        t.className = String("system class name");
        break;
      case BinaryType::Class: {
        t.className = String("class name");
        // Taken before I32 advances the position, so an undefined library is reported at its id.
        std::size_t at = pos_;
        t.library = Library(I32("class library id"), at);
        break;
      }
      default:
        break;
    }
    return t;
  }

  BinaryType ReadBinaryType() {
    std::size_t at = pos_;
    std::uint8_t b = U8("binary type");
    // The range check has to come before the cast, since later switches on BinaryType assume a
    // listed value.
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      Fail("invalid binary type " + std::to_string(b), at);
    }
    return static_cast<BinaryType>(b);
  }

  // The type must have passed IsValuePrimitive; a marker such as Null has wire size 0 and would
  // consume nothing. Decimal and Char also have size 0, so they are handled ahead of the
  // fixed-size path.
  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p;
    p.type = type;
    if (type == PrimitiveType::Decimal) {
      p.text = String("Decimal value");
    } else if (type == PrimitiveType::Char) {
      p.bits = ReadCodePoint();
    } else {
      std::size_t size = PrimitiveWireSize(type);
      p.bits = Uint(size, "primitive value");
    }
    return p;
  }

  // Decodes one UTF-8 character, whose lead byte tells how many continuation bytes follow. For C3
  // A9 the lead gives 3 and one more byte, so the result is (3 << 6) | 0x29 = 0xE9.
  std::uint32_t ReadCodePoint() {
    std::size_t at = pos_;
    std::uint8_t lead = U8("Char value");
    std::size_t more = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) {
      return lead;
    } else if ((lead & 0xE0) == 0xC0) {
      more = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3;
      cp = lead & 0x07;
    } else {
      Fail("invalid UTF-8 lead byte in a Char value", at);
    }
    for (std::size_t i = 0; i < more; ++i) {
      std::uint8_t b = U8("Char value");
      // Continuation bytes have the form 10xxxxxx; the error points at the lead byte, where the
      // character starts.
      if ((b & 0xC0) != 0x80) Fail("invalid UTF-8 sequence in a Char value", at);
      cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
  }

  // One object record whose type byte has been read; `nested` marks a record written in
  // place inside a member or element (a value type).
  NodeRef ReadObject(std::uint8_t type, std::size_t start, int depth, bool nested) {
    // Nested records recurse through ReadValue, which adds one to the depth, so this limit bounds
    // the use of the call stack.
    if (depth > limits_.maxDepth) {
      Fail("records nested deeper than " + std::to_string(limits_.maxDepth), start);
    }
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId: {
        std::size_t idAt = pos_;
        std::int32_t id = I32("ClassWithId object id");
        std::size_t metaAt = pos_;
        std::int32_t metaId = I32("ClassWithId metadata id");
        // A metadata id is the object id of the earlier class record whose layout is reused.
        auto it = metadata_.find(metaId);
        if (it == metadata_.end()) {
          Fail("ClassWithId refers to metadata id " + std::to_string(metaId) +
                   " that no earlier class record defines",
               metaAt);
        }
        NodeRef ref = Define(id, idAt, start);
        // Nested records may add metadata during this call. Rehashing invalidates iterators but
        // not references to elements, so passing it->second is sound as long as the iterator is
        // not used afterwards.
        ReadClassValues(ref, it->second, start, depth, nested);
        return ref;
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        const bool withTypes =
            type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes) ||
            type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes);
        const bool system =
            type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembers) ||
            type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes);
        std::size_t idAt = pos_;
        std::int32_t id = I32("class object id");
        Metadata meta;
        meta.hasTypes = withTypes;
        meta.name = String("class name");
        // Each name takes at least its one-byte length prefix, and with types each member also has
        // a kind byte, hence 2 or 1.
        std::int32_t count = Count("member count", withTypes ? 2 : 1);
        meta.names.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) meta.names.push_back(String("member name"));
        meta.types.reserve(static_cast<std::size_t>(count));
        if (withTypes) {
          // The stream lists all kinds first and all their extra fields afterwards, so two passes
          // are needed.
          std::vector<BinaryType> kinds;
          kinds.reserve(static_cast<std::size_t>(count));
          for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
          for (BinaryType k : kinds) meta.types.push_back(AdditionalInfo(k));
        } else {
          meta.types.assign(static_cast<std::size_t>(count), TypeInfo::Of(BinaryType::Object));
        }
        // The library id comes last and is absent for system classes, whose library stays empty.
        if (!system) {
          std::size_t at = pos_;
          meta.library = Library(I32("class library id"), at);
        }
        std::uint64_t metaBytes = sizeof(Metadata) + meta.name.size() + meta.library.size();
        for (std::size_t i = 0; i < meta.names.size(); ++i) {
          metaBytes += sizeof(std::string) + sizeof(TypeInfo) + meta.names[i].size() +
                       TypeBytes(meta.types[i]);
        }
        // Charges the layout kept in metadata_; each object built from it pays for its own copy in
        // ReadClassValues.
        ChargeBytes(metaBytes, start, "class \"" + meta.name + "\" metadata");
        // The object id and then the layout are registered before the values are read. Members can
        // therefore refer back to this object, and a nested object of the same class can use
        // ClassWithId with this id.
        NodeRef ref = Define(id, idAt, start);
        auto [it, fresh] = metadata_.emplace(id, std::move(meta));
        (void)fresh;  // a repeated id has failed in Define already
        ReadClassValues(ref, it->second, start, depth, nested);
        return ref;
      }
      case RecordType::BinaryObjectString: {
        std::size_t idAt = pos_;
        std::int32_t id = I32("BinaryObjectString object id");
        std::string value = String("string value");
        // Covers the characters only; Define accounts for the node if the id is new.
        ChargeBytes(value.size(), idAt, "string");
        NodeRef ref = Define(id, idAt, start);
        graph_[ref].data = StringNode{std::move(value)};
        return ref;
      }
      case RecordType::BinaryArray:
        return ReadBinaryArray(start, depth);
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        std::size_t idAt = pos_;
        std::int32_t id = I32("array object id");
        ArrayNode array;
        std::size_t lengthAt = pos_;
        // No minimum size is applied, because one short null run may fill many slots; ReadElements
        // checks primitive arrays once the element type is known.
        std::int32_t length = Count("array length", 0);
        array.lengths = {length};
        if (type == static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive)) {
          array.elementType = AdditionalInfo(BinaryType::Primitive);
        } else if (type == static_cast<std::uint8_t>(RecordType::ArraySingleString)) {
          array.elementType = TypeInfo::Of(BinaryType::String);
        } else {
          array.elementType = TypeInfo::Of(BinaryType::Object);
        }
        // The node exists before its elements are read, so an element may refer to the array
        // itself. The array is built in a local and stored through ref at the end, because nested
        // objects can relocate the graph's nodes.
        NodeRef ref = Define(id, idAt, start);
        ReadElements(array, static_cast<std::uint64_t>(length), lengthAt, depth);
        graph_[ref].data = std::move(array);
        return ref;
      }
      default:
        FailRecord(type, start, "here");
    }
  }

  NodeRef ReadBinaryArray(std::size_t start, int depth) {
    std::size_t idAt = pos_;
    std::int32_t id = I32("BinaryArray object id");
    std::size_t shapeAt = pos_;
    std::uint8_t shape = U8("BinaryArray type");
    if (shape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
      Fail("invalid BinaryArray type " + std::to_string(shape), shapeAt);
    }
    ArrayNode array;
    array.shape = static_cast<ArrayShape>(shape);
    std::size_t rankAt = pos_;
    // Each dimension brings a 4-byte length, so the rank is checked against the remaining bytes at
    // 4 each.
    std::int32_t rank = Count("BinaryArray rank", 4);
    const bool rectangular =
        array.shape == ArrayShape::Rectangular || array.shape == ArrayShape::RectangularOffset;
    // Single and jagged shapes are one-dimensional; only rectangular ones may have up to 32
    // dimensions.
    if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
      Fail("invalid BinaryArray rank " + std::to_string(rank) + " for this array type", rankAt);
    }
    std::size_t lengthAt = pos_;
    // The product of the lengths: a 3 by 4 array has 12 elements. A factor is applied only while
    // the product is at most 2^32, and each is below 2^31, so 64 bits are enough.
    std::uint64_t count = 1;
    bool empty = false;
    for (std::int32_t i = 0; i < rank; ++i) {
      std::int32_t n = Count("array length", 0);
      array.lengths.push_back(n);
      empty = empty || n == 0;
      // Saturate: the slot budget rejects anything this large anyway.
      if (count <= (std::uint64_t{1} << 32)) count *= static_cast<std::uint64_t>(n);
    }
    // Needed when a zero follows large lengths. For 65536, 65536, 2, 0 the product reaches 2^33,
    // the final factor is skipped, and without the flag the empty array would seem huge.
    if (empty) count = 0;
    const bool offsets = array.shape == ArrayShape::SingleOffset ||
                         array.shape == ArrayShape::JaggedOffset ||
                         array.shape == ArrayShape::RectangularOffset;
    if (offsets) {
      // Lower bounds follow the complete list of lengths and may be negative, so they are read
      // without Count.
      for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(I32("lower bound"));
    }
    array.elementType = AdditionalInfo(ReadBinaryType());
    NodeRef ref = Define(id, idAt, start);
    ReadElements(array, count, lengthAt, depth);
    graph_[ref].data = std::move(array);
    return ref;
  }

  void ReadElements(ArrayNode& array, std::uint64_t count, std::size_t lengthAt, int depth) {
    if (array.elementType.kind == BinaryType::Primitive) {
      std::size_t size = PrimitiveWireSize(array.elementType.primitive);
      // Primitive elements are stored back to back and cannot be replaced by null runs, so each
      // needs its full size; Char and Decimal need at least one byte.
      if (count * (size == 0 ? 1 : size) > Left()) {
        Fail("array length " + std::to_string(count) + " exceeds what the remaining " +
                 std::to_string(Left()) + " bytes can hold",
             lengthAt);
      }
    }
    // The slot charge goes first, so count is already within the budget when it is multiplied by
    // sizeof(Value). The reserve below depends on both charges having passed.
    Charge(count, lengthAt, "array length " + std::to_string(count));
    ChargeBytes(count * sizeof(Value) + TypeBytes(array.elementType), lengthAt,
                "array length " + std::to_string(count));
    array.elements.reserve(static_cast<std::size_t>(count));
    std::uint64_t nulls = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
      // Nulls left over from a run fill slots without reading the stream. In an array of 5, a run
      // of 3 at index 1 returns one null and leaves 2 for indices 2 and 3; index 4 is read from
      // the stream again.
      if (nulls > 0) {
        --nulls;
        array.elements.emplace_back(Null{});
        continue;
      }
      array.elements.push_back(ReadValue(array.elementType, depth, count - i, nulls));
    }
    if (nulls > 0) Fail("null run longer than the array", pos_);
  }

  // Builds one object from a layout. The caller has defined ref already, and the node keeps its
  // placeholder data until the last line stores the finished ClassNode.
  void ReadClassValues(NodeRef ref, const Metadata& meta, std::size_t start, int depth,
                       bool nested) {
    ClassNode c;
    c.name = meta.name;
    c.library = meta.library;
    c.valueType = nested;
    c.hasMemberTypes = meta.hasTypes;
    // Charged for each object, not once per class: a short ClassWithId record copies all names and
    // types of the layout, so small input can build large objects.
    Charge(meta.names.size(), start,
           "class \"" + meta.name + "\" with " + std::to_string(meta.names.size()) + " members");
    ChargeBytes(MetadataCopyBytes(meta), start, "class \"" + meta.name + "\" object");
    c.members.reserve(meta.names.size());
    std::uint64_t nulls = 0;
    for (std::size_t i = 0; i < meta.names.size(); ++i) {
      Member m{meta.names[i], meta.types[i], Null{}};
      if (nulls > 0) {
        // Primitive members are written as bare bytes without a record type, so a null run cannot
        // stand in for one.
        if (m.type.kind == BinaryType::Primitive) {
          Fail("null run covers primitive member " + meta.name + "." + m.name, pos_);
        }
        --nulls;
      } else {
        // The remaining member count, this one included, caps the run: at index 2 of 5 members a
        // run may cover at most 3.
        m.value = ReadValue(m.type, depth, meta.names.size() - i, nulls);
      }
      c.members.push_back(std::move(m));
    }
    if (nulls > 0) Fail("null run longer than the class's members", pos_);
    graph_[ref].data = std::move(c);
  }

  // What an object copies out of its class's metadata: the names and types of every member.
  static std::uint64_t MetadataCopyBytes(const Metadata& meta) {
    std::uint64_t bytes = meta.name.size() + meta.library.size();
    for (std::size_t i = 0; i < meta.names.size(); ++i)
      bytes += sizeof(Member) + meta.names[i].size() + TypeBytes(meta.types[i]);
    return bytes;
  }

  // One member or element value. A multiple-null record returns Null and leaves the rest of
  // its run in `nulls`; `slots` is how many values the run may cover, this one included.
  Value ReadValue(const TypeInfo& type, int depth, std::uint64_t slots, std::uint64_t& nulls) {
    // The declared type says how to read the bytes, so there is no record type byte to consume
    // here.
    if (type.kind == BinaryType::Primitive) return ReadPrimitive(type.primitive);
    for (;;) {
      std::size_t start = pos_;
      std::uint8_t rt = U8("record type");
      switch (static_cast<RecordType>(rt)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          // Library definitions may stand before the value that needs them; they fill no slot, so
          // the loop goes on to the next record.
          continue;
        case RecordType::ObjectNull:
          return Null{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // The two record types differ only in the width of the count, one byte or four. A
          // negative Int32 becomes a large unsigned number here.
          std::uint64_t run = rt == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                  ? U8("null count")
                                  : static_cast<std::uint32_t>(I32("null count"));
          // Zero must be refused, since run - 1 would wrap around; a longer run would spill beyond
          // the object or array being filled.
          if (run == 0 || run > slots) {
            Fail("null run of " + std::to_string(static_cast<std::int64_t>(run)) +
                     " does not fit the " + std::to_string(slots) + " remaining slots",
                 start);
          }
          nulls = run - 1;
          return Null{};
        }
        case RecordType::MemberReference: {
          std::int32_t id = I32("MemberReference id");
          return Reference(id, start);
        }
        // A primitive in a slot not declared as primitive, such as an Object member, carries its
        // own type byte.
        case RecordType::MemberPrimitiveTyped: {
          std::size_t at = pos_;
          std::uint8_t p = U8("primitive type");
          if (!IsValuePrimitive(static_cast<PrimitiveType>(p))) {
            Fail("invalid primitive type " + std::to_string(p) + " in MemberPrimitiveTyped", at);
          }
          return ReadPrimitive(static_cast<PrimitiveType>(p));
        }
        default:
          if (!IsObjectRecord(rt)) FailRecord(rt, start, "where a member value is expected");
          // Passing true marks a nested class as a value type. Strings and arrays may be written
          // in place too, but they ignore the flag.
          return ReadObject(rt, start, depth + 1, true);
      }
    }
  }

  // A view of the caller's bytes, which must stay alive while Run executes; strings are copied out
  // of it.
  std::span<const std::uint8_t> data_;
  ReadLimits limits_;
  std::size_t pos_ = 0;
  std::uint64_t slotBudget_ = 0;
  std::uint64_t byteBudget_ = 0;
  // The estimated cost of one object id, covering its node and its table entry; charged once, by
  // whichever of Define and Reference sees the id first.
  static constexpr std::uint64_t kNodeBytes = sizeof(Node) + sizeof(ObjectSlot) + 32;
  Graph graph_;
  // Holds referenced ids as well as defined ones, so finding an entry does not prove that the
  // object has been read.
  std::unordered_map<std::int32_t, ObjectSlot, IdHash> objects_;
  std::unordered_map<std::int32_t, std::string, IdHash> libraries_;
  // Keyed by the object id of the class record that introduced the layout; entries stay unchanged
  // once added.
  std::unordered_map<std::int32_t, Metadata, IdHash> metadata_;
};

}  // namespace

// Returns either the complete graph or an error, not a partial result. The graph owns its data, so
// bytes may be released afterwards.
Expected<Graph> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  try {
    StreamReader reader(bytes, limits);
    return reader.Run();
  } catch (const ReadError& e) {
    return Error{e.message, e.offset};
  } catch (const std::bad_alloc&) {
    // An allocation can fail anywhere, so no stream position is known and the offset is 0.
    return Error{"out of memory", 0};
  }
}

}  // namespace eng::nrbf
