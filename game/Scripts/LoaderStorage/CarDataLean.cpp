/*
 * Writes and reads the save bytes of a car directly, without building the generic object graph.
 * LeanEncoder writes the car record, then drains a queue of parts, arrays and screws that grows
 * while they are written. LeanDecoder parses the records once into flat tables, checks them
 * against the generic reader's limits and then builds the car from the tables. Input it does not
 * accept throws Bail, which LeanDecode turns into an empty result so that the caller can take the
 * graph route. Both classes serve a single run.
 */
#include "game/Scripts/LoaderStorage/CarDataLean.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory_resource>
#include <string_view>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Reader.h"
#include "game/Scripts/LoaderStorage/CarDataFormat.h"
#include "game/Scripts/LoaderStorage/SaveLibraries.h"
#include "game/Scripts/LoaderStorage/Surrogates/Vector3SerializationSurrogate.h"

namespace {

using eng::nrbf::BinaryType;
using eng::nrbf::PrimitiveType;

// The record type codes of MS-NRBF that the save files use.
enum Rec : std::uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kClassWithMembersAndTypes = 5,
  kString = 6,
  kBinaryArray = 7,
  kReference = 9,
  kNull = 10,
  kEnd = 11,
  kLibrary = 12,
  kNulls256 = 13,
  kNulls = 14,
};

// Member names in file order. ReadClassLayout accepts these names in this order and nothing else,
// and the type bytes in WriteCar and WriteItem follow the same order, so they have to change
// together.
constexpr std::string_view kCarMembers[] = {"carId",           "headId",
                                            "dummyItem",       "CarItems_body",
                                            "CarItems_engine", "CarItems_accessory",
                                            "CarItems_wheel"};
constexpr std::string_view kItemMembers[] = {"id", "localPosition", "globalPosition", "screws"};
constexpr std::string_view kVectorMembers[] = {"x", "y", "z"};

// A small open-addressing table from a key to an object id, sized once.
template <class Key, class Hash>
class IdTable {
 public:
  IdTable(std::size_t expected, std::pmr::memory_resource* memory) : slots_(memory) {
    // The size is a power of two, so that a mask can replace the remainder, and at least twice the
    // expected count: 20 expected keys give 64 slots.
    std::size_t n = 16;
    while (n < expected * 2) n *= 2;
    slots_.resize(n);
  }
  // The id stored for the key, or 0 after storing `fresh` for it.
  std::int32_t FindOrAdd(const Key& key, std::int32_t fresh) {
    // Probes linearly from the hashed slot. The walk ends because the table is kept at most half
    // full, so a free slot exists. An id of 0 marks a free slot, so `fresh` must not be 0.
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash{}(key)&mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.id == 0) {
        s = {key, fresh};
        // Growth comes after the store and moves the slots, so s is not touched again. A table of
        // 16 grows when its ninth key goes in.
        if (++used_ * 2 > slots_.size()) Grow();
        return 0;
      }
      if (s.key == key) return s.id;
    }
  }

 private:
  struct Slot {  // trivial, so that the table is zeroed in one go
    Key key;
    std::int32_t id;
  };
  void Grow() {
    // Built with the same allocator, as swapping pmr vectors needs. Each key is stored again
    // because its position depends on the new mask, and used_ restarts at 0 since FindOrAdd counts
    // the keys anew.
    std::pmr::vector<Slot> old(slots_.size() * 2, slots_.get_allocator());
    old.swap(slots_);
    used_ = 0;
    for (const Slot& s : old)
      if (s.id != 0) FindOrAdd(s.key, s.id);
  }
  std::pmr::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// The tables of one encoding or decoding live on the stack (spilling to the heap only for
// big cars): no allocation per record.
struct Scratch {
  // The resource hands out pieces of this buffer, so a Scratch cannot move and has to be declared
  // before the containers that draw on it. A monotonic resource takes nothing back: a table that
  // grows leaves its old block in place until the end.
  alignas(std::max_align_t) std::byte bytes[24 * 1024];
  std::pmr::monotonic_buffer_resource memory{bytes, sizeof bytes};
};

// One allocation for an array and its count where the library can (the browser's cannot yet).
template <class T>
std::shared_ptr<T[]> MakeBlock(std::size_t n) {
#if __cpp_lib_shared_ptr_arrays >= 201707L
  return std::make_shared<T[]>(n);
#else
  return std::shared_ptr<T[]>(new T[n]());
#endif
}

