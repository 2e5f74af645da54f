/*
 * Checks that cars survive being saved and loaded, and that the bytes written and the errors given
 * are exact. Cars built in memory go through Encode and DecodeCarData and are compared as text
 * made by Describe, while hand-written record streams pin the byte layout, foreign encodings and
 * the wording and offsets of errors. The save code has two routes, a general one through an object
 * graph and a lean one that may decline an input; the last tests hold them to the same bytes and
 * the same answers. Random input uses fixed seeds, so a failure can be repeated.
 */
#include "game/Scripts/LoaderStorage/CarDataFormat.h"
#include "tests/ContentDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game/Scripts/LoaderStorage/CarDataLean.h"
#include "game/Scripts/LoaderStorage/SaveLibraries.h"
#include "tests/engine/nrbf/Fixture.h"
#include "tests/game/LoaderStorage/HostileSaves.h"

using eng::nrbf::BinaryType;
using eng::nrbf::PrimitiveType;
using eng::nrbf::RecordType;
using eng::nrbf::test::B;
using eng::nrbf::test::P;
using eng::nrbf::test::Stream;

namespace {

// A canonical text of a car, member by member, floats as their bits: equal texts mean equal
// records, positions bit for bit.
std::string Describe(const CarData& car) {
  std::ostringstream o;
  // The quotes keep a string that reads none apart from a missing one.
  auto str = [&](const std::optional<std::string>& s) { o << (s ? "\"" + *s + "\"" : "none"); };
  auto vec = [&](const Vec3& v) {
    // Bits instead of decimal text: -0.0 and 0 would compare equal as numbers, but print as
    // 80000000 and 0. The stream is put back to decimal because the hex setting would stick.
    o << std::hex << std::bit_cast<std::uint32_t>(v.x) << "," << std::bit_cast<std::uint32_t>(v.y)
      << "," << std::bit_cast<std::uint32_t>(v.z) << std::dec;
  };
  auto item = [&](const std::shared_ptr<CarItemData>& i) {
    if (!i) {
      o << "none";
      return;
    }
    o << "{";
    str(i->id);
    o << " ";
    vec(i->localPosition);
    o << " ";
    vec(i->globalPosition);
    o << " ";
    // A missing screw list prints none and an empty one [], since the format keeps the two apart.
    if (!i->screws) {
      o << "none";
    } else {
      o << "[";
      // One character per screw: 1 active, 0 inactive, n for a null entry, so [10] is an active
      // screw followed by an inactive one.
      for (const auto& s : *i->screws) o << (s ? (s->isActive ? "1" : "0") : "n");
      o << "]";
    }
    o << "}";
  };
  auto items = [&](const CarData::Items& a) {
    if (!a) {
      o << "none";
      return;
    }
    o << "[";
    for (const auto& i : *a) {
      item(i);
      o << ";";
    }
    o << "]";
  };
  str(car.carId);
  o << "|";
  str(car.headId);
  o << "|";
  item(car.dummyItem);
  // The list order is fixed as body, engine, accessory, wheel; the expected texts in the tests
  // below depend on it.
  for (const CarData::Items* a :
       {&car.CarItems_body, &car.CarItems_engine, &car.CarItems_accessory, &car.CarItems_wheel}) {
    o << "|";
    items(*a);
  }
  return o.str();
}

std::shared_ptr<CarItemData> Part(const std::string& id, Vec3 local, Vec3 global,
                                  std::vector<bool> screws) {
  // Constructed in place so that the list exists even when `screws` is empty; a default optional
  // would mean no list at all.
  CarItemData::Screws s(std::in_place);
  for (bool b : screws) s->push_back(std::make_shared<ScrewData>(b));
  return std::make_shared<CarItemData>(id, local, global, s);
}

// A typical car that also carries awkward values; the round trip, the cut files and the comparison
// of the two routes use it.
CarData BuiltCar() {
  CarData car("car_1", "head_2");
  // The constructor taking two ids already supplies the driver with an empty screw list and the
  // four part lists, so they can be used without a check.
  car.dummyItem->screws->push_back(std::make_shared<ScrewData>(true));
  car.CarItems_body->push_back(Part("body_1", {1.5f, 0.5f, 0}, {10.1f, -3.3f, 0}, {true, false}));
  // Negative zero, the smallest subnormal float and a value near the largest: a detour through
  // text or rounding would change their bits.
  car.CarItems_body->push_back(Part("body_2", {-0.0f, 2, 0}, {1e-45f, 3.4e38f, 7}, {}));
  car.CarItems_engine->push_back(Part("engine_1", {0.5f, 0.5f, 0}, {0, 0, 0}, {true}));
  car.CarItems_wheel->push_back(Part("wheel_1", {-1, -1, 0}, {2, 2, 0}, {true, true, false}));
  // The same id as the wheel above but a separate object, so the two must not be merged on saving.
  car.CarItems_wheel->push_back(Part("wheel_1", {1, -1, 0}, {4, 2, 0}, {true}));
  return car;
}

std::vector<std::uint8_t> Encode(const CarData& car) {
  // A failed encoding is reported here and yields empty bytes; the function returns a value, so it
  // cannot use gtest's fatal ASSERT macros.
  auto bytes = EncodeCarData(car);
  EXPECT_TRUE(bytes.ok()) << bytes.error().ToString();
  return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

TEST(CarDataFormat, SaveThenLoadGivesTheSameCar) {
  CarData car = BuiltCar();
  auto loaded = DecodeCarData(Encode(car));
  ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
  EXPECT_EQ(Describe(*loaded), Describe(car));
}

TEST(CarDataFormat, ACarWithNoPartsHoldsFourEmptyArraysAndTheDriver) {
  CarData car("empty", "head");
  auto loaded = DecodeCarData(Encode(car));
  ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
  EXPECT_EQ(Describe(*loaded), "\"empty\"|\"head\"|{\"dummy_item\" 0,0,0 0,0,0 []}|[]|[]|[]|[]");
}

TEST(CarDataFormat, NoneMembersStayNone) {
  // Built without ids, so neither the driver nor the part lists exist.
  CarData car;  // everything none
  car.CarItems_engine.emplace();
  // Nulls on both sides of a real entry check that runs of nulls are closed at the right place and
  // the order of elements is kept.
  car.CarItems_engine->push_back(nullptr);
  car.CarItems_engine->push_back(std::make_shared<CarItemData>());  // none id, none screws
  car.CarItems_engine->push_back(nullptr);
  car.CarItems_wheel.emplace(90);  // a run of 90 none elements, within the part limit
  auto loaded = DecodeCarData(Encode(car));
  ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
  EXPECT_EQ(Describe(*loaded), Describe(car));
  EXPECT_EQ(loaded->dummyItem, nullptr);
  EXPECT_FALSE(loaded->CarItems_body.has_value());
}

TEST(CarDataFormat, ASharedPartIsWrittenOnceAndStaysShared) {
  CarData car("c", "h");
  auto part = Part("p", {1, 2, 3}, {}, {true});
  car.CarItems_body->push_back(part);
  car.CarItems_accessory->push_back(part);
  auto loaded = DecodeCarData(Encode(car));
  ASSERT_TRUE(loaded.ok());
  // Compares the pointers, not the contents: both lists must hold one and the same object after
  // loading.
  EXPECT_EQ((*loaded->CarItems_body)[0], (*loaded->CarItems_accessory)[0]);
}

// Pins the written bytes record by record. Ids come from one counter in the order objects are met,
// and referenced objects are written breadth first: 5 to 8 for the driver and lists, then 13 to
// 15, 19, 23 and 24. An extra or reordered object shifts the ids after it.
TEST(CarDataFormat, WritesTheRecordsOfThePart) {
  CarData car("c", "h");
  car.CarItems_body->push_back(Part("b1", {1, 2, 3}, {4, 5, 6}, {true}));
  car.CarItems_body->push_back(Part("b2", {}, {}, {}));
  // A missing list becomes a null record among the members, while the two empty slots of the wheel
  // list become one counted null run.
  car.CarItems_accessory.reset();
  car.CarItems_wheel.emplace(2);

  const std::string vec = "BoltBuggies.Engine.Vector3";
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  s.Rec(RecordType::ClassWithMembersAndTypes)
      .ClassInfo(1, "CarData",
                 {"carId", "headId", "dummyItem", "CarItems_body", "CarItems_engine",
                  "CarItems_accessory", "CarItems_wheel"});
  s.Byte(B(BinaryType::String)).Byte(B(BinaryType::String));
  // Five class-typed members: the driver and the four part lists. Their type names and library ids
  // follow in the same order.
  for (int i = 0; i < 5; ++i) s.Byte(B(BinaryType::Class));
  s.Lps("CarItemData").Int(2);
  for (int i = 0; i < 4; ++i) s.Lps("CarItemData[]").Int(2);
  s.Int(2);
  // The two strings are written inline with ids 3 and 4; the rest are references to records still
  // to come, and the null stands for the accessory list.
  s.Str(3, "c").Str(4, "h").Ref(5).Ref(6).Ref(7).NullRec().Ref(8);
  // The driver entry: the engine library comes before the record whose member types name it.
  s.Library(9, kEngineLibrary);
  s.Rec(RecordType::ClassWithMembersAndTypes)
      .ClassInfo(5, "CarItemData", {"id", "localPosition", "globalPosition", "screws"});
  s.Byte(B(BinaryType::String)).Byte(B(BinaryType::Class)).Byte(B(BinaryType::Class));
  s.Byte(B(BinaryType::Class));
  s.Lps(vec).Int(9).Lps(vec).Int(9).Lps("ScrewData[]").Int(2).Int(2);
  s.Str(10, "dummy_item");
  // Vectors are written inline as value types and take a negative id, though the number still
  // comes from the shared counter: 10 was the string, so this is -11.
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(-11, vec, {"x", "y", "z"});
  for (int i = 0; i < 3; ++i) s.Byte(B(BinaryType::Primitive));
  for (int i = 0; i < 3; ++i) s.Byte(P(PrimitiveType::Single));
  s.Int(9).Float(0).Float(0).Float(0);
  // The second vector needs no member names again; it takes its own id, -12, and points to the
  // layout given with -11.
  s.Rec(RecordType::ClassWithId).Int(-12).Int(-11).Float(0).Float(0).Float(0);
  s.Ref(13);
  // Writes the head of a one-dimensional array: id, array kind 0, rank 1, length, then the element
  // class and the game library's id. The elements must follow at once.
  auto array = [&](std::int32_t id, std::int32_t length, const char* element) {
    s.Rec(RecordType::BinaryArray).Int(id).Byte(0).Int(1).Int(length);
    s.Byte(B(BinaryType::Class)).Lps(element).Int(2);
  };
  array(6, 2, "CarItemData");
  s.Ref(14).Ref(15);
  array(7, 0, "CarItemData");
  array(8, 2, "CarItemData");
  // A single record stands for both null elements, with the count in one byte.
  s.Rec(RecordType::ObjectNullMultiple256).Byte(2);
  array(13, 0, "ScrewData");
  // The second and third CarItemData, and their 3-vectors, refer to the first's metadata.
  s.Rec(RecordType::ClassWithId).Int(14).Int(5).Str(16, "b1");
  s.Rec(RecordType::ClassWithId).Int(-17).Int(-11).Float(1).Float(2).Float(3);
  s.Rec(RecordType::ClassWithId).Int(-18).Int(-11).Float(4).Float(5).Float(6);
  s.Ref(19);
  s.Rec(RecordType::ClassWithId).Int(15).Int(5).Str(20, "b2");
  // Zero vectors are written in full and use up ids as well, which is why the screw list after
  // them is 23.
  s.Rec(RecordType::ClassWithId).Int(-21).Int(-11).Float(0).Float(0).Float(0);
  s.Rec(RecordType::ClassWithId).Int(-22).Int(-11).Float(0).Float(0).Float(0);
  s.Ref(23);
  array(19, 1, "ScrewData");
  s.Ref(24);
  array(23, 0, "ScrewData");
  // The first and only screw, so it carries the full class layout; the final byte is its value,
  // active.
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(24, "ScrewData", {"isActive"});
  s.Byte(B(BinaryType::Primitive)).Byte(P(PrimitiveType::Boolean)).Int(2).Byte(1);
  s.End();

  EXPECT_EQ(Encode(car), s.bytes);
}

TEST(CarDataFormat, ReadsAnotherWritersEncoding) {
  // No member types, the members in another order, other library and vector names, a
  // missing member, ArraySingleObject for the parts, a forward reference and a shared string.
  Stream s;
  s.Header(1).Library(2, "SomeGame");
  s.Rec(RecordType::ClassWithMembers)
      .ClassInfo(1, "CarData", {"headId", "CarItems_wheel", "carId"});
  s.Int(2);
  // The values follow the member order declared above: headId as string 3, the wheel list by
  // forward reference, and carId as a reference back to string 3.
  s.Str(3, "same").Ref(4).Ref(3);
  s.Rec(RecordType::ArraySingleObject).Int(4).Int(2).Ref(5).NullRec();
  // This part has neither id nor globalPosition; the reader must leave the one none and the other
  // zero.
  s.Rec(RecordType::ClassWithMembers).ClassInfo(5, "CarItemData", {"screws", "localPosition"});
  s.Int(2);
  s.Rec(RecordType::ArraySingleObject).Int(6).Int(2);
  s.Rec(RecordType::SystemClassWithMembers).ClassInfo(7, "ScrewData", {"isActive"});
  // The class gives no member types, so the value has to bring its own type tag.
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Boolean)).Byte(1);
  // Object 8 borrows the layout of object 7, so two ids are read here: its own, then the one it
  // refers to.
  s.Rec(RecordType::ClassWithId).Int(8).Int(7);
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Boolean)).Byte(0);
  // y comes before x and z is missing, so values must be matched by name and not by position.
  s.Rec(RecordType::SystemClassWithMembers).ClassInfo(9, "UnityEngine.Vector3", {"y", "x"});
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Single)).Float(2.5f);
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Single)).Float(-1);
  s.End();
  auto car = DecodeCarData(s.bytes);
  // In the expected text bf800000 is -1 and 40200000 is 2.5, in x, y order again; the missing z
  // reads as 0.
  ASSERT_TRUE(car.ok()) << car.error().ToString();
  EXPECT_EQ(Describe(*car),
            "\"same\"|\"same\"|none|none|none|none|[{none bf800000,40200000,0 0,0,0 [10]};none;]");
}

