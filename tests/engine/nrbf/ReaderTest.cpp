/*
 * Feeds hand-built byte streams to Read and checks either the graph that comes back or the message
 * and byte offset of the error. Stream calls append bytes in the order they are made, so a chain
 * of calls is the layout of the file. In the graph a value holds a primitive, a null or a
 * reference to another node, and the tests walk from the root through such references. The header
 * takes 17 bytes, one for the record type and four for each of its four integers, so the first
 * record starts at offset 17. Later tests cover rejections, limits and random input.
 */
#include "engine/nrbf/Reader.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/nrbf/Writer.h"
#include "tests/engine/nrbf/Fixture.h"

namespace eng::nrbf {
namespace {

using test::B;
using test::P;
using test::Stream;

// The root must be a class, since the pointer from AsClass is dereferenced unchecked. The result
// refers into the graph, which has to outlive it.
const ClassNode& RootClass(const Graph& g) {
  return *g[g.root].AsClass();
}
// std::get throws when the value holds another kind, so a wrongly read member fails the test here.
NodeRef RefOf(const Value& v) {
  return std::get<NodeRef>(v);
}
const Primitive& Prim(const Value& v) {
  return std::get<Primitive>(v);
}

// Expects a read failure whose message contains `text` at `offset`.
void ExpectError(const std::vector<std::uint8_t>& bytes, const std::string& text,
                 std::size_t offset) {
  Expected<Graph> g = Read(bytes);
  // Returns from the helper if the read succeeded, because there is no error to look at then.
  ASSERT_FALSE(g.ok()) << "read succeeded, expected: " << text;
  EXPECT_NE(g.error().message.find(text), std::string::npos) << g.error().ToString();
  EXPECT_EQ(g.error().offset, offset) << g.error().ToString();
}

TEST(NrbfReader, ReadsAClassWithMembersWithoutTypes) {
  // ClassWithMembers carries no member types: primitives come as MemberPrimitiveTyped.
  Stream s;
  s.Header(1).Library(2, "Other.Library, Version=9.9.9.9");
  s.Rec(RecordType::ClassWithMembers).ClassInfo(1, "Thing", {"a", "b", "c"}).Int(2);
  // Integers are little-endian: the bytes FE FF make 0xFFFE, which is -2 as a signed 16-bit
  // number.
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Int16)).Byte(0xFE).Byte(0xFF);
  s.Str(3, "text");
  s.NullRec();
  s.End();
  Expected<Graph> g = Read(s.bytes);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  const ClassNode& c = RootClass(*g);
  EXPECT_EQ(c.name, "Thing");
  EXPECT_EQ(c.library, "Other.Library, Version=9.9.9.9");
  EXPECT_FALSE(c.hasMemberTypes);
  EXPECT_EQ(Prim(c.members[0].value).type, PrimitiveType::Int16);
  EXPECT_EQ(Prim(c.members[0].value).AsSigned(), -2);
  EXPECT_EQ((*g)[RefOf(c.members[1].value)].AsString()->value, "text");
  EXPECT_TRUE(std::holds_alternative<Null>(c.members[2].value));
}

TEST(NrbfReader, ReadsSystemClassRecords) {
  Stream s;
  s.Header(1);
  // The type bytes of all members come first, then the extra details in the same order: Boolean
  // for k, the class name for v. Swapping the two groups would make the reader take a type byte
  // for a detail.
  s.Rec(RecordType::SystemClassWithMembersAndTypes).ClassInfo(1, "System.Thing", {"k", "v"});
  s.Byte(B(BinaryType::Primitive)).Byte(B(BinaryType::SystemClass));
  s.Byte(P(PrimitiveType::Boolean));
  s.String("System.Other");
  // The value of k is a bare byte without a record around it, because its type was declared above.
  // The object for v does need its own record.
  s.Byte(1);
  s.Rec(RecordType::SystemClassWithMembers).ClassInfo(2, "System.Other", {"n"});
  // The eight bytes are the bit pattern of the double 1.0.
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Double)).U64(0x3FF0000000000000, 8);
  s.End();
  Expected<Graph> g = Read(s.bytes);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  const ClassNode& c = RootClass(*g);
  // System class records carry no library id, so the name stays empty.
  EXPECT_EQ(c.library, "");
  EXPECT_TRUE(Prim(c.members[0].value).AsBoolean());
  const ClassNode& other = *(*g)[RefOf(c.members[1].value)].AsClass();
  EXPECT_TRUE(other.valueType);  // nested in place
  EXPECT_EQ(Prim(other.members[0].value).AsDouble(), 1.0);
}