struct PointerHash {
  std::size_t operator()(const void* p) const {
    // The low four address bits carry little on aligned blocks, so they are dropped. IdTable uses
    // the low bits of the hash, and the final shift brings down bits that the multiplication has
    // mixed.
    return static_cast<std::size_t>(
        (reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 20);
  }
};
// Ids are short and mostly differ at their ends: the length and the first and last eight
// bytes make a hash that costs three loads. Collisions only cost a comparison.
struct ViewHash {
  std::size_t operator()(std::string_view s) const {
    std::uint64_t head = 0, tail = 0;
    const std::size_t n = s.size();
    // For 12 bytes, head takes bytes 0 to 7 and tail bytes 4 to 11; up to 8 bytes, tail stays 0.
    // Mixing in the length keeps "a" apart from "a" followed by a zero byte.
    if (n != 0) std::memcpy(&head, s.data(), std::min<std::size_t>(n, 8));
    if (n > 8) std::memcpy(&tail, s.data() + n - 8, 8);
    std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

// ---------------------------------------------------------------------------------------
// Encoding: the writer's record choices (Writer.h), made directly for the four classes.

class LeanEncoder {
 public:
  // Members are initialised in the order they are declared, so count_ has to stand before the
  // tables sized from it. It is an upper bound for objects, while the string figure is a guess
  // that the table can outgrow.
  explicit LeanEncoder(const CarData& car)
      : car_(car),
        count_(CountObjects(car)),
        objects_(count_, &scratch_.memory),
        strings_(count_ / 2 + 4, &scratch_.memory),
        queue_(&scratch_.memory) {}

  std::vector<std::uint8_t> Run() {
    // Room for the largest possible result is taken up front, so the writing functions below move
    // the cursor without a bounds check; the vector is cut to the real length at the end.
    out_.resize(SizeBound());
    p_ = out_.data();
    queue_.reserve(count_);
    // Ids follow the order of first mention. With two different ids, a dummyItem and four arrays
    // present, the car is 1, the game library 2, the strings 3 and 4, the dummy 5 and the arrays 6
    // to 9, before the dummy or an array is written.
    const std::int32_t root = next_++;
    U8(kHeader);
    I32(root);
    I32(-1);
    I32(1);
    I32(0);
    WriteCar(root);
    // Works breadth first: a record names its objects and arrays by id and queues them, so a
    // reference comes before its record. The loop goes by index since push_back may move the
    // entries.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
      const Pending job = queue_[i];  // a copy: the queue grows while it is written
      switch (job.kind) {
        case Pending::kItem:
          WriteItem(*static_cast<const CarItemData*>(job.object), job.id);
          break;
        case Pending::kItems:
          WriteItems(*static_cast<const std::vector<std::shared_ptr<CarItemData>>*>(job.object),
                     job.id);
          break;
        case Pending::kScrews:
          WriteScrews(*static_cast<const std::vector<std::shared_ptr<ScrewData>>*>(job.object),
                      job.id);
          break;
        case Pending::kScrew:
          WriteScrew(*static_cast<const ScrewData*>(job.object), job.id);
          break;
      }
    }
    U8(kEnd);
    const std::size_t written = static_cast<std::size_t>(p_ - out_.data());
    if (written > out_.size()) std::abort();  // SizeBound is wrong: never go on past it
    out_.resize(written);
    return std::move(out_);
  }

 private:
  struct Pending {
    enum Kind : std::uint8_t { kItem, kItems, kScrews, kScrew } kind;
    const void* object;
    std::int32_t id;
  };

  static std::size_t CountObjects(const CarData& car) {
    // Shared objects count each time they appear, and a null part counts as one. A car with no
    // dummy and one part of 4 screws gives 8 + 1 + 6 + 1 = 16.
    std::size_t n = 8;
    auto item = [&](const std::shared_ptr<CarItemData>& i) {
      if (i && i->screws) n += 2 + i->screws->size();
      n += 1;
    };
    item(car.dummyItem);
    for (const CarData::Items* a : Arrays(car))
      if (*a)
        for (const auto& i : **a) item(i);
    return n;
  }

  static std::array<const CarData::Items*, 4> Arrays(const CarData& car) {
    return {&car.CarItems_body, &car.CarItems_engine, &car.CarItems_accessory, &car.CarItems_wheel};
  }

  // Every string written in place and every object as if unshared: never less than the file.
  std::size_t SizeBound() const {
    // A string written in place takes a type byte, a 4-byte id and at most 5 length bytes before
    // its text, hence 10; none takes a single byte.
    auto str = [](const std::optional<std::string>& s) { return s ? 10 + s->size() : 1; };
    // Header, end, both libraries and the four classes' metadata take under 1,024 bytes.
    std::size_t n = 1024 + str(car_.carId) + str(car_.headId);
    auto item = [&](const std::shared_ptr<CarItemData>& i) {
      n += 5;
      if (!i) return;
      // In order: a class record by id, the part's id, two vectors, the reference to the screws
      // and the screw array's header. A part without an id and with 2 screws adds 5 + 9 + 1 + 42 +
      // 5 + 40 + 30 = 132 bytes in all.
      n += 9 + str(i->id) + 2 * (9 + 12) + 5 + 40;
      if (i->screws) n += i->screws->size() * (5 + 10);
    };
    item(car_.dummyItem);
    for (const CarData::Items* a : Arrays(car_)) {
      n += 40;
      if (*a)
        for (const auto& i : **a) item(i);
    }
    return n;
  }

  void U8(std::uint8_t v) { *p_++ = v; }
  // The stream is little-endian, as is every machine the game runs on.
  void I32(std::int32_t v) {
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(p_, &v, 4);
    p_ += 4;
  }
  void Lps(std::string_view s) {
    // The length goes out in groups of seven bits, lowest first, with the high bit set while more
    // follow: 200 becomes C8 01. The loop runs at least once, so an empty string still writes its
    // length byte.
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    do {
      const std::uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n != 0 ? static_cast<std::uint8_t>(b | 0x80) : b);
    } while (n != 0);
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  // Fixed-size records go through a local copy of the cursor: a byte store through the
  // member would make the compiler reload it after every byte.
  void Reference(std::int32_t id) {
    std::uint8_t* p = p_;
    p[0] = kReference;
    std::memcpy(p + 1, &id, 4);
    p_ = p + 5;
  }
  void ClassWithId(std::int32_t id, std::int32_t meta) {
    std::uint8_t* p = p_;
    p[0] = kClassWithId;
    std::memcpy(p + 1, &id, 4);
    std::memcpy(p + 5, &meta, 4);
    p_ = p + 9;
  }

  // Writes the library record on first use and returns the known id afterwards. It has to be
  // called before a record's first byte, because the library record would otherwise land inside
  // that record.
  std::int32_t Library(std::int32_t& id, const char* name) {
    if (id == 0) {
      id = next_++;
      U8(kLibrary);
      I32(id);
      Lps(name);
    }
    return id;
  }

  void ClassHeader(std::int32_t id, std::string_view name,
                   std::span<const std::string_view> members) {
    U8(kClassWithMembersAndTypes);
    I32(id);
    Lps(name);
    I32(static_cast<std::int32_t>(members.size()));
    for (std::string_view m : members) Lps(m);
  }

  void Str(const std::optional<std::string>& s) {
    if (!s) return U8(kNull);
    // The next id is offered but used up only when the string is new; a known one becomes a 5-byte
    // reference. The table keys are views of the car's own strings.
    const std::int32_t fresh = next_;
    if (std::int32_t id = strings_.FindOrAdd(*s, fresh)) return Reference(id);
    ++next_;
    U8(kString);
    I32(fresh);
    Lps(*s);
  }

  void Later(Pending::Kind kind, const void* object) {
    const std::int32_t id = next_++;
    queue_.push_back({kind, object, id});
    Reference(id);
  }

  void Shared(Pending::Kind kind, const void* object) {
    if (!object) return U8(kNull);
    // FindOrAdd stores next_ as the id, and Later takes that same number. Nothing may draw an id
    // between the two calls, or later references would name the wrong record.
    if (std::int32_t id = objects_.FindOrAdd(object, next_)) return Reference(id);
    Later(kind, object);
  }

  void WriteCar(std::int32_t id) {
    const std::int32_t game = Library(gameLibrary_, kGameLibrary);
    ClassHeader(id, "CarData", kCarMembers);
    // The type bytes of all seven members come first, then the extra data for those that need it:
    // a class name and a library for each of the five class members, nothing for the strings. The
    // library id after them belongs to CarData itself.
    U8(static_cast<std::uint8_t>(BinaryType::String));
    U8(static_cast<std::uint8_t>(BinaryType::String));
    for (int i = 0; i < 5; ++i) U8(static_cast<std::uint8_t>(BinaryType::Class));
    Lps("CarItemData");
    I32(game);
    for (int i = 0; i < 4; ++i) {
      Lps("CarItemData[]");
      I32(game);
    }
    I32(game);
    Str(car_.carId);
    Str(car_.headId);
    Shared(Pending::kItem, car_.dummyItem.get());
    for (const CarData::Items* a : Arrays(car_)) {
      if (*a) {
        Later(Pending::kItems, &**a);
      } else {
        U8(kNull);
      }
    }
  }

  void WriteItem(const CarItemData& item, std::int32_t id) {
    const std::int32_t game = Library(gameLibrary_, kGameLibrary);
    const std::int32_t engine = Library(engineLibrary_, kEngineLibrary);
    // The first part carries the full layout and lends its id to the others, which then need just
    // 9 bytes before their values. Screws and vectors work the same way.
    if (itemMeta_ != 0) {
      ClassWithId(id, itemMeta_);
    } else {
      itemMeta_ = id;
      ClassHeader(id, "CarItemData", kItemMembers);
      U8(static_cast<std::uint8_t>(BinaryType::String));
      for (int i = 0; i < 3; ++i) U8(static_cast<std::uint8_t>(BinaryType::Class));
      for (int i = 0; i < 2; ++i) {
        Lps(Vector3SerializationSurrogate::kTypeName);
        I32(engine);
      }
      Lps("ScrewData[]");
      I32(game);
      I32(game);
    }
    Str(item.id);
    Vector(item.localPosition, engine);
    Vector(item.globalPosition, engine);
    if (item.screws) {
      Later(Pending::kScrews, &*item.screws);
    } else {
      U8(kNull);
    }
  }

  void Vector(const Vec3& v, std::int32_t engine) {
    // Vectors draw from the same sequence but store the number negated: after a string with id 11
    // the two positions get -12 and -13, and the screw array gets 14. vectorMeta_ is therefore
    // negative, and the test is for non-zero.
    const std::int32_t id = -(next_++);
    if (vectorMeta_ != 0) {
      ClassWithId(id, vectorMeta_);
    } else {
      vectorMeta_ = id;
      ClassHeader(id, Vector3SerializationSurrogate::kTypeName, kVectorMembers);
      for (int i = 0; i < 3; ++i) U8(static_cast<std::uint8_t>(BinaryType::Primitive));
      for (int i = 0; i < 3; ++i) U8(static_cast<std::uint8_t>(PrimitiveType::Single));
      I32(engine);
    }
    static_assert(sizeof(Vec3) == 12);
    // The size assertion rules out padding, so the memory of a Vec3 can go out in one copy as the
    // record's 12 value bytes.
    std::memcpy(p_, &v, 12);
    p_ += 12;
  }

  void ArrayHeader(std::int32_t id, std::size_t length, std::string_view elementClass) {
    const std::int32_t game = Library(gameLibrary_, kGameLibrary);
    U8(kBinaryArray);
    I32(id);
    U8(0);  // single-dimensional
    I32(1);
    I32(static_cast<std::int32_t>(length));
    U8(static_cast<std::uint8_t>(BinaryType::Class));
    Lps(elementClass);
    I32(game);
  }

  void Nulls(std::size_t run) {
    // The form depends on the length: one null takes 1 byte, a run of 2 to 255 takes 2, and a
    // longer one 5, so 300 nulls cost 5 bytes.
    if (run == 1) {
      U8(kNull);
    } else if (run < 256) {
      U8(kNulls256);
      U8(static_cast<std::uint8_t>(run));
    } else {
      U8(kNulls);
      I32(static_cast<std::int32_t>(run));
    }
  }

  template <class T>
  void Elements(const std::vector<std::shared_ptr<T>>& v, Pending::Kind kind) {
    // For part, none, none, part this writes a reference, one null record for a run of 2, and
    // another reference. A pointer that repeats gets the same id again.
    for (std::size_t i = 0; i < v.size();) {
      if (v[i]) {
        Shared(kind, v[i].get());
        ++i;
        continue;
      }
      std::size_t run = 1;
      while (i + run < v.size() && !v[i + run]) ++run;
      Nulls(run);
      i += run;
    }
  }

  void WriteItems(const std::vector<std::shared_ptr<CarItemData>>& items, std::int32_t id) {
    ArrayHeader(id, items.size(), "CarItemData");
    Elements(items, Pending::kItem);
  }

  void WriteScrews(const std::vector<std::shared_ptr<ScrewData>>& screws, std::int32_t id) {
    ArrayHeader(id, screws.size(), "ScrewData");
    Elements(screws, Pending::kScrew);
  }

  void WriteScrew(const ScrewData& screw, std::int32_t id) {
    const std::int32_t game = Library(gameLibrary_, kGameLibrary);
    if (screwMeta_ != 0) {
      ClassWithId(id, screwMeta_);
    } else {
      screwMeta_ = id;
      constexpr std::string_view members[] = {"isActive"};
      ClassHeader(id, "ScrewData", members);
      U8(static_cast<std::uint8_t>(BinaryType::Primitive));
      U8(static_cast<std::uint8_t>(PrimitiveType::Boolean));
      I32(game);
    }
    U8(screw.isActive ? 1 : 0);
  }

  Scratch scratch_;
  const CarData& car_;
  const std::size_t count_;
  std::vector<std::uint8_t> out_;
  std::uint8_t* p_ = nullptr;
  // Starts at 1 because 0 means "not yet written" in the fields below and a free slot in the
  // tables.
  std::int32_t next_ = 1;
  std::int32_t gameLibrary_ = 0, engineLibrary_ = 0;
  std::int32_t itemMeta_ = 0, vectorMeta_ = 0, screwMeta_ = 0;
  IdTable<const void*, PointerHash> objects_;
  IdTable<std::string_view, ViewHash> strings_;
  std::pmr::vector<Pending> queue_;
};

// ---------------------------------------------------------------------------------------
// Decoding. One pass over the records into flat tables, then the car from the tables.

struct Bail {};  // not for this lane: the graph route decides

class LeanDecoder {
 public:
  explicit LeanDecoder(std::span<const std::uint8_t> in) : in_(in) {
    // Estimates from the file size that save regrowth, not limits: 2,400 bytes reserve 108
    // elements and 54 parts.
    const std::size_t guess = in.size() / 24 + 8;
    elements_.reserve(guess);
    items_.reserve(guess / 2);
    screws_.reserve(guess);
    strings_.reserve(guess / 2);
    arrays_.reserve(guess / 2);
    // Ids run up to about one per 24 bytes, the nested vectors' (negative) ones too.
    const std::size_t ids = std::min<std::size_t>(in.size() / 24 + 16, 1024);
    positive_.Grow(ids, *memory_);
    negative_.Grow(ids, *memory_);
    libraries_.reserve(4);
    metas_.reserve(8);
  }