TEST(CarDataFormat, RejectsARootThatIsNotACarData) {
  Stream s;
  s.Header(1).Str(1, "hello").End();
  auto car = DecodeCarData(s.bytes);
  ASSERT_FALSE(car.ok());
  EXPECT_EQ(car.error().message, "the root is a string, not a CarData");
  // The header takes 17 bytes, one for the record type and four 4-byte integers, so the root
  // string starts at offset 17.
  EXPECT_EQ(car.error().offset, 17u);
}

TEST(CarDataFormat, RejectsMembersOfTheWrongKind) {
  Stream s;
  s.Header(1).Library(2, "L");
  s.Rec(RecordType::ClassWithMembers).ClassInfo(1, "CarData", {"carId", "CarItems_body"}).Int(2);
  // An integer where carId should be a string; the message must name the class and the member.
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Int32)).Int(5);
  s.NullRec().End();
  auto car = DecodeCarData(s.bytes);
  ASSERT_FALSE(car.ok());
  EXPECT_EQ(car.error().message, "CarData.carId is a primitive value, not a string");

  Stream e;
  e.Header(1).Library(2, "L");
  e.Rec(RecordType::ClassWithMembers).ClassInfo(1, "CarData", {"CarItems_body"}).Int(2).Ref(3);
  e.Rec(RecordType::ArraySingleObject).Int(3).Int(1).Str(4, "not a part").End();
  car = DecodeCarData(e.bytes);
  ASSERT_FALSE(car.ok());
  EXPECT_EQ(car.error().message, "CarData.CarItems_body[0] is a string, not a CarItemData");
  // Header 17, library 7, class record with its library id 42 and the reference 5 come to 71 less
  // the 7 counted apart
  EXPECT_EQ(car.error().offset, 73u);  // the string's record
}