TEST(NrbfReader, ReadsTheSingleDimensionArrayShorthands) {
  Stream s;
  s.Header(1);
  s.Rec(RecordType::ArraySingleObject).Int(1).Int(3);
  // The root's slots point to arrays 2, 3 and 4, which are defined further on in the stream.
  s.Ref(2).Ref(3).Ref(4);
  s.Rec(RecordType::ArraySinglePrimitive).Int(2).Int(3).Byte(P(PrimitiveType::Int32));
  s.Int(10).Int(-20).Int(30);
  s.Rec(RecordType::ArraySingleString).Int(3).Int(4);
  // One string, one reference to it and a run of two nulls fill the four slots; a run counts as
  // many slots as it says, not one.
  s.Str(5, "x").Ref(5).Rec(RecordType::ObjectNullMultiple256).Byte(2);
  s.Rec(RecordType::ArraySingleObject).Int(4).Int(5);
  s.Rec(RecordType::ObjectNullMultiple).Int(4);
  // After four nulls this is the fifth slot. A Char is stored as UTF-8, and the three bytes E2 82
  // AC decode to 0x20AC.
  s.Rec(RecordType::MemberPrimitiveTyped)
      .Byte(P(PrimitiveType::Char))
      .Byte(0xE2)
      .Byte(0x82)
      .Byte(0xAC);
  s.End();
  Expected<Graph> g = Read(s.bytes);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  const ArrayNode& root = *(*g)[g->root].AsArray();
  ASSERT_EQ(root.elements.size(), 3u);
  const ArrayNode& ints = *(*g)[RefOf(root.elements[0])].AsArray();
  EXPECT_EQ(Prim(ints.elements[1]).AsSigned(), -20);
  const ArrayNode& strings = *(*g)[RefOf(root.elements[1])].AsArray();
  EXPECT_EQ(strings.elementType.kind, BinaryType::String);
  EXPECT_EQ(RefOf(strings.elements[0]), RefOf(strings.elements[1]));  // one shared string
  EXPECT_TRUE(std::holds_alternative<Null>(strings.elements[3]));
  const ArrayNode& objects = *(*g)[RefOf(root.elements[2])].AsArray();
  EXPECT_TRUE(std::holds_alternative<Null>(objects.elements[3]));
  EXPECT_EQ(Prim(objects.elements[4]).bits, 0x20ACu);  // the euro sign
}

