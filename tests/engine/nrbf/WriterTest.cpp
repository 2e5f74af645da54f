/*
 * Builds object graphs in memory, passes them to Write, and checks the bytes in one of two ways.
 * Where the exact records matter, a Stream spells out the expected bytes by hand. Elsewhere Read
 * turns the bytes back into a Graph and the test follows its NodeRefs from the root. A graph is
 * made by adding nodes, using the returned NodeRefs as member or element values, and setting the
 * root before the call to Write. Graphs that break a rule must come back as an error in the
 * Expected.
 */
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include "engine/nrbf/Reader.h"
#include "tests/engine/nrbf/Fixture.h"

namespace eng::nrbf {
namespace {

using test::B;
using test::P;
using test::Stream;

TEST(NrbfWriter, WritesAGraphThatReadsBack) {
  Graph g;
  NodeRef name = g.Add(StringNode{"hello"});
  ClassNode point{"Point", "MyLib, Version=1.0.0.0", false, true, {}};
  point.members.push_back({"name", TypeInfo::Of(BinaryType::String), name});
  // 0.25 has an exact binary form, so the value read back can be compared with EXPECT_EQ instead
  // of a tolerance.
  point.members.push_back(
      {"x", TypeInfo::OfPrimitive(PrimitiveType::Single), Primitive::Single(0.25f)});
  g.root = g.Add(point);

  Expected<std::vector<std::uint8_t>> bytes = Write(g);
  ASSERT_TRUE(bytes.ok()) << bytes.error().ToString();
  Expected<Graph> back = Read(*bytes);
  ASSERT_TRUE(back.ok()) << back.error().ToString();

  const ClassNode* c = (*back)[back->root].AsClass();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name, "Point");
  EXPECT_EQ(c->library, "MyLib, Version=1.0.0.0");
  // The graph read back has its own numbering, so the string is reached through the member's
  // NodeRef in that graph. The ref used to build the first graph need not point to the same node
  // here.
  EXPECT_EQ((*back)[std::get<NodeRef>(c->Find("name")->value)].AsString()->value, "hello");
  EXPECT_EQ(std::get<Primitive>(c->Find("x")->value).AsSingle(), 0.25f);
}

// Root "Box" with a string, an Int32, a nested value type, an array of Box and an Object
// member; the array's second Box shares the root's string. Every record choice of the
// save-file format shows up once.
Graph BoxGraph() {
  Graph g;
  NodeRef name = g.Add(StringNode{"a"});
  // The lambda adds the nested Vec to the graph but only returns the Box, so the caller must add
  // it. Both boxes capture the same name ref, which is what makes the string shared.
  auto box = [&](std::int32_t count, float x, Value items, Value other) {
    // The first true marks Vec as a value type: it is written inside its owner's record. Box has
    // false there and is written as a record of its own.
    ClassNode vec{"Vec", "Lib", true, true, {}};
    vec.members.push_back(
        {"x", TypeInfo::OfPrimitive(PrimitiveType::Single), Primitive::Single(x)});
    ClassNode c{"Box", "Lib", false, true, {}};
    c.members.push_back({"name", TypeInfo::Of(BinaryType::String), name});
    c.members.push_back(
        {"count", TypeInfo::OfPrimitive(PrimitiveType::Int32), Primitive::Int32(count)});
    c.members.push_back({"pos", TypeInfo::OfClass("Vec", "Lib"), g.Add(vec)});
    c.members.push_back({"items", TypeInfo::OfClass("Box[]", "Lib"), items});
    c.members.push_back({"other", TypeInfo::Of(BinaryType::Object), other});
    return c;
  };
  // The child goes in first because the array needs its ref, and the array before the root for the
  // same reason. The ids in the output follow the order of writing instead: the root was added
  // last and still gets id 1.
  NodeRef child = g.Add(box(8, 2.0f, Null{}, Null{}));
  ArrayNode array;
  array.lengths = {4};
  array.elementType = TypeInfo::OfClass("Box", "Lib");
  array.elements = {child, Null{}, Null{}, Null{}};
  NodeRef items = g.Add(array);
  g.root = g.Add(box(7, 1.5f, items, Primitive::Int32(9)));
  return g;
}

TEST(NrbfWriter, MakesTheRecordChoicesOfTheSaveFormat) {
  Stream s;
  // Id 1 is the root and id 2 the library, so the string, the nested Vec, the array and the second
  // Box take 3, -4, 5 and 6. A nested value type uses up a number too, but with a minus sign.
  s.Header(1).Library(2, "Lib");
  s.Rec(RecordType::ClassWithMembersAndTypes)
      .ClassInfo(1, "Box", {"name", "count", "pos", "items", "other"});
  // The type bytes of the five members come first as a block. The details follow in member order,
  // and only for members that need them: Int32 for count, then name and library id for pos and for
  // items. The String and Object members add nothing.
  s.Byte(B(BinaryType::String)).Byte(B(BinaryType::Primitive)).Byte(B(BinaryType::Class));
  s.Byte(B(BinaryType::Class)).Byte(B(BinaryType::Object));
  s.Byte(P(PrimitiveType::Int32));
  s.String("Vec");
  s.Int(2);
  s.String("Box[]");
  s.Int(2);
  s.Int(2);  // library of Box
  // The string is written in full where it is first met and gets id 3. The count follows as a bare
  // Int32, because the class record has already declared its type.
  s.Str(3, "a").Int(7);
  s.Rec(RecordType::ClassWithMembersAndTypes).ClassInfo(-4, "Vec", {"x"});
  s.Byte(B(BinaryType::Primitive)).Byte(P(PrimitiveType::Single)).Int(2).Float(1.5f);
  // The array is not nested: the root holds a reference to id 5, whose record comes only after the
  // root is finished.
  s.Ref(5);
  // A member declared as Object says nothing about what it holds, so the primitive carries its own
  // type byte in front of the 9.
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Int32)).Int(9);
  // Breadth-first: the array, then the Box it holds.
  s.Rec(RecordType::BinaryArray).Int(5).Byte(0).Int(1).Int(4).Byte(B(BinaryType::Class));
  s.String("Box");
  s.Int(2);
  // One reference and a run of three nulls make up the four elements. The run is folded into one
  // record with its count in a byte.
  s.Ref(6).Rec(RecordType::ObjectNullMultiple256).Byte(3);
  // The second Box has the layout already written for object 1, so its record gives only its own
  // id, 6, and the id to copy the layout from. Its values follow without names or types.
  s.Rec(RecordType::ClassWithId).Int(6).Int(1);
  s.Ref(3).Int(8);
  // Nested value types reuse layouts as well: the new Vec is -7 and takes its layout from -4.
  s.Rec(RecordType::ClassWithId).Int(-7).Int(-4).Float(2.0f);
  // Two null members in a row stay two single records. Only array elements are folded into runs
  // here.
  s.NullRec().NullRec().End();

  Expected<std::vector<std::uint8_t>> bytes = Write(BoxGraph());
  ASSERT_TRUE(bytes.ok()) << bytes.error().ToString();
  EXPECT_EQ(*bytes, s.bytes);
}