TEST(CarDataFormat, RejectsAReferenceCycle) {
  // The body array holds the CarData itself: a graph, but not a car.
  Stream s;
  s.Header(1).Library(2, "L");
  s.Rec(RecordType::ClassWithMembers).ClassInfo(1, "CarData", {"CarItems_body"}).Int(2).Ref(3);
  s.Rec(RecordType::ArraySingleObject).Int(3).Int(1).Ref(1).End();
  auto car = DecodeCarData(s.bytes);
  ASSERT_FALSE(car.ok());
  EXPECT_EQ(car.error().message,
            "CarData.CarItems_body[0]: reference cycle back to object id 1, which is being "
            "decoded");
  // The array starts right after the reference that leads to it, so the error points at the holder
  // of the faulty element and not at the root.
  EXPECT_EQ(car.error().offset, 64u);  // the array's record
}

TEST(CarDataFormat, ZeroLengthRandomAndCutShortFilesFailCleanly) {
  EXPECT_FALSE(DecodeCarData({}).ok());

  // A fixed seed, and raw generator output taken with %, give the same files on each run and
  // platform.
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    // From 0 to 511 bytes, so empty and very short inputs turn up as well.
    std::vector<std::uint8_t> bytes(rng() % 512);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    auto car = DecodeCarData(bytes);
    ASSERT_FALSE(car.ok());
    EXPECT_FALSE(car.error().message.empty());
  }

  const std::vector<std::uint8_t> good = Encode(BuiltCar());
  // Tries each length short of the whole file. The end marker is the last record, so a shortened
  // file lacks it even when the car's data is complete.
  for (std::size_t n = 0; n < good.size(); ++n) {
    auto car = DecodeCarData(std::span(good.data(), n));
    ASSERT_FALSE(car.ok()) << "a file cut to " << n << " bytes decoded";
  }
}

