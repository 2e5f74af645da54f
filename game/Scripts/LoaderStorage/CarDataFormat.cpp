/*
 * Turns a car record into an object graph and back, and chooses between the direct route and the
 * graph route for whole files. Encoder walks the record depth first, so a child node is in the
 * graph before its parent refers to it. Decoder walks from the root and throws DecodeError from
 * any depth; CarDataFromGraph turns that into an Expected error. EncodeCarData uses LeanEncode
 * alone, while DecodeCarData tries LeanDecode first and leaves whatever that declines to the graph
 * route, which reports what is wrong.
 */
#include "game/Scripts/LoaderStorage/CarDataFormat.h"

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/Scripts/LoaderStorage/CarDataLean.h"
#include "game/Scripts/LoaderStorage/SaveLibraries.h"
#include "game/Scripts/LoaderStorage/Surrogates/Vector3SerializationSurrogate.h"

using namespace eng::nrbf;

namespace {

TypeInfo GameClass(const char* name) {
  return TypeInfo::OfClass(name, kGameLibrary);
}

// Serves one car: Run moves the graph out at the end while the two maps still hold references into
// it, so an Encoder is not reused.
class Encoder {
 public:
  Graph Run(const CarData& car) {
    ClassNode c{"CarData", kGameLibrary, false, true, {}};
    c.members.push_back({"carId", TypeInfo::Of(BinaryType::String), Str(car.carId)});
    c.members.push_back({"headId", TypeInfo::Of(BinaryType::String), Str(car.headId)});
    c.members.push_back({"dummyItem", GameClass("CarItemData"), Item(car.dummyItem)});
    c.members.push_back({"CarItems_body", GameClass("CarItemData[]"), Items(car.CarItems_body)});
    c.members.push_back(
        {"CarItems_engine", GameClass("CarItemData[]"), Items(car.CarItems_engine)});
    c.members.push_back(
        {"CarItems_accessory", GameClass("CarItemData[]"), Items(car.CarItems_accessory)});
    c.members.push_back({"CarItems_wheel", GameClass("CarItemData[]"), Items(car.CarItems_wheel)});
    graph_.root = graph_.Add(std::move(c));
    return std::move(graph_);
  }

 private:
  // Equal strings become one string object, written once and referenced after: C++ strings
  // have no identity, and this is what .NET writes for the interned ids of its catalogue.
  Value Str(const std::optional<std::string>& s) {
    if (!s) return Null{};
    // The entry goes in with an empty NodeRef that the next line fills. Two parts with the id
    // "wheel" thus make one StringNode, and the second call just returns its reference.
    auto [it, fresh] = strings_.emplace(*s, NodeRef{});
    if (fresh) it->second = graph_.Add(StringNode{*s});
    return it->second;
  }

  template <typename T>
  ArrayNode ArrayOf(const char* elementClass, const std::vector<std::shared_ptr<T>>& v) {
    // Arrays are not looked up in done_: the record holds each vector by value, so no two members
    // can share one. A null element becomes Null and keeps its place.
    ArrayNode a;
    a.lengths = {static_cast<std::int32_t>(v.size())};
    a.elementType = GameClass(elementClass);
    a.elements.reserve(v.size());
    for (const auto& e : v) a.elements.push_back(Element(e));
    return a;
  }

  Value Items(const CarData::Items& items) {
    if (!items) return Null{};
    return graph_.Add(ArrayOf("CarItemData", *items));
  }

  Value Element(const std::shared_ptr<CarItemData>& item) { return Item(item); }
  Value Element(const std::shared_ptr<ScrewData>& screw) {
    if (!screw) return Null{};
    // Parts and screws share this map, keyed by address. An address identifies an object because
    // the caller's car keeps them all alive until Run returns.
    auto [it, fresh] = done_.emplace(screw.get(), NodeRef{});
    if (fresh) {
      ClassNode c{"ScrewData", kGameLibrary, false, true, {}};
      c.members.push_back({"isActive", TypeInfo::OfPrimitive(PrimitiveType::Boolean),
                           Primitive::Boolean(screw->isActive)});
      it->second = graph_.Add(std::move(c));
    }
    return it->second;
  }