  // Build comes last because a reference may precede its record; by then CheckReaderBounds has
  // confirmed that each referenced id was defined.
  CarData Run() {
    Parse();
    CheckReaderBounds();
    return Build();
  }

 private:
  enum class Kind : std::uint8_t { kFree, kString, kCar, kItem, kItems, kScrews, kScrew, kVector };
  enum class Meta : std::uint8_t { kCar, kItem, kScrew, kVector };

  struct Object {  // trivial, zero is free: tables are zeroed in one go
    Kind kind;
    bool defined;
    std::uint32_t index;
  };
  // Object ids index a zeroed array (zero is a free slot); growing copies it once.
  struct IdSlots {
    Object* slots = nullptr;
    std::size_t size = 0;
    // Moves the slots, so an Object reference from Slot is stale after a later call that grows the
    // same table.
    void Grow(std::size_t n, std::pmr::memory_resource& memory) {
      auto* grown = static_cast<Object*>(memory.allocate(n * sizeof(Object), alignof(Object)));
      if (size != 0) std::memcpy(grown, slots, size * sizeof(Object));
      std::memset(grown + size, 0, (n - size) * sizeof(Object));
      slots = grown;
      size = n;
    }
  };
  struct Item {
    std::int32_t id = 0, screws = 0;  // object ids, 0 for none
    Vec3 local, global;
  };
  // A slice of elements_, which holds the object ids of the arrays end to end, with 0 for null.
  struct Array {
    std::uint32_t begin = 0, length = 0;
  };
  struct Car {
    std::int32_t carId = 0, headId = 0, dummy = 0;
    std::int32_t arrays[4] = {0, 0, 0, 0};
  };
  struct MetaEntry {
    std::int32_t id;
    Meta meta;
  };