// The lean save path against the graph route: the same bytes out, and for every input either
// the same car or (the lean lane declining) the graph route's answer.
std::vector<CarData> VariedCars() {
  // A full car, one with empty lists and one with nothing set; the sparse, shared and random cars
  // follow.
  std::vector<CarData> cars = {BuiltCar(), CarData("empty", "head"), CarData()};
  CarData nones;
  nones.CarItems_engine.emplace();
  nones.CarItems_engine->push_back(nullptr);
  nones.CarItems_engine->push_back(std::make_shared<CarItemData>());
  nones.CarItems_wheel.emplace(90);
  nones.CarItems_accessory.emplace(2);
  cars.push_back(nones);
  // Equal text in both ids and in the part's id, so the two writers must agree on how repeated
  // strings are handled.
  CarData shared("same", "same");
  auto part = Part("same", {1, 2, 3}, {}, {true, false});
  auto screw = std::make_shared<ScrewData>(true);
  part->screws->push_back(screw);
  part->screws->push_back(nullptr);
  // The same screw twice in one list with a null between; the part itself then serves as body,
  // wheel and driver.
  part->screws->push_back(screw);
  shared.CarItems_body->push_back(part);
  shared.CarItems_wheel->push_back(part);
  shared.dummyItem = part;
  cars.push_back(shared);
  std::mt19937 rng(11);
  for (int n = 0; n < 20; ++n) {
    // For n divisible by 3 the head id is 200 characters long: from 128 bytes up, a string's
    // length prefix takes two bytes instead of one.
    CarData car("car_" + std::to_string(n), n % 3 ? "head" : std::string(200, 'h'));
    for (CarData::Items* items :
         {&car.CarItems_body, &car.CarItems_engine, &car.CarItems_accessory, &car.CarItems_wheel}) {
      // Zero to five entries per list, about one in seven of them null. Ids come from a pool of
      // five, so repeats are common.
      for (unsigned i = rng() % 6; i > 0; --i) {
        std::vector<bool> screws(rng() % 5);
        for (std::size_t k = 0; k < screws.size(); ++k) screws[k] = rng() % 2;
        // Dividing by 7 mostly gives fractions a float cannot hold exactly, which fills the low
        // bits.
        const float f = static_cast<float>(rng() % 1000) / 7.f;
        (*items)->push_back(rng() % 7 == 0 ? nullptr
                                           : Part("part_" + std::to_string(rng() % 5), {f, -f, 0},
                                                  {f * 3, f, 1}, screws));
      }
    }
    cars.push_back(car);
  }
  return cars;
}

