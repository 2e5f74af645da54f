/*
 * Turns a Graph into an MS-NRBF byte stream by walking it breadth first from the root. Each node
 * taken from the queue becomes a top-level record. While its values are written, strings and
 * value-type classes go in place at first use, while other classes and arrays are written as a
 * reference and queued. The table of object ids ties this together: an id of 0 means not yet met,
 * so shared nodes and cycles end in a MemberReference instead of a second copy. Library and class
 * layout tables let later records refer back to what earlier ones declared.
 */
#include "engine/nrbf/Writer.h"

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "engine/nrbf/Wire.h"

namespace eng::nrbf {
namespace {

// Value types nest in place; the bound keeps a long chain of them from exhausting the stack.
constexpr int kMaxNesting = 64;

// Thrown by Fail to unwind from any depth of nested records, and caught in Write, which turns it
// into an Error.
struct WriteError {
  std::string message;
};

// The full record that later objects of the same class can point to. The layout pointer aims into
// the graph, so the graph must stay unchanged while the stream is written.
struct Metadata {
  std::int32_t objectId;
  const ClassNode* layout;  // the first object written with full member information
};

// Order counts as well as content: a ClassWithId record carries no names or types, so its values
// are matched to the earlier layout by position alone.
bool SameLayout(const ClassNode& a, const ClassNode& b) {
  if (a.members.size() != b.members.size()) return false;
  for (std::size_t i = 0; i < a.members.size(); ++i) {
    if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) {
      return false;
    }
  }
  return true;
}

class StreamWriter {
 public:
  explicit StreamWriter(const Graph& graph) : graph_(graph), ids_(graph.size(), 0) {}

  std::vector<std::uint8_t> Run() {
    // Must come before IdFor, which indexes the id table without a bounds check.
    if (!graph_.Contains(graph_.root)) Fail("the root does not refer to a node of the graph");
    const std::int32_t rootId = IdFor(graph_.root);
    out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    out_.I32(rootId);
    out_.I32(-1);
    out_.I32(1);
    out_.I32(0);
    queue_.push_back(graph_.root);
    while (!queue_.empty()) {
      NodeRef ref = queue_.front();
      queue_.pop_front();
      WriteNode(ref, ids_[ref.index], 0);
    }
    out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    // Moves the buffer out and leaves the tables filled, so a StreamWriter serves one Run.
    return std::move(out_.bytes);
  }

  std::size_t Offset() const { return out_.bytes.size(); }

 private:
  [[noreturn]] void Fail(std::string message) { throw WriteError{std::move(message)}; }

  std::int32_t NextId() { return nextId_++; }

  // Gives the node its id on first request and returns the same one afterwards. The caller must
  // have checked the reference, through NodeAt or Contains.
  std::int32_t IdFor(NodeRef ref) {
    if (ids_[ref.index] == 0) ids_[ref.index] = NextId();
    return ids_[ref.index];
  }

  const Node& NodeAt(NodeRef ref) {
    if (!graph_.Contains(ref)) {
      Fail("reference to node " + std::to_string(ref.index) + " outside the graph");
    }
    return graph_[ref];
  }

  // On first use of a name this also writes a BinaryLibrary record, so a new name may be looked up
  // only between records, never halfway through one.
  std::int32_t LibraryId(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    const std::int32_t id = NextId();
    libraries_.emplace(name, id);
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    out_.I32(id);
    out_.String(name);
    return id;
  }

  void EnsureLibraries(const TypeInfo& type) {
    if (type.kind == BinaryType::Class) LibraryId(type.library);
  }

  void WriteTypeInfo(const TypeInfo& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!IsValuePrimitive(type.primitive)) Fail("declared primitive type is not a value type");
        out_.U8(static_cast<std::uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        out_.String(type.className);
        break;
      case BinaryType::Class:
        out_.String(type.className);
        // Only a lookup here: WriteClass and WriteArray call EnsureLibraries before starting their
        // record, otherwise a library record would land in the middle of it.
        out_.I32(LibraryId(type.library));
        break;
      default:
        break;
    }
  }

