/*
 * Loads skeleton JSON files and checks both the resulting data and the errors for bad input. One
 * good file is read back through its bones, slots and animations. A table of broken files then
 * checks that each load returns null, fills the error text with the path and the offending field,
 * and logs the refusal once. The files are written to the temp folder just before they are loaded,
 * since Load takes a path.
 */
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include "SkeletonFiles.h"
#include "engine/core/Log.h"

namespace {

TEST(SkeletonDataTest, LoadsBonesSlotsAndAnimationsFromAFile) {
  auto data = eng::SkeletonData::Load(skeleton_test::WriteArmSkeleton());
  ASSERT_TRUE(data);

  ASSERT_EQ(data->bones.size(), 2u);
  // Bones refer to each other by index into the bones list, so the arm's parent is compared with
  // the index that FindBone returns for the root.
  int arm = data->FindBone("arm");
  EXPECT_EQ(data->bones[arm].parent, data->FindBone("root"));
  EXPECT_EQ(data->bones[arm].setup.position, (eng::Vec2{1, 0}));
  ASSERT_EQ(data->slots.size(), 2u);
  EXPECT_EQ(data->slots[1].name, "arm");
  ASSERT_TRUE(data->slots[1].sprite) << "sprites are found beside the skeleton file";
  EXPECT_EQ(data->slots[1].sprite->size(), (eng::Vec2{1, 1}));

  auto lift = data->FindAnimation("lift");
  ASSERT_TRUE(lift);
  // No duration is stored in the file. Lift has keys at 0 and 2 s, which makes it 2 s long.
  EXPECT_EQ(lift->duration, 2) << "the last key's time";
  EXPECT_FALSE(data->FindAnimation("dance"));
  // An unknown bone gives -1, which must be checked before it is used as an index.
  EXPECT_EQ(data->FindBone("leg"), -1);
}

// A broken file and the text its error has to include.
struct BadCase {
  const char* json;
  const char* reason;  // what the message must contain after the file name
};

TEST(SkeletonDataTest, ABadFileIsRefusedNamingTheFileAndTheField) {
  skeleton_test::WriteSquare();
  // Field paths name the place as it appears in the JSON, with list positions counted from 0, so a
  // bad parent on the second bone reads bones[1].parent. The order of entries matters in two
  // places: a parent must come before its children, and key times must rise, so 0.5 after 1 is
  // refused. A misspelt field is an error too, rather than being skipped.
  const BadCase cases[] = {
      {"[1, 2]", "(top): expected an object"},
      {"{ \"bones\": ", "not valid JSON"},
      {R"({ "slots": [] })", "bones: missing"},
      {R"({ "bones": [ { "x": 1 } ] })", "bones[0].name: missing"},
      {R"({ "bones": [ { "name": "a", "rotaton": 5 } ] })", "bones[0].rotaton: unknown field"},
      {R"({ "bones": [ { "name": "a", "x": "1" } ] })", "bones[0].x: expected a number"},
      {R"({ "bones": [ { "name": "a" }, { "name": "b", "parent": "c" } ] })",
       "bones[1].parent: no earlier bone named 'c'"},
      {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "b" } ] })",
       "slots[0].bone: no bone named 'b'"},
      {R"({ "bones": [ { "name": "a" } ],
            "slots": [ { "name": "s", "bone": "a", "sprite": "nothing.svg" } ] })",
       "slots[0].sprite: cannot load"},
      {R"({ "bones": [ { "name": "a" } ], "animations": { "idle": { "bones": { "b": {} } } } })",
       "animations.idle.bones.b: no bone named 'b'"},
      {R"({ "bones": [ { "name": "a" } ], "animations": { "idle": { "bones": { "a": {
            "rotate": [ { "time": 0, "value": 0 }, { "time": "1", "value": 90 } ] } } } } })",
       "animations.idle.bones.a.rotate[1].time: expected a number"},
      {R"({ "bones": [ { "name": "a" } ], "animations": { "idle": { "bones": { "a": {
            "rotate": [ { "time": 1, "value": 0 }, { "time": 0.5, "value": 90 } ] } } } } })",
       "animations.idle.bones.a.rotate[1].time: keys must be in increasing time"},
      {R"({ "bones": [ { "name": "a" } ], "animations": { "idle": { "bones": { "a": {
            "scale": [ { "time": 0, "x": 1, "curve": "bouncy" } ] } } } } })",
       "animations.idle.bones.a.scale[0].curve: unknown curve 'bouncy'"},
      {R"({ "bones": [ { "name": "a" } ], "animations": { "idle": { "bones": { "a": {
            "rotate": [ { "time": 0 } ] } } } } })",
       "animations.idle.bones.a.rotate[0].value: missing"},
  };
  std::vector<std::string> logged;
  // Only lines that begin with "skeleton " are kept, so messages from other parts, such as a
  // failed sprite load, cannot upset the count at the end.
  eng::Log::SetSink([&](eng::Log::Level, std::string_view line) {
    if (line.starts_with("skeleton ")) logged.emplace_back(line);
  });
  for (const BadCase& c : cases) {
    std::string path = skeleton_test::TempFile("bad.json", c.json);
    std::string error;
    EXPECT_FALSE(eng::SkeletonData::Load(path, &error)) << c.json;
    // Searching backwards from position 0 can match only at the very start, so the error has to
    // begin with the path.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  eng::Log::SetSink({});
  // Equality catches a refusal that was logged twice as well as one that was not logged.
  EXPECT_EQ(logged.size(), std::size(cases)) << "every refusal is logged";
}

// A file that cannot be opened goes through the same error text as a malformed one, so the caller
// still learns which path failed.
TEST(SkeletonDataTest, AMissingFileIsRefusedWithItsPath) {
  std::string error;
  EXPECT_FALSE(eng::SkeletonData::Load("/nowhere/engine.json", &error));
  EXPECT_NE(error.find("/nowhere/engine.json"), std::string::npos) << error;
}

}  // namespace