  // --- bytes ---
  std::uint8_t U8() {
    if (pos_ >= in_.size()) throw Bail{};
    return in_[pos_++];
  }
  std::int32_t I32() {
    // pos_ never passes the end, so the subtraction cannot wrap.
    if (in_.size() - pos_ < 4) throw Bail{};
    std::int32_t v;
    std::memcpy(&v, in_.data() + pos_, 4);
    pos_ += 4;
    return v;
  }
  std::string_view Lps() {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = U8();
      // The fifth byte may carry three bits at most (28 + 3 = 31) and no continuation mark, so a
      // length fits 31 bits and the loop ends there. The string returned is a view into the input.
      if (i == 4 && (b & 0xF8) != 0) throw Bail{};
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > in_.size() - pos_) throw Bail{};
    std::string_view s(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return s;
  }
  void Expect(std::string_view want) {
    if (Lps() != want) throw Bail{};
  }

  // --- ids ---
  Object& Slot(std::int32_t id) {
    if (id == 0) throw Bail{};
    IdSlots& table = id > 0 ? positive_ : negative_;
    // Widened before the sign is turned, because the lowest 32-bit id has no positive counterpart.
    const std::uint64_t i = id > 0 ? static_cast<std::uint64_t>(id)
                                   : static_cast<std::uint64_t>(-static_cast<std::int64_t>(id));
    // Keeps one large id from asking for a huge table: in a 100-byte file, 117 is already refused.
    if (i > in_.size() + 16) throw Bail{};  // ids this lane never meets
    if (i >= table.size) table.Grow(std::max<std::size_t>(i + 1, table.size * 2), *memory_);
    return table.slots[i];
  }
  // Claims an id for a record; a second record with the same id bails. For strings, parts, arrays
  // and screws, index is the place in their table that the caller is about to fill.
  void Define(std::int32_t id, Kind kind, std::uint32_t index) {
    Object& o = Slot(id);
    if (o.defined) throw Bail{};
    if (o.kind == Kind::kFree) {
      ++distinctIds_;
    } else {
      --pendingReferences_;  // a forward reference met its record
    }
    o = {kind, true, index};
  }
  std::int32_t Refer(std::int32_t id) {
    Object& o = Slot(id);
    // Counts ids, not references: three references to 7 ahead of its record add one to
    // pendingReferences_, and Define takes that one away. Whether the record has the right kind is
    // checked later, by Resolved.
    if (!o.defined && o.kind == Kind::kFree) {
      o.kind = Kind::kString;  // a placeholder: referred to, not yet defined
      ++distinctIds_;
      ++pendingReferences_;
    }
    return id;
  }
  const Object& Resolved(std::int32_t id, Kind kind) {
    const Object& o = Slot(id);
    if (!o.defined || o.kind != kind) throw Bail{};
    return o;
  }