TEST(NrbfReader, ReadsRectangularAndJaggedArraysWithBounds) {
  Stream s;
  s.Header(1);
  s.Rec(RecordType::BinaryArray).Int(1).Byte(static_cast<std::uint8_t>(ArrayShape::Jagged));
  // Rank 1 and length 1, then the element type: an array of bytes. The single slot refers to the
  // rectangular array that follows.
  s.Int(1).Int(1).Byte(B(BinaryType::PrimitiveArray)).Byte(P(PrimitiveType::Byte));
  s.Ref(2);
  s.Rec(RecordType::BinaryArray)
      .Int(2)
      .Byte(static_cast<std::uint8_t>(ArrayShape::RectangularOffset));
  // Rank 2, then both lengths, 2 and 3, then both lower bounds, 1 and -1, then the element type.
  // The product of the lengths, 6, is the number of bytes that follow.
  s.Int(2).Int(2).Int(3).Int(1).Int(-1).Byte(B(BinaryType::Primitive)).Byte(P(PrimitiveType::Byte));
  for (int i = 0; i < 6; ++i) s.Byte(static_cast<std::uint8_t>(i));
  s.End();
  Expected<Graph> g = Read(s.bytes);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  const ArrayNode& jagged = *(*g)[g->root].AsArray();
  EXPECT_EQ(jagged.shape, ArrayShape::Jagged);
  const ArrayNode& rect = *(*g)[RefOf(jagged.elements[0])].AsArray();
  EXPECT_EQ(rect.lengths, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(rect.lowerBounds, (std::vector<std::int32_t>{1, -1}));
  // Elements stay in one flat list in stream order, so index 5 is the last of the six.
  EXPECT_EQ(Prim(rect.elements[5]).bits, 5u);
}

TEST(NrbfReader, ResolvesForwardReferencesAndKeepsCycles) {
  Stream s;
  s.Header(1).Library(7, "L");
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(1, "N", {"next", "label"});
  s.Byte(B(BinaryType::Class)).Byte(B(BinaryType::String)).String("N");
  // The first 7 is the library of the declared type of next, the second is the library of the
  // class itself.
  s.Int(7).Int(7);
  s.Ref(2).Ref(9);  // both defined later
  // ClassWithId takes the member names and types from object 1, so only the new id and the values
  // are written.
  s.Rec(RecordType::ClassWithId).Int(2).Int(1);
  s.Ref(1).Ref(9);  // back to the root: a cycle
  s.Str(9, "shared");
  s.End();
  Expected<Graph> g = Read(s.bytes);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  const ClassNode& root = RootClass(*g);
  NodeRef second = RefOf(root.members[0].value);
  EXPECT_EQ(RefOf((*g)[second].AsClass()->members[0].value), g->root);
  EXPECT_EQ(RefOf(root.members[1].value), RefOf((*g)[second].AsClass()->members[1].value));
  EXPECT_EQ((*g)[RefOf(root.members[1].value)].AsString()->value, "shared");
  EXPECT_EQ((*g)[second].objectId, 2);
}

TEST(NrbfReader, ReadsMultiByteStringLengthsAndLibrariesBetweenValues) {
  // String lengths use seven bits a byte, low bits first, with the top bit meaning that more
  // follow. 200 becomes C8 01, and 20000 is above 16383 and needs three bytes.
  const std::string long1(200, 'a');
  const std::string long2(20000, 'b');
  Stream s;
  s.Header(1).Library(2, "L");
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(1, "C", {"s1", "s2", "v"});
  s.Byte(B(BinaryType::String)).Byte(B(BinaryType::String)).Byte(B(BinaryType::Class));
  s.String("V");
  s.Int(3).Int(2);  // V's library 3 is defined before this record ...
  // Puts a library record right after the header: type 12, id 3 in four bytes, then the string "E"
  // with its length 1.
  s.bytes.insert(s.bytes.begin() + 17, {12, 3, 0, 0, 0, 1, 'E'});
  s.Str(4, long1).Str(5, long2);
  s.Library(6, "Late");  // ... and a library record may sit between member values
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(7, "V", {"x"});
  s.Byte(B(BinaryType::Primitive)).Byte(P(PrimitiveType::Single)).Int(6).Float(3.0f);
  s.End();
  EXPECT_EQ(s.bytes[17], 12);
  Expected<Graph> g = Read(s.bytes);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  const ClassNode& c = RootClass(*g);
  EXPECT_EQ((*g)[RefOf(c.members[0].value)].AsString()->value, long1);
  EXPECT_EQ((*g)[RefOf(c.members[1].value)].AsString()->value, long2);
  // The declared type of v names library 3, while the object's own record names library 6. Each is
  // kept where it was read, so the two may differ.
  EXPECT_EQ(c.members[2].type.library, "E");
  EXPECT_EQ((*g)[RefOf(c.members[2].value)].AsClass()->library, "Late");
}

TEST(NrbfReader, ReadsEveryPrimitiveType) {
  Stream s;
  s.Header(1);
  s.Rec(RecordType::ArraySingleObject).Int(1).Int(6);
  // Writes the record type and the primitive type, and returns the stream so that the caller can
  // append the value itself.
  auto typed = [&](PrimitiveType t) -> Stream& {
    return s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(t));
  };
  typed(PrimitiveType::Int64).U64(0xFFFFFFFFFFFFFFFF, 8);
  typed(PrimitiveType::UInt64).U64(0x8000000000000000, 8);
  // A Decimal is stored as text with a length in front, so the node keeps the text and ToNumber
  // converts it.
  typed(PrimitiveType::Decimal).String("-12.5");
  typed(PrimitiveType::DateTime).U64(0x1234, 8);
  typed(PrimitiveType::TimeSpan).U64(600000000, 8);
  typed(PrimitiveType::SByte).Byte(0x80);
  s.End();
  Expected<Graph> g = Read(s.bytes);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  const auto& e = (*g)[g->root].AsArray()->elements;
  EXPECT_EQ(Prim(e[0]).AsSigned(), -1);
  // The value has only the top bit set, so it is compared as raw bits; read as signed it would be
  // negative.
  EXPECT_EQ(Prim(e[1]).bits, 0x8000000000000000u);
  EXPECT_EQ(Prim(e[2]).text, "-12.5");
  EXPECT_EQ(*Prim(e[2]).ToNumber(), -12.5);
  EXPECT_EQ(Prim(e[3]).type, PrimitiveType::DateTime);
  EXPECT_EQ(Prim(e[4]).bits, 600000000u);
  EXPECT_EQ(Prim(e[5]).AsSigned(), -128);
}