// Turns success or failure into one text, so a single comparison covers both the car and the exact
// error.
std::string Outcome(const eng::nrbf::Expected<CarData>& car) {
  return car.ok() ? Describe(*car) : "error: " + car.error().ToString();
}

TEST(CarDataFormat, TheLeanPathWritesTheGraphRoutesBytesAndReadsThemStraight) {
  for (const CarData& car : VariedCars()) {
    const auto viaGraph = EncodeCarDataViaGraph(car);
    ASSERT_TRUE(viaGraph.ok());
    EXPECT_EQ(Encode(car), *viaGraph) << Describe(car);
    const auto lean = LeanDecode(*viaGraph);
    // Declining is allowed in general, but not for files the encoder itself wrote: falling back
    // would hide that the lean lane no longer handles them.
    ASSERT_TRUE(lean.has_value()) << "the lean lane reads our own files: " << Describe(car);
    EXPECT_EQ(Describe(*lean), Outcome(DecodeCarDataViaGraph(*viaGraph)));
  }
  const auto seeds = TestContentDir().parent_path() / "tests/fuzz/seeds";
  int mono = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto lean = LeanDecode(bytes);
    ASSERT_TRUE(lean.has_value()) << "the lean lane reads Mono's files: " << entry.path();
    EXPECT_EQ(Describe(*lean), Outcome(DecodeCarDataViaGraph(bytes)));
    ++mono;
  }
  // Without this an empty seed directory would let the loop pass having checked nothing.
  EXPECT_GE(mono, 3);
}