  // Makes a new node on each call: a vector is a value, so equal positions are not merged.
  Value Vector(const Vec3& v) {
    return graph_.Add(Vector3SerializationSurrogate::GetObjectData(v));
  }

  Value Item(const std::shared_ptr<CarItemData>& item) {
    if (!item) return Null{};
    // The iterator is held while the screws below add their own entries to the same map. std::map
    // keeps iterators valid on insertion; a hash map that rehashes would not.
    auto [it, fresh] = done_.emplace(item.get(), NodeRef{});
    if (fresh) {
      const TypeInfo vector =
          TypeInfo::OfClass(std::string(Vector3SerializationSurrogate::kTypeName), kEngineLibrary);
      ClassNode c{"CarItemData", kGameLibrary, false, true, {}};
      c.members.push_back({"id", TypeInfo::Of(BinaryType::String), Str(item->id)});
      c.members.push_back({"localPosition", vector, Vector(item->localPosition)});
      c.members.push_back({"globalPosition", vector, Vector(item->globalPosition)});
      Value screws = Null{};
      if (item->screws) screws = graph_.Add(ArrayOf("ScrewData", *item->screws));
      c.members.push_back({"screws", GameClass("ScrewData[]"), screws});
      it->second = graph_.Add(std::move(c));
    }
    return it->second;
  }

  Graph graph_;
  std::map<const void*, NodeRef> done_;
  std::map<std::string, NodeRef> strings_;
};

struct DecodeError {
  Error error;
};

// Reads one graph once: the budget, the part count and the node states carry over from member to
// member, so a second Run would start with spent counters.
class Decoder {
 public:
  // The allowance grows with the input: a file of 1,000 bytes may build 16,384 + 32 * 1,000 =
  // 48,384 bytes. limit_ keeps that figure for the error text and copies budget_, so it has to
  // stay declared after it.
  Decoder(const Graph& graph, std::size_t inputBytes)
      : graph_(graph),
        state_(graph.size(), kNew),
        budget_(kDecodedBaseBytes + kDecodedBytesPerByte * inputBytes),
        limit_(budget_) {}

  CarData Run() {
    const Node& node = graph_[graph_.root];
    const ClassNode* c = node.AsClass();
    if (c == nullptr || c->name != "CarData") {
      Fail("the root is " + Describe(node) + ", not a CarData", node.offset);
    }
    // The root stays in progress for the whole run, so a reference back to it from anywhere below
    // is reported as a cycle.
    state_[graph_.root.index] = kInProgress;
    Charge(sizeof(CarData), "CarData", node.offset);
    CarData car;
    car.carId = Str(*c, "carId", node.offset);
    car.headId = Str(*c, "headId", node.offset);
    if (const Member* m = c->Find("dummyItem")) {
      car.dummyItem = Item(m->value, "CarData.dummyItem", node.offset);
    }
    car.CarItems_body = Items(*c, "CarItems_body", node.offset);
    car.CarItems_engine = Items(*c, "CarItems_engine", node.offset);
    car.CarItems_accessory = Items(*c, "CarItems_accessory", node.offset);
    car.CarItems_wheel = Items(*c, "CarItems_wheel", node.offset);
    return car;
  }

 private:
  // Enter tests for kInProgress alone. Strings, vectors and screws are not marked, since decoding
  // them follows no further reference and so cannot lead back.
  enum State : std::uint8_t { kNew, kInProgress, kDone };

  [[noreturn]] static void Fail(std::string message, std::size_t offset) {
    throw DecodeError{Error{std::move(message), offset}};
  }