// --- rejections -----------------------------------------------------------------------------

Stream SmallStream() {
  // A small valid stream with a library, a class, a string record and a bare float, so that cuts
  // and changes can land in different kinds of field.
  Stream s;
  s.Header(1).Library(2, "L");
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(1, "C", {"s", "f"});
  s.Byte(B(BinaryType::String)).Byte(B(BinaryType::Primitive)).Byte(P(PrimitiveType::Single));
  s.Int(2).Str(3, "abc").Float(1.0f).End();
  return s;
}

TEST(NrbfReader, RejectsEmptyAndForeignInput) {
  ExpectError({}, "truncated record type", 0);
  ExpectError({0x42, 0x4D}, "does not start with a SerializationHeader", 0);
  Stream s;
  s.Header(1);
  // Offset 9 follows the record type, the root id and the header id, four bytes for each id.
  s.bytes[9] = 2;  // major version 2
  ExpectError(s.bytes, "unsupported format version 2.0", 9);
}

TEST(NrbfReader, RejectsEveryTruncation) {
  const std::vector<std::uint8_t> good = SmallStream().bytes;
  ASSERT_TRUE(Read(good).ok());
  // Stops one short of the full size, so the longest prefix lacks just the MessageEnd record and
  // must still be refused.
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    Expected<Graph> g = Read(cut);
    ASSERT_FALSE(g.ok()) << "prefix of " << n << " bytes";
    EXPECT_LE(g.error().offset, n);
    // A cut count field is "truncated"; a whole count whose items were cut off "exceeds" them.
    const std::string& m = g.error().message;
    EXPECT_TRUE(m.find("truncated") != std::string::npos || m.find("exceeds") != std::string::npos)
        << g.error().ToString();
  }
}

TEST(NrbfReader, RejectsUnknownAndMisplacedRecords) {
  Stream s;
  s.Header(1).Byte(99);
  ExpectError(s.bytes, "unknown record type 99", 17);
  Stream m;
  m.Header(1).Rec(RecordType::MethodCall);
  ExpectError(m.bytes, "MethodCall is not supported", 17);
  Stream n;
  n.Header(1).NullRec().End();
  ExpectError(n.bytes, "ObjectNull is not valid between objects", 17);
  Stream e;
  e.Header(1).Rec(RecordType::ArraySingleObject).Int(1).Int(1).End();
  // The array record takes nine bytes from offset 17, for type, id and length, so its first slot
  // starts at 26.
  ExpectError(e.bytes, "MessageEnd is not valid where a member value is expected", 26);
}