TEST(NrbfWriter, WritesNullRunsWithTheMultipleNullRecords) {
  Graph g;
  ArrayNode a;
  a.elementType = TypeInfo::Of(BinaryType::Object);
  std::vector<Value> elements;
  elements.emplace_back(Null{});  // 1
  elements.emplace_back(Primitive::Int32(1));
  // 255 is the longest run whose count fits in one byte. The run of 256 below is one too long and
  // needs the record with a four-byte count.
  for (int i = 0; i < 255; ++i) elements.emplace_back(Null{});  // 255
  elements.emplace_back(Primitive::Int32(2));
  for (int i = 0; i < 256; ++i) elements.emplace_back(Null{});  // 256
  // The length is taken after the elements are in place: 1 + 1 + 255 + 1 + 256 = 514, the number
  // expected in the array record.
  a.lengths = {static_cast<std::int32_t>(elements.size())};
  a.elements = elements;
  g.root = g.Add(a);
  Expected<std::vector<std::uint8_t>> bytes = Write(g);
  ASSERT_TRUE(bytes.ok());

  Stream s;
  s.Header(1);
  s.Rec(RecordType::BinaryArray).Int(1).Byte(0).Int(1).Int(514).Byte(B(BinaryType::Object));
  s.NullRec();
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Int32)).Int(1);
  s.Rec(RecordType::ObjectNullMultiple256).Byte(255);
  s.Rec(RecordType::MemberPrimitiveTyped).Byte(P(PrimitiveType::Int32)).Int(2);
  s.Rec(RecordType::ObjectNullMultiple).Int(256);
  s.End();
  EXPECT_EQ(*bytes, s.bytes);

  Expected<Graph> back = Read(*bytes);
  ASSERT_TRUE(back.ok()) << back.error().ToString();
  // The elements hold no NodeRefs, only nulls and numbers, so the two lists can be compared
  // directly although they belong to different graphs.
  EXPECT_EQ((*back)[back->root].AsArray()->elements, elements);
}

TEST(NrbfWriter, AClassWithAnotherLayoutGetsAFullRecordAgain) {
  Graph g;
  ClassNode a{"C", "L", false, true, {}};
  // The copy keeps name and library, so the two classes differ only in their members. If the
  // writer matched layouts by name alone, the second object would point to the empty layout and
  // its member m would be lost.
  ClassNode b = a;
  b.members.push_back({"m", TypeInfo::Of(BinaryType::Object), Null{}});
  ArrayNode arr;
  arr.lengths = {2};
  arr.elementType = TypeInfo::Of(BinaryType::Object);
  // A braced list is evaluated from left to right, so the class without members is added first and
  // is element 0.
  arr.elements = {g.Add(a), g.Add(b)};
  g.root = g.Add(arr);
  Expected<std::vector<std::uint8_t>> bytes = Write(g);
  ASSERT_TRUE(bytes.ok());
  Expected<Graph> back = Read(*bytes);
  ASSERT_TRUE(back.ok()) << back.error().ToString();
  const ArrayNode* ra = (*back)[back->root].AsArray();
  EXPECT_EQ((*back)[std::get<NodeRef>(ra->elements[0])].AsClass()->members.size(), 0u);
  EXPECT_EQ((*back)[std::get<NodeRef>(ra->elements[1])].AsClass()->members.size(), 1u);
}