  // Every byte the car will hold is charged here, before it is built.
  void Charge(std::size_t bytes, const std::string& what, std::size_t offset) {
    // Compared before subtracting: budget_ is unsigned and would wrap round to a huge allowance.
    if (bytes > budget_) {
      Fail(what + " would make the car larger than the " + std::to_string(limit_) +
               " bytes a file of this size may build",
           offset);
    }
    budget_ -= bytes;
  }

  static std::string Describe(const Node& node) {
    if (const ClassNode* c = node.AsClass()) return "an object of class \"" + c->name + "\"";
    if (node.AsString() != nullptr) return "a string";
    return "an array";
  }

  // The node a reference value names, refusing to enter a node that is being decoded: the
  // records are a tree (with sharing), so a path back to an ancestor is a cycle.
  const Node& Enter(NodeRef ref, const std::string& what, std::size_t offset) {
    // The bounds check comes first because the index is used on state_ and graph_ right after.
    if (!graph_.Contains(ref)) Fail(what + " refers outside the graph", offset);
    if (state_[ref.index] == kInProgress) {
      Fail(what + ": reference cycle back to object id " + std::to_string(graph_[ref].objectId) +
               ", which is being decoded",
           offset);
    }
    return graph_[ref];
  }

  std::optional<std::string> Str(const ClassNode& c, const char* name, std::size_t offset) {
    const Member* m = c.Find(name);
    if (m == nullptr || std::holds_alternative<Null>(m->value)) return std::nullopt;
    const std::string what = c.name + "." + name;
    if (const NodeRef* ref = std::get_if<NodeRef>(&m->value)) {
      const Node& node = Enter(*ref, what, offset);
      if (const StringNode* s = node.AsString()) {
        if (s->value.size() > kMaxIdBytes) {
          Fail(what + " is " + std::to_string(s->value.size()) + " bytes long, more than the " +
                   std::to_string(kMaxIdBytes) + " an id may have",
               node.offset);
        }
        // Charged on each use, also when two members name the same string node, because each of
        // them gets its own std::string.
        Charge(s->value.size(), what, node.offset);
        return s->value;
      }
      Fail(what + " is " + Describe(node) + ", not a string", node.offset);
    }
    Fail(what + " is a primitive value, not a string", offset);
  }

  // Serves both part and screw arrays: T selects the cap and `element` decodes one entry. None and
  // empty stay distinct: Null gives nullopt, a zero-length array an empty vector.
  template <typename T, typename ElementFn>
  std::optional<std::vector<std::shared_ptr<T>>> Array(const Value& value, const std::string& what,
                                                       std::size_t offset, ElementFn element) {
    if (std::holds_alternative<Null>(value)) return std::nullopt;
    const NodeRef* ref = std::get_if<NodeRef>(&value);
    if (ref == nullptr) Fail(what + " is a primitive value, not an array", offset);
    const Node& node = Enter(*ref, what, offset);
    const ArrayNode* a = node.AsArray();
    if (a == nullptr) Fail(what + " is " + Describe(node) + ", not an array", node.offset);
    if (a->lengths.size() != 1) {
      Fail(what + " is an array of rank " + std::to_string(a->lengths.size()) + ", not 1",
           node.offset);
    }
    const std::size_t length = a->elements.size();
    const bool parts = std::is_same_v<T, CarItemData>;
    // Parts are capped over all four arrays together. With 90 entries met so far the cap is 10, so
    // an array of 11 fails, and the message names the total of 100. Null entries count as well.
    const std::size_t cap = parts ? kMaxParts - std::min(parts_, kMaxParts) : kMaxScrewsPerPart;
    if (length > cap) {
      Fail(what + " has " + std::to_string(length) + " entries, more than the " +
               std::to_string(parts ? kMaxParts : kMaxScrewsPerPart) +
               (parts ? " parts a car may have" : " screws a part may have"),
           node.offset);
    }
    if (parts) parts_ += length;
    Charge(length * sizeof(std::shared_ptr<T>), what, node.offset);
    // Marked while its elements decode, so a part whose screws member points back at the part
    // array holding it is caught by Enter. Setting kDone afterwards lets another member refer to
    // the same array, which is then decoded and charged again.
    state_[ref->index] = kInProgress;
    std::vector<std::shared_ptr<T>> out;
    out.reserve(a->elements.size());
    for (std::size_t i = 0; i < a->elements.size(); ++i) {
      out.push_back(element(a->elements[i], what + "[" + std::to_string(i) + "]", node.offset));
    }
    state_[ref->index] = kDone;
    return out;
  }