TEST(NrbfReader, RejectsDuplicateAndDanglingIds) {
  Stream d;
  d.Header(1).Str(1, "a").Str(1, "b").End();
  // The first string record is seven bytes long, so the second starts at 24 and its id at 25. The
  // error points at the repeated id and names the place of the first.
  ExpectError(d.bytes, "duplicate object id 1 (first defined at byte offset 17)", 25);
  Stream r;
  r.Header(1).Rec(RecordType::ArraySingleObject).Int(1).Int(2).Ref(5).Ref(6).End();
  // Neither 5 nor 6 is defined; the first one met is reported, at the start of its reference
  // record.
  ExpectError(r.bytes, "dangling reference: object id 5 is never defined", 26);
  Stream root;
  root.Header(4).Str(1, "a").End();
  ExpectError(root.bytes, "root object id 4", 1);
  Stream zero;
  zero.Header(0).Str(0, "a").End();
  ExpectError(zero.bytes, "object id 0 is not valid", 18);
}

TEST(NrbfReader, RejectsUndefinedLibrariesAndMetadata) {
  Stream s;
  s.Header(1).Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(1, "C", {}).Int(5).End();
  // Type, id, the one-letter name and the member count take the eleven bytes from 17, which puts
  // the library id at 28.
  ExpectError(s.bytes, "library id 5 is not defined", 28);
  Stream m;
  m.Header(1).Rec(RecordType::ClassWithId).Int(1).Int(8).End();
  ExpectError(m.bytes, "metadata id 8", 22);
  Stream dup;
  dup.Header(1).Library(2, "a").Library(2, "b");
  ExpectError(dup.bytes, "duplicate library id 2", 25);
}

TEST(NrbfReader, RejectsATwoBillionElementArrayInAShortFile) {
  Stream s;
  s.Header(1).Library(2, "L");
  s.Rec(RecordType::BinaryArray).Int(1).Byte(0).Int(1).Int(2000000000);
  s.Byte(B(BinaryType::Class)).String("C");
  s.Int(2).Rec(RecordType::ObjectNullMultiple).Int(2000000000).End();
  while (s.size() < 100) s.Byte(0);
  // The padding fixes the size that the message quotes. The null run would fill all slots in five
  // bytes, so a length is checked against a budget tied to the file size before anything is built.
  ExpectError(s.bytes, "array length 2000000000 of 2000000000 slots exceeds what a 100-byte", 34);

  Stream p;
  p.Header(1).Rec(RecordType::ArraySinglePrimitive).Int(1).Int(2000000000);
  p.Byte(P(PrimitiveType::Double)).End();
  // Once the element type is read only the MessageEnd byte is left, far too little for doubles of
  // eight bytes each.
  ExpectError(p.bytes, "array length 2000000000 exceeds what the remaining 1 bytes", 22);

  Stream c;
  c.Header(1).Rec(RecordType::ClassWithMembers).Int(1).Lps("C").Int(0x7FFFFFFF);
  ExpectError(c.bytes, "member count 2147483647 exceeds", 24);

  Stream str;
  str.Header(1).Rec(RecordType::BinaryObjectString).Int(1).Byte(0xFF).Byte(0xFF).Byte(0x01);
  // FF FF 01 gives 127 + 127 * 128 + 16384 = 32767, and the stream ends right after the length.
  ExpectError(str.bytes, "truncated string value: length 32767, 0 bytes left", 22);

  Stream bad;
  bad.Header(1).Rec(RecordType::BinaryObjectString).Int(1);
  // Five groups of seven bits already cover 32 bits, so a fifth byte that still announces another
  // cannot belong to an Int32.
  for (int i = 0; i < 5; ++i) bad.Byte(0xFF);
  ExpectError(bad.bytes, "not a valid 7-bit encoded Int32", 22);
}