TEST(NrbfWriter, KeepsSharedObjectsAndCycles) {
  Graph g;
  ClassNode node{"Node", "L", false, true, {}};
  node.members.push_back({"next", TypeInfo::OfClass("Node", "L"), Null{}});
  NodeRef a = g.Add(node);
  NodeRef b = g.Add(node);
  // A cycle can't be built in one go, as each node needs the other's ref. Both are added with a
  // null and then linked through the graph, since the local node is not what the graph holds.
  std::get<ClassNode>(g[a].data).members[0].value = b;
  std::get<ClassNode>(g[b].data).members[0].value = a;  // a -> b -> a
  g.root = a;
  Expected<std::vector<std::uint8_t>> bytes = Write(g);
  ASSERT_TRUE(bytes.ok());
  Expected<Graph> back = Read(*bytes);
  ASSERT_TRUE(back.ok()) << back.error().ToString();
  const Graph& r = *back;
  NodeRef next = std::get<NodeRef>(r[r.root].AsClass()->members[0].value);
  EXPECT_EQ(std::get<NodeRef>(r[next].AsClass()->members[0].value), r.root);
}

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
  {
    Graph g;
    // The graph is empty, so a root with index 3 refers to no node.
    g.root = NodeRef{3};
    EXPECT_FALSE(Write(g).ok());
  }
  {
    Graph g;
    ClassNode c{"C", "L", false, true, {}};
    // The declared type is Single but the value is an Int32. The error must name class and member,
    // so that the wrong field can be found in a large graph.
    c.members.push_back({"x", TypeInfo::OfPrimitive(PrimitiveType::Single), Primitive::Int32(1)});
    g.root = g.Add(c);
    Expected<std::vector<std::uint8_t>> r = Write(g);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("member C.x"), std::string::npos) << r.error().message;
  }
  {
    Graph g;
    ArrayNode a;
    // The length promises two elements and the list has one.
    a.lengths = {2};
    a.elements = {Null{}};
    g.root = g.Add(a);
    EXPECT_FALSE(Write(g).ok());
  }
  {
    Graph g;  // 100 value types, each nested in the next
    Value inner = Null{};
    // The chain is built from the inside out: the first V holds a null and each later one holds
    // the V before it. Value types are written inside their owner, so each link is one level
    // deeper, and 100 levels exceed the limit of 64.
    for (int i = 0; i < 100; ++i) {
      ClassNode v{"V", "L", true, true, {}};
      v.members.push_back({"v", TypeInfo::OfClass("V", "L"), inner});
      inner = g.Add(v);
    }
    ClassNode root{"R", "L", false, true, {}};
    root.members.push_back({"v", TypeInfo::OfClass("V", "L"), inner});
    g.root = g.Add(root);
    Expected<std::vector<std::uint8_t>> r = Write(g);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("nested deeper than 64"), std::string::npos);
  }
}

TEST(NrbfWriter, ASharedValueTypeIsNestedOnceAndReferencedAfter) {
  Graph g;
  ClassNode v{"V", "L", true, true, {}};
  // NodeRef{0} is written down before the node exists. It is right only because v is the first
  // node added to this graph.
  v.members.push_back({"self", TypeInfo::OfClass("V", "L"), NodeRef{0}});  // refers to itself
  NodeRef shared = g.Add(v);
  ClassNode root{"R", "L", false, true, {}};
  root.members.push_back({"a", TypeInfo::OfClass("V", "L"), shared});
  root.members.push_back({"b", TypeInfo::OfClass("V", "L"), shared});
  g.root = g.Add(root);
  Expected<std::vector<std::uint8_t>> bytes = Write(g);
  ASSERT_TRUE(bytes.ok()) << bytes.error().ToString();
  Expected<Graph> back = Read(*bytes);
  ASSERT_TRUE(back.ok()) << back.error().ToString();
  const ClassNode& r = *(*back)[back->root].AsClass();
  NodeRef a = std::get<NodeRef>(r.members[0].value);
  // Both members lead to the same node, so the second was written as a reference and not as
  // another copy. The self reference below must end there too, which also shows that nesting does
  // not recurse forever.
  EXPECT_EQ(std::get<NodeRef>(r.members[1].value), a);
  EXPECT_EQ(std::get<NodeRef>((*back)[a].AsClass()->members[0].value), a);
  // The negative id shows that the object was nested in its owner's record, although it is also
  // referenced elsewhere.
  EXPECT_LT((*back)[a].objectId, 0);
}

}  // namespace
}  // namespace eng::nrbf