  CarData::Items Items(const ClassNode& c, const char* name, std::size_t offset) {
    const Member* m = c.Find(name);
    if (m == nullptr) return std::nullopt;
    return Array<CarItemData>(m->value, c.name + "." + name, offset,
                              [this](const Value& v, const std::string& what, std::size_t at) {
                                return Item(v, what, at);
                              });
  }

  // The class object a value refers to, or nullptr for null; fails for anything else.
  const ClassNode* Object(const Value& value, const char* className, const std::string& what,
                          std::size_t offset, NodeRef& ref) {
    if (std::holds_alternative<Null>(value)) return nullptr;
    const NodeRef* r = std::get_if<NodeRef>(&value);
    if (r == nullptr) Fail(what + " is a primitive value, not a " + className, offset);
    const Node& node = Enter(*r, what, offset);
    const ClassNode* c = node.AsClass();
    if (c == nullptr || c->name != className) {
      Fail(what + " is " + Describe(node) + ", not a " + className, node.offset);
    }
    ref = *r;
    return c;
  }

  Vec3 Vector(const ClassNode& c, const char* name, std::size_t offset) {
    const Member* m = c.Find(name);
    if (m == nullptr || std::holds_alternative<Null>(m->value)) return Vec3{};
    const std::string what = c.name + "." + name;
    const NodeRef* ref = std::get_if<NodeRef>(&m->value);
    if (ref == nullptr) Fail(what + " is a primitive value, not a 3-vector", offset);
    const Node& node = Enter(*ref, what, offset);
    const ClassNode* v = node.AsClass();
    if (v == nullptr) Fail(what + " is " + Describe(node) + ", not a 3-vector", node.offset);
    // No Charge here: the vector is stored inside the CarItemData whose size Item has already
    // charged.
    Expected<Vec3> result = Vector3SerializationSurrogate::SetObjectData(*v, node.offset);
    if (!result) throw DecodeError{result.error()};
    return *result;
  }

  std::shared_ptr<CarItemData> Item(const Value& value, const std::string& what,
                                    std::size_t offset) {
    NodeRef ref;
    const ClassNode* c = Object(value, "CarItemData", what, offset, ref);
    if (c == nullptr) return nullptr;
    // A part met before comes back as the same shared_ptr, without a new charge. The map holds
    // finished parts, because the entry is added at the very end.
    if (auto it = items_.find(ref.index); it != items_.end()) return it->second;
    const std::size_t at = graph_[ref].offset;
    state_[ref.index] = kInProgress;
    Charge(sizeof(CarItemData) + kControlBlockBytes, what, at);
    auto item = std::make_shared<CarItemData>();
    item->id = Str(*c, "id", at);
    item->localPosition = Vector(*c, "localPosition", at);
    item->globalPosition = Vector(*c, "globalPosition", at);
    if (const Member* m = c->Find("screws")) {
      item->screws = Array<ScrewData>(
          m->value, what + ".screws", at,
          [this](const Value& v, const std::string& w, std::size_t o) { return Screw(v, w, o); });
    }
    state_[ref.index] = kDone;
    items_.emplace(ref.index, item);
    return item;
  }

