/*
 * Checks the conversion of vectors and quaternions to and from serialized class nodes.
 * GetObjectData builds a ClassNode with named single-precision members, and SetObjectData looks
 * those members up by name to rebuild the value. The second argument of SetObjectData does not
 * affect the value; it is the stream offset that an error reports.
 */
#include <gtest/gtest.h>

#include <bit>

#include "game/Scripts/LoaderStorage/SaveLibraries.h"
#include "game/Scripts/LoaderStorage/Surrogates/QuaternionSerializationSurrogate.h"
#include "game/Scripts/LoaderStorage/Surrogates/Vector3SerializationSurrogate.h"

using namespace eng::nrbf;

TEST(Vector3SerializationSurrogate, WritesXYZAsSinglesOfTheEngineLibrary) {
  ClassNode c = Vector3SerializationSurrogate::GetObjectData(Vec3(1.5f, -2, 0.1f));
  EXPECT_EQ(c.name, "BoltBuggies.Engine.Vector3");
  EXPECT_EQ(c.library, kEngineLibrary);
  EXPECT_TRUE(c.valueType);
  ASSERT_EQ(c.members.size(), 3u);
  EXPECT_EQ(c.members[0].name, "x");
  EXPECT_EQ(c.members[1].name, "y");
  EXPECT_EQ(c.members[2].name, "z");
  for (const Member& m : c.members) {
    EXPECT_EQ(m.type, TypeInfo::OfPrimitive(PrimitiveType::Single));
  }
  // Exact comparison is right here, because the float is stored as a single and never widened or
  // rounded.
  EXPECT_EQ(std::get<Primitive>(c.members[2].value).AsSingle(), 0.1f);
}

TEST(Vector3SerializationSurrogate, ReadsMembersByNameInAnyOrder) {
  // The class name differs from the one GetObjectData writes, yet reading succeeds: the members
  // decide, not the name.
  ClassNode c{"UnityEngine.Vector3", "", true, false, {}};
  c.members.push_back({"z", TypeInfo::Of(BinaryType::Object), Primitive::Single(3)});
  // A double is accepted and narrowed to float, whereas the null in "extra" does no harm because
  // no component has that name.
  c.members.push_back({"x", TypeInfo::Of(BinaryType::Object), Primitive::Double(1)});
  c.members.push_back({"extra", TypeInfo::Of(BinaryType::Object), Null{}});
  Expected<Vec3> v = Vector3SerializationSurrogate::SetObjectData(c, 0);
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(*v, Vec3(1, 0, 3));  // y is missing: zero
}

TEST(Vector3SerializationSurrogate, KeepsTheBitsOfASingle) {
  // Compared as bits because float equality cannot tell: a NaN never equals itself, and -0.0f
  // equals 0.0f. The third value, 1e-45f, rounds to the smallest subnormal float, whose bits are
  // 1.
  const float nan = std::bit_cast<float>(0x7FC01234u);
  ClassNode c = Vector3SerializationSurrogate::GetObjectData(Vec3(nan, -0.0f, 1e-45f));
  Expected<Vec3> v = Vector3SerializationSurrogate::SetObjectData(c, 0);
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(v->x), 0x7FC01234u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(v->y), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(v->z), 1u);
}

TEST(Vector3SerializationSurrogate, RejectsANonNumber) {
  ClassNode c{"V", "", true, true, {}};
  // A reference to another node cannot become a component. The message joins class and member
  // name, "V" and "y", and the offset is the 42 passed in.
  c.members.push_back({"y", TypeInfo::Of(BinaryType::String), NodeRef{0}});
  Expected<Vec3> v = Vector3SerializationSurrogate::SetObjectData(c, 42);
  ASSERT_FALSE(v.ok());
  EXPECT_EQ(v.error().message, "V.y is not a number");
  EXPECT_EQ(v.error().offset, 42u);
}

TEST(QuaternionSerializationSurrogate, RoundTripsXYZW) {
  ClassNode c = QuaternionSerializationSurrogate::GetObjectData(Quaternion{0.5f, 1, 2, 3});
  EXPECT_EQ(c.name, "BoltBuggies.Engine.Quaternion");
  ASSERT_EQ(c.members.size(), 4u);
  EXPECT_EQ(c.members[3].name, "w");
  Expected<Quaternion> q = QuaternionSerializationSurrogate::SetObjectData(c, 0);
  ASSERT_TRUE(q.ok());
  // Four different components, so a swapped pair would show.
  EXPECT_EQ(*q, (Quaternion{0.5f, 1, 2, 3}));
}