  std::string_view Library(std::int32_t id) {
    for (const auto& [libraryId, name] : libraries_)
      if (libraryId == id) return name;
    throw Bail{};
  }
  void ReadLibrary() {
    const std::int32_t id = I32();
    const std::string_view name = Lps();
    for (const auto& entry : libraries_)
      if (entry.first == id) throw Bail{};
    libraries_.emplace_back(id, name);
    readerBytes_ += 2 * sizeof(std::string) + name.size();
  }

  // --- class metadata: only the exact layouts of the four classes ---
  static constexpr std::uint8_t kStringType = static_cast<std::uint8_t>(BinaryType::String);
  static constexpr std::uint8_t kClassType = static_cast<std::uint8_t>(BinaryType::Class);
  static constexpr std::uint8_t kPrimitiveType = static_cast<std::uint8_t>(BinaryType::Primitive);

  // What the generic reader charges for the metadata: once for the record, once per object.
  void ChargeMetadata(Meta meta, std::size_t nameBytes, std::size_t typeBytes, std::size_t members,
                      std::string_view name, std::string_view library) {
    readerBytes_ += 256 + name.size() + library.size() +
                    members * (sizeof(std::string) + sizeof(eng::nrbf::TypeInfo)) + nameBytes +
                    typeBytes;
    // The same class may be defined twice (with another library): count the larger copy.
    std::size_t& copy = copyBytes_[static_cast<int>(meta)];
    copy = std::max(copy, name.size() + library.size() + members * sizeof(eng::nrbf::Member) +
                              nameBytes + typeBytes);
    memberCount_[static_cast<int>(meta)] = members;
  }