TEST(NrbfReader, AcceptsNullRunsTheBudgetCovers) {
  Stream s;
  // The stream is just 32 bytes long, so the budget has to allow more slots than there are bytes
  // when nulls fill them.
  s.Header(1).Rec(RecordType::ArraySingleObject).Int(1).Int(1500);
  s.Rec(RecordType::ObjectNullMultiple).Int(1500).End();
  Expected<Graph> g = Read(s.bytes);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  EXPECT_EQ((*g)[g->root].AsArray()->elements.size(), 1500u);
}

TEST(NrbfReader, BoundsNestingDepth) {
  // Each class has one member of type Object, and the next class record stands directly in its
  // place, so every round goes one level deeper until the null.
  auto nested = [](int levels) {
    Stream s;
    s.Header(1).Library(2, "L");
    for (int i = 0; i < levels; ++i) {
      s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(i + 1, "V", {"v"});
      s.Byte(B(BinaryType::Object)).Int(2);
    }
    s.NullRec().End();
    return s.bytes;
  };
  EXPECT_TRUE(Read(nested(60)).ok());
  Expected<Graph> g = Read(nested(1000));
  ASSERT_FALSE(g.ok());
  EXPECT_NE(g.error().message.find("nested deeper than 64"), std::string::npos);
  // The header and the library record take 24 bytes. The root and 64 levels below it are accepted,
  // so the next record, at 24 + 1170 = 1194, is the one refused.
  EXPECT_EQ(g.error().offset, 24u + 65u * 18u);  // the 66th record, 18 bytes each
  ReadLimits shallow;
  shallow.maxDepth = 3;
  EXPECT_FALSE(Read(nested(5), shallow).ok());
}

TEST(NrbfReader, RejectsBadEnumerationsAndRuns) {
  Stream s;
  s.Header(1).Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(1, "C", {"a"}).Byte(9);
  ExpectError(s.bytes, "invalid binary type 9", 30);
  Stream p;
  p.Header(1).Rec(RecordType::ArraySinglePrimitive).Int(1).Int(1).Byte(18).End();
  ExpectError(p.bytes, "invalid primitive type 18", 26);
  Stream run;
  run.Header(1).Rec(RecordType::ArraySingleObject).Int(1).Int(2);
  run.Rec(RecordType::ObjectNullMultiple256).Byte(3).End();
  // The error points at the start of the run record, and the run is refused whole instead of being
  // cut to the two free slots.
  ExpectError(run.bytes, "null run of 3 does not fit the 2 remaining slots", 26);
  Stream shape;
  shape.Header(1).Rec(RecordType::BinaryArray).Int(1).Byte(6);
  ExpectError(shape.bytes, "invalid BinaryArray type 6", 22);
  Stream rank;
  rank.Header(1).Rec(RecordType::BinaryArray).Int(1).Byte(0).Int(2).Int(1).Int(1).Byte(2).End();
  // Shape 0 is a single-dimension array, so a rank of 2 contradicts it even though two lengths
  // follow.
  ExpectError(rank.bytes, "invalid BinaryArray rank 2", 23);
}

TEST(NrbfReader, RejectsBytesAfterMessageEnd) {
  Stream s = SmallStream();
  s.Byte(0);
  ExpectError(s.bytes, "1 unexpected bytes after the MessageEnd record", s.size() - 1);
}

TEST(NrbfReader, SurvivesRandomAndMutatedInput) {
  // The fixed seed gives the same inputs in each run, so a failure can be repeated.
  std::mt19937 rng(1234);
  const std::vector<std::uint8_t> good = SmallStream().bytes;
  for (int i = 0; i < 20000; ++i) {
    std::vector<std::uint8_t> bytes = good;
    // Even rounds use up to 199 random bytes, an empty input included. Odd rounds overwrite up to
    // three bytes of a valid stream, which gets past the header checks more often.
    if (i % 2 == 0) {
      bytes.resize(rng() % 200);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    } else {
      for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
    }
    Expected<Graph> g = Read(bytes);
    // A changed stream can still be valid, so success is accepted too. The test asks that Read
    // returns, and that an error's offset lies within the input or at its end.
    if (!g.ok()) {
      EXPECT_LE(g.error().offset, bytes.size());
    }
  }
}

}  // namespace
}  // namespace eng::nrbf