  void WriteNode(NodeRef ref, std::int32_t id, int depth) {
    const Node& node = NodeAt(ref);
    if (const ClassNode* c = node.AsClass()) {
      WriteClass(*c, id, depth);
    } else if (const StringNode* s = node.AsString()) {
      out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
      out_.I32(id);
      out_.String(s->value);
    } else {
      WriteArray(*node.AsArray(), id, depth);
    }
  }

  void WriteClass(const ClassNode& c, std::int32_t id, int depth) {
    if (depth > kMaxNesting) {
      Fail("value-type class \"" + c.name + "\" nested deeper than " + std::to_string(kMaxNesting));
    }
    // Libraries named by the record and by its member types come first: readers resolve a
    // library id when they meet it.
    const bool system = c.library.empty();
    std::int32_t libraryId = system ? 0 : LibraryId(c.library);
    for (const Member& m : c.members) EnsureLibraries(m.type);

    const auto key = std::make_pair(c.library, c.name);
    auto it = metadata_.find(key);
    // Only the first layout seen under a library and class name is kept. If objects of one class
    // come with members x, then x and y, then x, the first two are written in full and the third
    // reuses the first. Another with x and y is again written in full.
    if (it != metadata_.end() && SameLayout(*it->second.layout, c)) {
      out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
      out_.I32(id);
      out_.I32(it->second.objectId);
    } else {
      if (it == metadata_.end()) metadata_.emplace(key, Metadata{id, &c});
      out_.U8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                               : RecordType::ClassWithMembersAndTypes));
      out_.I32(id);
      out_.String(c.name);
      out_.I32(static_cast<std::int32_t>(c.members.size()));
      // The record holds all names, then all kinds, then all extra type information, so these
      // three loops can't be merged.
      for (const Member& m : c.members) out_.String(m.name);
      for (const Member& m : c.members) out_.U8(static_cast<std::uint8_t>(m.type.kind));
      for (const Member& m : c.members) WriteTypeInfo(m.type);
      if (!system) out_.I32(libraryId);
    }
    for (const Member& m : c.members) {
      WriteValue(m.type, m.value, depth, [&] { return "member " + c.name + "." + m.name; });
    }
  }

  // Every array goes out as a BinaryArray, even a plain one-dimensional one. Its elements can add
  // queued nodes but no array is nested in place.
  void WriteArray(const ArrayNode& a, std::int32_t id, int depth) {
    if (a.lengths.empty()) Fail("array of rank 0");
    std::uint64_t count = 1;
    for (std::int32_t n : a.lengths) {
      if (n < 0) Fail("negative array length");
      count *= static_cast<std::uint64_t>(n);
      if (count > a.elements.size()) break;
    }
    if (count != a.elements.size()) Fail("array element count is not the product of its lengths");
    const bool offsets = a.shape == ArrayShape::SingleOffset ||
                         a.shape == ArrayShape::JaggedOffset ||
                         a.shape == ArrayShape::RectangularOffset;
    if (offsets && a.lowerBounds.size() != a.lengths.size()) {
      Fail("array with offsets needs one lower bound per dimension");
    }
    EnsureLibraries(a.elementType);
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
    out_.I32(id);
    out_.U8(static_cast<std::uint8_t>(a.shape));
    out_.I32(static_cast<std::int32_t>(a.lengths.size()));
    for (std::int32_t n : a.lengths) out_.I32(n);
    if (offsets) {
      for (std::int32_t b : a.lowerBounds) out_.I32(b);
    }
    out_.U8(static_cast<std::uint8_t>(a.elementType.kind));
    WriteTypeInfo(a.elementType);

    auto what = [] { return std::string("array element"); };
    for (std::size_t i = 0; i < a.elements.size();) {
      // Nulls in a row are merged into one record. A null in a primitive array isn't caught here
      // and fails in WriteValue, since primitive elements have no record header that could mark a
      // null.
      if (a.elementType.kind != BinaryType::Primitive &&
          std::holds_alternative<Null>(a.elements[i])) {
        std::size_t run = 1;
        while (i + run < a.elements.size() && std::holds_alternative<Null>(a.elements[i + run])) {
          ++run;
        }
        WriteNulls(run);
        i += run;
        continue;
      }
      WriteValue(a.elementType, a.elements[i], depth, what);
      ++i;
    }
  }

  // Picks the shortest record for a run of at least one: a single null takes 1 byte, 255 take 2
  // bytes, and 256 take 5 because the count no longer fits in one byte.
  void WriteNulls(std::size_t run) {
    if (run == 1) {
      out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (run < 256) {
      out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
      out_.U8(static_cast<std::uint8_t>(run));
    } else {
      out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
      out_.I32(static_cast<std::int32_t>(run));
    }
  }

  // Writes one member or element according to its declared type. The what callable runs only on
  // failure, so the description isn't built for each value.
  template <typename What>
  void WriteValue(const TypeInfo& type, const Value& value, int depth, const What& what) {
    if (type.kind == BinaryType::Primitive) {
      const Primitive* p = std::get_if<Primitive>(&value);
      if (p == nullptr || p->type != type.primitive) {
        Fail(what() + ": declared " + std::string(PrimitiveTypeName(type.primitive)) +
             " but the value is not one");
      }
      out_.PrimitiveValue(*p);
      return;
    }
    if (std::holds_alternative<Null>(value)) {
      out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
      return;
    }
    if (const Primitive* p = std::get_if<Primitive>(&value)) {
      if (type.kind != BinaryType::Object || !IsValuePrimitive(p->type)) {
        Fail(what() + ": a primitive value needs a member of type Object");
      }
      out_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
      out_.U8(static_cast<std::uint8_t>(p->type));
      out_.PrimitiveValue(*p);
      return;
    }
    const NodeRef ref = std::get<NodeRef>(value);
    const Node& node = NodeAt(ref);
    if (node.AsString() != nullptr) {
      if (ids_[ref.index] != 0) {
        WriteReference(ids_[ref.index]);
      } else {
        WriteNode(ref, IdFor(ref), depth);
      }
      return;
    }
    if (const ClassNode* c = node.AsClass(); c != nullptr && c->valueType) {
      // Nested in place where first met, with a negative id as .NET and Mono number them;
      // any later reference to the same node (a boxed value shared) is a MemberReference.
      if (ids_[ref.index] != 0) {
        WriteReference(ids_[ref.index]);
      } else {
        // The id is set before the members are written, so a value that leads back to itself
        // becomes a reference rather than endless recursion. Negated ids draw on the same counter,
        // so if 5 is next, this node gets -5 and the following one 6.
        ids_[ref.index] = -NextId();
        WriteClass(*c, ids_[ref.index], depth + 1);
      }
      return;
    }
    // Has to be tested before IdFor assigns the id, as a zero id is what shows the node isn't
    // queued yet. The referenced record follows later in the stream.
    if (ids_[ref.index] == 0) queue_.push_back(ref);
    WriteReference(IdFor(ref));
  }

  void WriteReference(std::int32_t id) {
    out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
    out_.I32(id);
  }

  const Graph& graph_;
  std::vector<std::int32_t> ids_;  // object id per node, 0 until first referenced
  std::int32_t nextId_ = 1;
  std::map<std::string, std::int32_t> libraries_;
  std::map<std::pair<std::string, std::string>, Metadata> metadata_;
  std::deque<NodeRef> queue_;
  ByteWriter out_;
};

}  // namespace

Expected<std::vector<std::uint8_t>> Write(const Graph& graph) {
  // Declared outside the try block so that the handler can still ask how many bytes were written
  // before the failure; that count is the error's offset.
  StreamWriter writer(graph);
  try {
    return writer.Run();
  } catch (const WriteError& e) {
    return Error{e.message, writer.Offset()};
  }
}

}  // namespace eng::nrbf