  Meta ReadClassLayout(std::int32_t id) {
    // Accepts the member count, names, order and types that the encoder writes and bails on the
    // rest. Library ids must be declared already, but library names are free: they enter the
    // charge alone.
    const std::string_view name = Lps();
    const std::int32_t count = I32();
    std::span<const std::string_view> members;
    Meta meta;
    if (name == "CarData") {
      members = kCarMembers;
      meta = Meta::kCar;
    } else if (name == "CarItemData") {
      members = kItemMembers;
      meta = Meta::kItem;
    } else if (name == "ScrewData") {
      static constexpr std::string_view screw[] = {"isActive"};
      members = screw;
      meta = Meta::kScrew;
    } else if (name == Vector3SerializationSurrogate::kTypeName) {
      members = kVectorMembers;
      meta = Meta::kVector;
    } else {
      throw Bail{};
    }
    if (count != static_cast<std::int32_t>(members.size())) throw Bail{};
    std::size_t nameBytes = 0, typeBytes = 0;
    for (std::string_view m : members) {
      Expect(m);
      nameBytes += m.size();
    }
    auto classType = [&](std::string_view className) {
      Expect(className);
      typeBytes += className.size() + Library(I32()).size();
    };
    switch (meta) {
      case Meta::kCar:
        for (std::uint8_t t :
             {kStringType, kStringType, kClassType, kClassType, kClassType, kClassType, kClassType})
          if (U8() != t) throw Bail{};
        classType("CarItemData");
        for (int i = 0; i < 4; ++i) classType("CarItemData[]");
        break;
      case Meta::kItem:
        for (std::uint8_t t : {kStringType, kClassType, kClassType, kClassType})
          if (U8() != t) throw Bail{};
        classType(Vector3SerializationSurrogate::kTypeName);
        classType(Vector3SerializationSurrogate::kTypeName);
        classType("ScrewData[]");
        break;
      case Meta::kScrew:
        if (U8() != kPrimitiveType || U8() != static_cast<std::uint8_t>(PrimitiveType::Boolean))
          throw Bail{};
        break;
      case Meta::kVector:
        for (int i = 0; i < 3; ++i)
          if (U8() != kPrimitiveType) throw Bail{};
        for (int i = 0; i < 3; ++i)
          if (U8() != static_cast<std::uint8_t>(PrimitiveType::Single)) throw Bail{};
        break;
    }
    const std::string_view library = Library(I32());
    ChargeMetadata(meta, nameBytes, typeBytes, members.size(), name, library);
    if (metas_.size() >= 16) throw Bail{};
    metas_.push_back({id, meta});
    return meta;
  }

  Meta MetaOf(std::int32_t metaId) {
    for (const MetaEntry& m : metas_)
      if (m.id == metaId) return m.meta;
    throw Bail{};
  }

  // A class record whose type byte has been read: its id and layout.
  std::pair<std::int32_t, Meta> ClassRecord(std::uint8_t type) {
    // Each object is charged a copy of its layout, also when it names an earlier one by id. The
    // caller defines the id, as it knows the kind and the table index.
    const std::int32_t id = I32();
    if (id == 0) throw Bail{};
    Meta meta = type == kClassWithId ? MetaOf(I32()) : ReadClassLayout(id);
    readerBytes_ += copyBytes_[static_cast<int>(meta)];
    slots_ += memberCount_[static_cast<int>(meta)];
    return {id, meta};
  }

  // --- values ---
  std::uint8_t ValueRecord() {
    // Library records may stand in front of a value; they are taken in here and passed over.
    for (;;) {
      const std::uint8_t t = U8();
      if (t != kLibrary) return t;
      ReadLibrary();
    }
  }

  std::int32_t StringValue() {
    switch (ValueRecord()) {
      case kNull:
        return 0;
      case kReference:
        return Refer(I32());
      case kString:
        return StringRecord();
      default:
        throw Bail{};
    }
  }

  std::int32_t ObjectValue() {
    // Accepts a reference or null. An object written in place bails, which keeps parts and arrays
    // from nesting inside each other.
    switch (ValueRecord()) {
      case kNull:
        return 0;
      case kReference:
        return Refer(I32());
      default:
        throw Bail{};
    }
  }

  Vec3 VectorValue() {
    const std::uint8_t t = ValueRecord();
    if (t == kNull) return Vec3{};
    if (t != kClassWithId && t != kClassWithMembersAndTypes) throw Bail{};
    const auto [id, meta] = ClassRecord(t);
    if (meta != Meta::kVector) throw Bail{};
    Define(id, Kind::kVector, 0);
    if (in_.size() - pos_ < 12) throw Bail{};
    Vec3 v;
    std::memcpy(&v, in_.data() + pos_, 12);
    pos_ += 12;
    return v;
  }

  std::int32_t StringRecord() {
    const std::int32_t id = I32();
    const std::string_view value = Lps();
    readerBytes_ += value.size();
    Define(id, Kind::kString, static_cast<std::uint32_t>(strings_.size()));
    strings_.push_back(value);
    return id;
  }

