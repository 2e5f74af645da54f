// Small hand-made save files, each sharing one thing by reference many times over: the ways
// a decoder that copies shared data out per use would build a graph far larger than the file.
// Each is a valid MS-NRBF stream of a CarData; a bounded decoder must refuse every one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/nrbf/Graph.h"
#include "game/Scripts/LoaderStorage/SaveLibraries.h"
#include "tests/engine/nrbf/Fixture.h"

namespace hostile {

using eng::nrbf::BinaryType;
using eng::nrbf::RecordType;
using eng::nrbf::test::B;
using eng::nrbf::test::Stream;

constexpr std::int32_t kGame = 2, kEngine = 3, kBodies = 10, kScrews = 20, kItemMeta = 30;

// Header, libraries and a CarData whose four part arrays are the given member values.
inline Stream CarHeader(const std::string& carId, const std::vector<std::int32_t>& arrays) {
  Stream s;
  s.Header(1).Library(kGame, kGameLibrary).Library(kEngine, kEngineLibrary);
  s.Rec(RecordType::ClassWithMembersAndTypes)
      .ClassInfo(1, "CarData",
                 {"carId", "headId", "dummyItem", "CarItems_body", "CarItems_engine",
                  "CarItems_accessory", "CarItems_wheel"});
  s.Byte(B(BinaryType::String)).Byte(B(BinaryType::String));
  for (int i = 0; i < 5; ++i) s.Byte(B(BinaryType::Class));
  s.Lps("CarItemData").Int(kGame);
  for (int i = 0; i < 4; ++i) s.Lps("CarItemData[]").Int(kGame);
  s.Int(kGame);
  s.Str(4, carId).Str(5, "head_girl").NullRec();
  for (std::int32_t a : arrays) a == 0 ? s.NullRec() : s.Ref(a);
  return s;
}

inline void ArrayOf(Stream& s, std::int32_t id, const char* elementClass, std::int32_t length) {
  s.Rec(RecordType::BinaryArray).Int(id).Byte(0).Int(1).Int(length);
  s.Byte(B(BinaryType::Class)).Lps(elementClass).Int(kGame);
}

// The CarItemData class record, `extra` more members of `nameBytes`-long names after the four.
inline void ItemClass(Stream& s, std::int32_t id, int extra = 0, std::size_t nameBytes = 0) {
  std::vector<std::string> names = {"id", "localPosition", "globalPosition", "screws"};
  for (int i = 0; i < extra; ++i) names.push_back(std::to_string(i) + std::string(nameBytes, 'm'));
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(id, "CarItemData", names);
  s.Byte(B(BinaryType::String)).Byte(B(BinaryType::Class)).Byte(B(BinaryType::Class));
  s.Byte(B(BinaryType::Class));
  for (int i = 0; i < extra; ++i) s.Byte(B(BinaryType::Object));
  s.Lps("UnityEngine.Vector3").Int(kEngine).Lps("UnityEngine.Vector3").Int(kEngine);
  s.Lps("ScrewData[]").Int(kGame).Int(kGame);
}

inline void NullRun(Stream& s, int count) {
  if (count == 1) {
    s.NullRec();
  } else if (count > 0) {
    s.Rec(RecordType::ObjectNullMultiple256).Byte(static_cast<std::uint8_t>(count));
  }
}

// One class's metadata, 250 members with long names, reused by every part: each ClassWithId
// object of two bytes of values copies all the names and types out again.
inline std::vector<std::uint8_t> SharedMetadata(int parts = 1000) {
  const int extra = 250;
  Stream s = CarHeader("car_red", {kBodies, 0, 0, 0});
  ArrayOf(s, kBodies, "CarItemData", parts);
  ItemClass(s, kItemMeta, extra, 100);
  NullRun(s, 4 + extra);
  for (int i = 1; i < parts; ++i) {
    s.Rec(RecordType::ClassWithId).Int(100 + i).Int(kItemMeta);
    NullRun(s, 4 + extra);
  }
  return s.End().bytes;
}

// One 30,000-byte string, the id of every part.
inline std::vector<std::uint8_t> SharedString(int parts = 1000) {
  Stream s = CarHeader("car_red", {kBodies, 0, 0, 0});
  ArrayOf(s, kBodies, "CarItemData", parts);
  ItemClass(s, kItemMeta);
  s.Str(6, std::string(30000, 's'));
  NullRun(s, 3);
  for (int i = 1; i < parts; ++i) {
    s.Rec(RecordType::ClassWithId).Int(100 + i).Int(kItemMeta).Ref(6);
    NullRun(s, 3);
  }
  return s.End().bytes;
}

// One array of 64 screws, the screws of every part.
inline std::vector<std::uint8_t> SharedScrewArray(int parts = 1000) {
  Stream s = CarHeader("car_red", {kBodies, 0, 0, 0});
  ArrayOf(s, kBodies, "CarItemData", parts);
  ItemClass(s, kItemMeta);
  NullRun(s, 3);
  s.Ref(kScrews);
  for (int i = 1; i < parts; ++i) {
    s.Rec(RecordType::ClassWithId).Int(100 + i).Int(kItemMeta);
    NullRun(s, 3);
    s.Ref(kScrews);
  }
  ArrayOf(s, kScrews, "ScrewData", 64);
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(21, "ScrewData", {"isActive"});
  s.Byte(B(BinaryType::Primitive))
      .Byte(static_cast<std::uint8_t>(eng::nrbf::PrimitiveType::Boolean));
  s.Int(kGame).Byte(1);
  for (int i = 1; i < 64; ++i) s.Ref(21);
  return s.End().bytes;
}

// One array of 1000 parts (all the same part), the body, engine, accessory and wheel arrays.
inline std::vector<std::uint8_t> SharedPartsArray(int parts = 1000) {
  Stream s = CarHeader("car_red", {kBodies, kBodies, kBodies, kBodies});
  ArrayOf(s, kBodies, "CarItemData", parts);
  ItemClass(s, kItemMeta);
  s.Str(6, "body_jeep");
  NullRun(s, 3);
  for (int i = 1; i < parts; ++i) s.Ref(kItemMeta);
  return s.End().bytes;
}

inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> All() {
  return {{"shared_metadata", SharedMetadata()},
          {"shared_string", SharedString()},
          {"shared_screw_array", SharedScrewArray()},
          {"shared_parts_array", SharedPartsArray()}};
}

// A preferences file nested `depth` levels deep, as a flat store must never be.
inline std::string NestedPreferences(int depth) {
  return "{\"CarSelect_currentLevel\":1,\"deep\":" + std::string(depth, '[') +
         std::string(depth, ']') + "}";
}

}  // namespace hostile