TEST(CarDataFormat, TheLeanPathAgreesWithTheGraphRouteOnDamagedFiles) {
  std::mt19937 rng(5);
  int leanAccepted = 0;
  for (const CarData& car : VariedCars()) {
    const std::vector<std::uint8_t> good = Encode(car);
    for (int round = 0; round < 300; ++round) {
      std::vector<std::uint8_t> bytes = good;
      // One to three changes per file: a quarter of them flip a single bit, the others put a
      // random byte in place, which may happen to equal the old one.
      for (int flips = 1 + static_cast<int>(rng() % 3); flips > 0; --flips) {
        const std::size_t at = rng() % bytes.size();
        bytes[at] = rng() % 4 == 0 ? static_cast<std::uint8_t>(bytes[at] ^ (1u << (rng() % 8)))
                                   : static_cast<std::uint8_t>(rng());
      }
      // About a quarter of the files are also cut, possibly down to nothing.
      if (rng() % 4 == 0) bytes.resize(rng() % bytes.size());
      const auto graph = DecodeCarDataViaGraph(bytes);
      // The rule runs one way: the lean lane may decline a file the graph route reads, but what it
      // accepts the graph route must accept with the same car.
      if (const auto lean = LeanDecode(bytes)) {
        ++leanAccepted;
        ASSERT_TRUE(graph.ok()) << "the lean lane took a file the graph route refuses: "
                                << graph.error().ToString();
        EXPECT_EQ(Describe(*lean), Describe(*graph));
      }
      // Whichever lane answered, the public function must give the graph route's result, error
      // text and offset included.
      EXPECT_EQ(Outcome(DecodeCarData(bytes)), Outcome(graph));
    }
  }
  // Guards the check inside the branch above: if the lean lane declined nearly everything, the
  // comparison would pass without testing much.
  EXPECT_GT(leanAccepted, 100) << "flipped floats and screws still read straight";
}

TEST(CarDataFormat, TheLeanPathLeavesEveryFaultToTheGraphRoute) {
  using hostile::ArrayOf;
  using hostile::CarHeader;
  using hostile::kBodies;
  // Builds a car whose body list has one slot, filled by the callback. The end marker is left to
  // the caller, so that one case can omit it.
  auto withBody = [](auto element) {
    Stream s = CarHeader("c", {kBodies, 0, 0, 0});
    ArrayOf(s, kBodies, "CarItemData", 1);
    element(s);
    return s;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  std::vector<std::uint8_t> trailing = withBody([](Stream& s) { s.NullRec(); }).End().bytes;
  // One byte after the end marker; the car before it is complete, so only the surplus can cause
  // the refusal.
  trailing.push_back(0);
  const std::vector<Case> cases = {
      {"dangling", withBody([](Stream& s) { s.Ref(99); }).End().bytes, "dangling reference"},
      {"dangling elsewhere",
       withBody([](Stream& s) {
         s.NullRec();
         ArrayOf(s, 50, "CarItemData", 1);  // referred to by nothing, referring to nothing
         s.Ref(99);
       })
           .End()
           .bytes,
       "dangling reference"},
      {"trailing", trailing, "unexpected bytes after the MessageEnd"},
      {"duplicate id", withBody([](Stream& s) { s.Str(4, "again"); }).End().bytes,
       "duplicate object id 4"},
      {"wrong kind", withBody([](Stream& s) { s.Ref(5); }).End().bytes,
       "is a string, not a CarItemData"},
      {"no end", withBody([](Stream& s) { s.NullRec(); }).bytes, "no MessageEnd"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(LeanDecode(c.bytes).has_value()) << c.name;
    auto car = DecodeCarData(c.bytes);
    ASSERT_FALSE(car.ok()) << c.name;
    // Searches for a part of the message, as the full text may also say where the fault lies.
    EXPECT_NE(car.error().message.find(c.error), std::string::npos) << car.error().ToString();
  }
  // The counterpart: the same stream with a null in the slot and a proper end is accepted, so the
  // refusals above come from the planted faults and not from the shape of the file.
  EXPECT_TRUE(LeanDecode(withBody([](Stream& s) { s.NullRec(); }).End().bytes).has_value());
}

}  // namespace