  void ClassObject(std::uint8_t type) {
    const auto [id, meta] = ClassRecord(type);
    switch (meta) {
      case Meta::kCar: {
        if (carDefined_) throw Bail{};
        carDefined_ = true;
        Define(id, Kind::kCar, 0);
        car_.carId = StringValue();
        car_.headId = StringValue();
        car_.dummy = ObjectValue();
        for (std::int32_t& a : car_.arrays) a = ObjectValue();
        break;
      }
      case Meta::kItem: {
        // The index is fixed before the members are read. It still matches at push_back, because
        // no member can bring in another part in between.
        Define(id, Kind::kItem, static_cast<std::uint32_t>(items_.size()));
        Item item;
        item.id = StringValue();
        item.local = VectorValue();
        item.global = VectorValue();
        item.screws = ObjectValue();
        items_.push_back(item);
        break;
      }
      case Meta::kScrew:
        Define(id, Kind::kScrew, static_cast<std::uint32_t>(screws_.size()));
        screws_.push_back(U8() != 0 ? 1 : 0);
        break;
      case Meta::kVector:
        throw Bail{};  // vectors live nested in their parts
    }
  }

  void ArrayRecord() {
    const std::int32_t id = I32();
    if (U8() != 0 || I32() != 1) throw Bail{};  // single-dimensional, rank 1
    const std::int32_t length = I32();
    if (length < 0 || U8() != kClassType) throw Bail{};
    const std::string_view element = Lps();
    const std::string_view library = Library(I32());
    Kind kind;
    if (element == "CarItemData") {
      kind = Kind::kItems;
    } else if (element == "ScrewData") {
      kind = Kind::kScrews;
    } else {
      throw Bail{};
    }
    const std::uint64_t count = static_cast<std::uint64_t>(length);
    // Counted and tested before the elements are stored: a run of a million nulls takes 5 bytes in
    // the file but a million entries here.
    slots_ += count;
    readerBytes_ += count * sizeof(eng::nrbf::Value) + element.size() + library.size();
    if (slots_ > slotBudget_) throw Bail{};
    Define(id, kind, static_cast<std::uint32_t>(arrays_.size()));
    const std::uint32_t begin = static_cast<std::uint32_t>(elements_.size());
    for (std::uint64_t i = 0; i < count;) {
      const std::uint8_t t = ValueRecord();
      std::uint64_t run = 1;
      if (t == kReference) {
        elements_.push_back(Refer(I32()));
        ++i;
        continue;
      }
      if (t == kNulls256) {
        run = U8();
      } else if (t == kNulls) {
        // Through the unsigned type a negative run turns into a large one, which the test below
        // refuses.
        run = static_cast<std::uint32_t>(I32());
      } else if (t != kNull) {
        throw Bail{};
      }
      if (run == 0 || run > count - i) throw Bail{};
      elements_.insert(elements_.end(), static_cast<std::size_t>(run), 0);
      i += run;
    }
    arrays_.push_back({begin, static_cast<std::uint32_t>(count)});
  }

  void Parse() {
    if (U8() != kHeader) throw Bail{};
    rootId_ = I32();
    I32();
    if (I32() != 1 || I32() != 0) throw Bail{};
    for (;;) {
      const std::uint8_t t = U8();
      switch (t) {
        case kEnd:
          // The end record has to be the last byte; trailing data bails.
          if (pos_ != in_.size()) throw Bail{};
          return;
        case kLibrary:
          ReadLibrary();
          break;
        case kClassWithId:
        case kClassWithMembersAndTypes:
          ClassObject(t);
          break;
        case kString:
          StringRecord();
          break;
        case kBinaryArray:
          ArrayRecord();
          break;
        default:
          throw Bail{};
      }
    }
  }

  // What the generic reader would charge, never less: this lane keeps to its limits.
  void CheckReaderBounds() {
    const eng::nrbf::ReadLimits limits;
    const std::uint64_t nodeBytes = sizeof(eng::nrbf::Node) + 64;
    const std::uint64_t bytes = readerBytes_ + distinctIds_ * nodeBytes;
    // Slots are tested again because class members may have added to them since the last array.
    if (slots_ > slotBudget_ ||
        bytes > limits.baseBuiltBytes + limits.builtBytesPerByte * in_.size())
      throw Bail{};
    if (pendingReferences_ != 0) throw Bail{};  // a reference no record answers
  }

  // --- the car, charged as the graph route charges it ---
  void Charge(std::size_t bytes) {
    if (bytes > budget_) throw Bail{};
    budget_ -= bytes;
  }

  std::optional<std::string> String(std::int32_t ref) {
    if (ref == 0) return std::nullopt;
    const std::string_view s = strings_[Resolved(ref, Kind::kString).index];
    if (s.size() > kMaxIdBytes) throw Bail{};
    Charge(s.size());
    return std::string(s);
  }

  std::shared_ptr<ScrewData> ScrewOf(std::int32_t ref) {
    if (ref == 0) return nullptr;
    const std::uint32_t i = Resolved(ref, Kind::kScrew).index;
    if (!builtScrew_[i]) {
      // Charged on first use, as on the graph route, with the 16 bytes that CarDataFormat.cpp
      // names kControlBlockBytes.
      Charge(sizeof(ScrewData) + 16);
      screwBlock_[i].isActive = screws_[i] != 0;
      builtScrew_[i] = 1;
    }
    // An aliasing pointer: it refers to one screw but shares ownership of the whole block, so a
    // single surviving screw keeps all of them in memory.
    return std::shared_ptr<ScrewData>(screwBlock_, &screwBlock_[i]);
  }