  std::shared_ptr<ScrewData> Screw(const Value& value, const std::string& what,
                                   std::size_t offset) {
    NodeRef ref;
    const ClassNode* c = Object(value, "ScrewData", what, offset, ref);
    if (c == nullptr) return nullptr;
    if (auto it = screws_.find(ref.index); it != screws_.end()) return it->second;
    Charge(sizeof(ScrewData) + kControlBlockBytes, what, graph_[ref].offset);
    auto screw = std::make_shared<ScrewData>();
    // A missing or null isActive leaves the value a new ScrewData starts with; other primitive
    // types are refused, not converted.
    if (const Member* m = c->Find("isActive")) {
      if (const Primitive* p = std::get_if<Primitive>(&m->value)) {
        if (p->type != PrimitiveType::Boolean) {
          Fail(what + ".isActive is a " + std::string(PrimitiveTypeName(p->type)) +
                   ", not a Boolean",
               graph_[ref].offset);
        }
        screw->isActive = p->AsBoolean();
      } else if (!std::holds_alternative<Null>(m->value)) {
        Fail(what + ".isActive is an object, not a Boolean", graph_[ref].offset);
      }
    }
    screws_.emplace(ref.index, screw);
    return screw;
  }

  // Added to each part and screw for its shared_ptr bookkeeping. The direct decoder adds the same
  // 16 in ScrewOf and ItemOf, so both have to change together or the two routes accept different
  // files.
  static constexpr std::size_t kControlBlockBytes = 16;

  const Graph& graph_;
  std::vector<State> state_;
  std::size_t budget_;
  const std::size_t limit_;
  std::size_t parts_ = 0;  // entries of the part arrays met so far
  std::map<std::uint32_t, std::shared_ptr<CarItemData>> items_;
  std::map<std::uint32_t, std::shared_ptr<ScrewData>> screws_;
};

}  // namespace

Graph CarDataToGraph(const CarData& car) {
  return Encoder().Run(car);
}

Expected<CarData> CarDataFromGraph(const Graph& graph, std::size_t inputBytes) {
  // Checked before a Decoder exists, because Run and the out-of-memory branch both index the root.
  if (!graph.Contains(graph.root)) return Error{"the graph has no root", 0};
  try {
    return Decoder(graph, inputBytes).Run();
  } catch (const DecodeError& e) {
    return e.error;
  } catch (const std::bad_alloc&) {
    return Error{"out of memory while decoding the car", graph[graph.root].offset};
  }
}

Expected<std::vector<std::uint8_t>> EncodeCarDataViaGraph(const CarData& car) {
  return Write(CarDataToGraph(car));
}

Expected<std::vector<std::uint8_t>> EncodeCarData(const CarData& car) {
  // LeanEncode has no result for declining a car, so there is no second route here as there is in
  // decoding.
  try {
    return LeanEncode(car);
  } catch (const std::bad_alloc&) {
    return Error{"out of memory while encoding the car", 0};
  }
}

Expected<CarData> DecodeCarData(std::span<const std::uint8_t> bytes) {
  // An oversized file skips the direct route, so that the size error comes from
  // DecodeCarDataViaGraph. An empty result from LeanDecode means declined, not damaged, and falls
  // through as well; running out of memory ends the attempt here.
  if (bytes.size() <= kMaxSaveBytes) {
    try {
      if (std::optional<CarData> car = LeanDecode(bytes)) return std::move(*car);
    } catch (const std::bad_alloc&) {
      return Error{"out of memory while decoding the car", 0};
    }
  }
  return DecodeCarDataViaGraph(bytes);
}

Expected<CarData> DecodeCarDataViaGraph(std::span<const std::uint8_t> bytes) {
  // Tested before a record is read; the reported offset is the first byte past the limit.
  if (bytes.size() > kMaxSaveBytes) {
    return Error{"the file is " + std::to_string(bytes.size()) + " bytes, more than the " +
                     std::to_string(kMaxSaveBytes) + " a save may hold",
                 kMaxSaveBytes};
  }
  try {
    Expected<Graph> graph = Read(bytes);
    if (!graph) return graph.error();
    return CarDataFromGraph(*graph, bytes.size());
  } catch (const std::bad_alloc&) {
    return Error{"out of memory while decoding the car", 0};
  }
}