  std::shared_ptr<CarItemData> ItemOf(std::int32_t ref) {
    if (ref == 0) return nullptr;
    const std::uint32_t i = Resolved(ref, Kind::kItem).index;
    std::shared_ptr<CarItemData> item(itemBlock_, &itemBlock_[i]);
    if (builtItem_[i]) return item;
    // Can be set before the fields are filled: a part leads to screws alone, so ItemOf is not
    // entered again until this part is done.
    builtItem_[i] = 1;
    Charge(sizeof(CarItemData) + 16);
    const Item& record = items_[i];
    item->id = String(record.id);
    item->localPosition = record.local;
    item->globalPosition = record.global;
    if (record.screws != 0) {
      const Array& a = arrays_[Resolved(record.screws, Kind::kScrews).index];
      if (a.length > kMaxScrewsPerPart) throw Bail{};
      Charge(a.length * sizeof(std::shared_ptr<ScrewData>));
      item->screws.emplace();
      item->screws->reserve(a.length);
      for (std::uint32_t k = 0; k < a.length; ++k)
        item->screws->push_back(ScrewOf(elements_[a.begin + k]));
    }
    return item;
  }

  CarData::Items Items(std::int32_t ref) {
    if (ref == 0) return std::nullopt;
    const Array& a = arrays_[Resolved(ref, Kind::kItems).index];
    // Summed over the four arrays: 60 and then 41 entries make 101 and bail. Null entries and
    // repeated arrays count too.
    parts_ += a.length;
    if (parts_ > kMaxParts) throw Bail{};
    Charge(a.length * sizeof(std::shared_ptr<CarItemData>));
    CarData::Items out(std::in_place);
    out->reserve(a.length);
    for (std::uint32_t k = 0; k < a.length; ++k) out->push_back(ItemOf(elements_[a.begin + k]));
    return out;
  }

  CarData Build() {
    if (!carDefined_) throw Bail{};
    Resolved(rootId_, Kind::kCar);
    budget_ = kDecodedBaseBytes + kDecodedBytesPerByte * in_.size();
    Charge(sizeof(CarData));
    // One element per parsed record, whether or not the car refers to it, so an index from
    // Resolved fits without another check.
    itemBlock_ = MakeBlock<CarItemData>(items_.size());
    screwBlock_ = MakeBlock<ScrewData>(screws_.size());
    builtItem_.assign(items_.size(), 0);
    builtScrew_.assign(screws_.size(), 0);
    CarData car;
    car.carId = String(car_.carId);
    car.headId = String(car_.headId);
    car.dummyItem = ItemOf(car_.dummy);
    car.CarItems_body = Items(car_.arrays[0]);
    car.CarItems_engine = Items(car_.arrays[1]);
    car.CarItems_accessory = Items(car_.arrays[2]);
    car.CarItems_wheel = Items(car_.arrays[3]);
    return car;
  }

  Scratch scratch_;
  std::pmr::memory_resource* memory_ = &scratch_.memory;
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  std::int32_t rootId_ = 0;
  IdSlots positive_, negative_;
  std::pmr::vector<std::pair<std::int32_t, std::string_view>> libraries_{memory_};
  std::pmr::vector<MetaEntry> metas_{memory_};
  std::size_t copyBytes_[4] = {0, 0, 0, 0}, memberCount_[4] = {0, 0, 0, 0};
  std::pmr::vector<std::string_view> strings_{memory_};
  std::pmr::vector<Item> items_{memory_};
  std::pmr::vector<std::uint8_t> screws_{memory_};
  std::pmr::vector<Array> arrays_{memory_};
  std::pmr::vector<std::int32_t> elements_{memory_};
  Car car_;
  bool carDefined_ = false;
  std::uint64_t slots_ = 0, readerBytes_ = 0, distinctIds_ = 0, pendingReferences_ = 0;
  // Computed from in_, so it has to stay declared after it.
  const std::uint64_t slotBudget_ =
      eng::nrbf::ReadLimits{}.baseSlots + eng::nrbf::ReadLimits{}.slotsPerByte * in_.size();
  std::size_t budget_ = 0, parts_ = 0;
  std::shared_ptr<CarItemData[]> itemBlock_;
  std::shared_ptr<ScrewData[]> screwBlock_;
  std::pmr::vector<std::uint8_t> builtItem_{memory_}, builtScrew_{memory_};
};

}  // namespace

std::vector<std::uint8_t> LeanEncode(const CarData& car) {
  return LeanEncoder(car).Run();
}

std::optional<CarData> LeanDecode(std::span<const std::uint8_t> bytes) {
  try {
    // Bail is caught here and std::bad_alloc is not; DecodeCarData reports that one itself. The
    // car owns copies of its strings, so the bytes need not outlive the call.
    return LeanDecoder(bytes).Run();
  } catch (const Bail&) {
    return std::nullopt;
  }
}
