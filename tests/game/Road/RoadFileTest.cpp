/*
 * Checks how road files are read, both from JSON documents built in memory and from the game's own
 * files. The refusal tests start from a road that loads, change part of it and compare the text of
 * the error, so a failure points at the changed field. The catalogue tests load the roads from
 * disk and check their layout: growing climbs, gaps, a flat run-out and blimps that stay apart.
 * Those need GameContent::Load to succeed first, because the list of levels comes from the current
 * content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "Content/GameContent.h"
#include "Scripts/Road/Data/RoadData.h"

using Road::Data::ParseRoad;
using Road::Data::RoadDef;
using Road::Data::RoadError;

namespace {

// The ground runs from -10 to 60, past both start and finish, so EndX() must give 60 and not the
// finish's 50. Each call parses the text anew, so a test can alter its own document without
// touching another's.
nlohmann::json Minimal() {
  return nlohmann::json::parse(R"({
    "sky": "#d6f1ff", "start": [0, 2], "finish": [50, 0],
    "ground": [{"surface": "grass", "points": [[-10, 0], [60, 0]]}],
    "respawnPoints": [[0, 2]],
    "objects": [{"kind": "coin", "at": [5, 1]}, {"kind": "rocket_ship", "at": [9, 1], "fuel": 3}]
  })");
}

// An accepted road gives an empty string, which equals none of the expected messages, so a road
// wrongly let through fails the comparison. The file name is fixed here: messages obtained through
// this helper start with roads/RoadTest.json, whatever name a test passes to ParseRoad itself.
std::string Refusal(const nlohmann::json& doc) {
  auto result = ParseRoad(doc, "roads/RoadTest.json");
  auto* error = std::get_if<RoadError>(&result);
  return error ? error->message : "";
}

}  // namespace

TEST(RoadFile, AMinimalRoadLoadsAndKeepsObjectsOfKindsNotYetKnown) {
  auto result = ParseRoad(Minimal(), "roads/RoadTest.json");
  // The streamed std::get<RoadError> is evaluated only when the assertion fails, which is when the
  // variant holds an error; on a loaded road it would throw.
  ASSERT_TRUE(std::holds_alternative<RoadDef>(result)) << std::get<RoadError>(result).message;
  const RoadDef& road = std::get<RoadDef>(result);
  EXPECT_EQ(road.finish, (eng::Vec2{50, 0}));
  ASSERT_EQ(road.objects.size(), 2u);
  EXPECT_EQ(road.objects[1].kind, "rocket_ship");
  EXPECT_EQ(road.objects[1].raw["fuel"], 3);
  EXPECT_EQ(road.EndX(), 60);
}

// Indices in the messages count from 0: in [0, 0], [5, 1], [4, 1] it is the third point that steps
// back, so points[2] is named. A list that is empty and a list that is absent give different
// messages.
TEST(RoadFile, BadRoadsAreRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* pointer;   // the field changed
    nlohmann::json value;  // null removes it
    const char* message;
  } cases[] = {
      {"/finish", nullptr, "roads/RoadTest.json: finish: missing"},
      {"/respawnPoints", nlohmann::json::array(),
       "roads/RoadTest.json: respawnPoints: a road needs at least one respawn point"},
      {"/respawnPoints", nullptr, "roads/RoadTest.json: respawnPoints: missing"},
      {"/ground", nlohmann::json::array(),
       "roads/RoadTest.json: ground: a road needs at least one ground piece"},
      {"/ground/0/points", nlohmann::json::parse("[[0, 0]]"),
       "roads/RoadTest.json: ground[0].points: a ground line needs two points or more"},
      {"/ground/0/points", nlohmann::json::parse("[[0, 0], [5, 1], [4, 1]]"),
       "roads/RoadTest.json: ground[0].points[2]: points must run left to right"},
      {"/ground/0/surface", "lava",
       "roads/RoadTest.json: ground[0].surface: expected grass, sand or snow"},
      {"/finish", nlohmann::json::parse("[-5, 0]"),
       "roads/RoadTest.json: finish: the finish must lie right of the start"},
      {"/sky", "blue", "roads/RoadTest.json: sky: expected a colour like \"#5fcf5a\""},
      {"/objects/0/kind", nullptr, "roads/RoadTest.json: objects[0].kind: missing"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = Minimal();
    const nlohmann::json::json_pointer at(c.pointer);
    // Assigning null would leave the key in place, so a missing field is made by erasing the key
    // from its parent. Erasing by name needs that parent to be an object, as it is for the three
    // null cases; on an array it would throw.
    if (c.value.is_null())
      doc[at.parent_pointer()].erase(at.back());
    else
      doc[at] = c.value;
    EXPECT_EQ(Refusal(doc), c.message) << c.pointer;
  }
}

// A road's ground points are bounded over all its pieces, and the piece that goes over is named.
TEST(RoadFile, ARoadHoldsAtMostItsBoundOfGroundPoints) {
  nlohmann::json doc = Minimal();
  // Gives n points on level ground at x = 0, 1, up to n - 1, so they run left to right and the
  // line breaks no rule but, possibly, the count.
  auto line = [](std::size_t n) {
    auto points = nlohmann::json::array();
    for (std::size_t i = 0; i < n; ++i) points.push_back({float(i), 0.f});
    return points;
  };
  // Index 1 is one past the end of the one-piece array; writing there makes the array grow.
  doc["ground"][1] = doc["ground"][0];
  doc["ground"][0]["points"] = line(Road::Data::kMaxGroundPoints / 2);
  doc["ground"][1]["points"] = line(Road::Data::kMaxGroundPoints / 2);
  EXPECT_TRUE(std::holds_alternative<Road::Data::RoadDef>(ParseRoad(doc, "x.json")));
  // Two halves of 1250 make exactly 2500, which is still accepted, and this point makes 2501. Its
  // x of 1e6 is also past the coordinate limit of 10000, yet the message expected is the one about
  // the count, so the count must be checked before this point's range.
  doc["ground"][1]["points"].push_back({1e6f, 0.f});
  EXPECT_EQ(Refusal(doc),
            "roads/RoadTest.json: ground[1].points: a road holds at most 2500 ground points");
}

TEST(RoadFile, EveryRoadOfTheCatalogueLoadsFromItsFile) {
  const auto dir = GameContent::DefaultContentDir();
  ASSERT_FALSE(GameContent::Load(dir, GameContent::DefaultSoundsDir()));
  const auto& levels = GameContent::Current()->catalogue.levels;
  ASSERT_EQ(levels.size(), 5u);
  float previousHeight = 0;
  for (const auto& level : levels) {
    auto result = Road::Data::LoadRoad(dir, Road::Data::RoadFileFor(level->levelScene));
    ASSERT_TRUE(std::holds_alternative<RoadDef>(result)) << std::get<RoadError>(result).message;
    const RoadDef& road = std::get<RoadDef>(result);
    // Only points strictly between start and finish count towards the climb. The extremes start
    // inverted so that the first such point replaces both; with no such point, high - low would be
    // about -2e9 and fail even against the first road's 0.
    float low = 1e9f, high = -1e9f;
    for (const auto& g : road.ground)
      for (auto p : g.points)
        if (p.x > road.start.x && p.x < road.finish.x)
          low = std::min(low, p.y), high = std::max(high, p.y);
    EXPECT_GE(high - low, previousHeight)
        << level->levelScene << ": roads climb more one after another";
    previousHeight = high - low;
  }
  // A gap needs a second ground piece, so fewer than two means unbroken ground.
  EXPECT_LT(std::get<RoadDef>(Road::Data::LoadRoad(dir, "roads/RoadMeadow.json")).ground.size(),
            2u);
  EXPECT_GE(std::get<RoadDef>(Road::Data::LoadRoad(dir, "roads/RoadMoon.json")).ground.size(), 4u)
      << "the last road has gaps";
  // An unreadable file comes back as a RoadError, in the same form as a bad field, rather than as
  // an exception.
  auto missing = Road::Data::LoadRoad(dir, "roads/NoSuchRoad.json");
  EXPECT_EQ(std::get<RoadError>(missing).message, "roads/NoSuchRoad.json: cannot be read");
}

namespace {

// Every number of `doc`, as a JSON pointer and as the loader names the field.
void NumberFields(const nlohmann::json& j, const std::string& pointer, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
  // The two names grow side by side on the way down and are stored at each number:
  // "/ground/0/points/2/0" pairs with "ground[0].points[2][0]". Keys are added to the pointer
  // unescaped, so they must not contain "/" or "~".
  if (j.is_number()) out.emplace_back(pointer, path);
  if (j.is_object())
    for (const auto& [key, value] : j.items())
      NumberFields(value, pointer + "/" + key, path.empty() ? key : path + "." + key, out);
  if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i)
      NumberFields(j[i], pointer + "/" + std::to_string(i), path + "[" + std::to_string(i) + "]",
                   out);
}

}  // namespace

TEST(RoadFile, ANumberThatIsNotFiniteOrPastTheRoadsScaleIsRefusedWhereverItStands) {
  const nlohmann::json road = nlohmann::json::parse(R"({
    "sky": "#d6f1ff", "start": [0, 2], "finish": [50, 0],
    "ground": [{"surface": "grass", "points": [[-10, 0], [20, 1], [60, 0]], "depth": 6}],
    "deadZones": [{"center": [30, -8], "size": [80, 2]}],
    "respawnPoints": [[0, 2], [25, 3]],
    "background": [{"art": "art/backgrounds/hills.svg", "at": [0, 4], "size": [40, 10],
                    "lag": [0.5, 0.2], "repeat": 3, "order": -20, "depth": 1, "density": 0.5}],
    "props": [{"art": "art/roads/tree.svg", "at": [8, 1], "size": [2, 3], "order": 2}],
    "culling": [{"center": [10, 0], "size": [40, 30]}],
    "objects": [{"kind": "fuel", "at": [5, 1], "value": 30}, {"kind": "ball", "at": [9, 1],
                 "lives": 2}, {"kind": "flying", "at": [12, 6], "speed": 3}]
  })");
  std::vector<std::pair<std::string, std::string>> fields;
  NumberFields(road, "", "", fields);
  // Guards the loop below, which would pass with less tested if the walk missed numbers. A number
  // added to or taken from the sample road changes this count.
  ASSERT_EQ(fields.size(), 47u);
  // The unchanged road has to load, so that each refusal below is due to the one number replaced.
  ASSERT_TRUE(std::holds_alternative<RoadDef>(ParseRoad(road, "roads/RoadTest.json")));
  const double inf = std::numeric_limits<double>::infinity();
  // 1e39 is finite as a double but too large for a float, while -1e30 fits a float and is merely
  // far out of range. The values are put into the parsed document because JSON text has no way to
  // write NaN or infinity.
  for (double bad : {std::nan(""), inf, -inf, 1e39, -1e30, 2147483647.0}) {
    for (const auto& [pointer, path] : fields) {
      nlohmann::json doc = road;
      doc[nlohmann::json::json_pointer(pointer)] = bad;
      const std::string message = Refusal(doc);
      // rfind from position 0 matches only at the start, so this checks the file and field but
      // leaves the reason free. An accepted road gives an empty message and fails too.
      EXPECT_EQ(message.rfind("roads/RoadTest.json: " + path + ": ", 0), 0u)
          << bad << " at " << path << ": " << message;
    }
  }
}

TEST(RoadFile, CountsThatWouldMakeObjectsWithoutEndAreRefused) {
  nlohmann::json manyCoins = nlohmann::json::array();
  for (int i = 0; i < 5000; ++i) manyCoins.push_back({{"kind", "coin"}, {"at", {1, 1}}});
  const nlohmann::json layer = nlohmann::json::parse(R"({
    "art": "art/backgrounds/hills.svg", "at": [0, 0], "size": [40, 10], "lag": [0.5, 0.5],
    "repeat": 2147483647})");
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  } cases[] = {
      {"/background",
       {layer},
       "roads/RoadTest.json: background[0].repeat: must lie between 1 and 64"},
      {"/objects", manyCoins, "roads/RoadTest.json: objects: at most 4096 entries"},
      {"/ground/0/points/1",
       {1e30, 0},
       "roads/RoadTest.json: ground[0].points[1][0]: must lie between -10000 and 10000"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = Minimal();
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    EXPECT_EQ(Refusal(doc), c.message) << c.pointer;
  }
}

// Blimps drift for ever: two on one road must never pass over each other, and past the finish
// the ground runs flat far enough for the car to stop and the view to stay on the ground.
TEST(RoadFile, EveryRoadEndsInAFlatRunOutAndItsBlimpsNeverMeet) {
  const auto dir = GameContent::DefaultContentDir();
  ASSERT_FALSE(GameContent::Load(dir, GameContent::DefaultSoundsDir()));
  constexpr float kBlimpWidth = 2.4f, kBlimpHeight = 1.3f, kMinutes = 20;
  for (const auto& level : GameContent::Current()->catalogue.levels) {
    SCOPED_TRACE(level->levelScene);
    const RoadDef road =
        std::get<RoadDef>(Road::Data::LoadRoad(dir, Road::Data::RoadFileFor(level->levelScene)));
    const auto& last = road.ground.back().points;
    // Measured to EndX(), the right end of the ground, not to the last object.
    EXPECT_GE(road.EndX() - road.finish.x, 45.f) << "room to stop, and half a wide view beyond";
    for (eng::Vec2 p : last)
      if (p.x > road.finish.x) {
        EXPECT_NEAR(p.y, last.back().y, 0.01f) << "flat at " << p.x;
      }
    struct Blimp {
      eng::Vec2 at;
      float velocity;
    };
    // Direction becomes the sign of the velocity. A blimp that names neither field drifts right at
    // speed 1, so the defaults here must agree with those of the game.
    std::vector<Blimp> blimps;
    for (const auto& o : road.objects)
      if (o.kind == "flying")
        blimps.push_back({o.at, (o.raw.value("direction", "right") == "left" ? -1.f : 1.f) *
                                    o.raw.value("speed", 1.f)});
    for (size_t i = 0; i < blimps.size(); ++i)
      for (size_t j = i + 1; j < blimps.size(); ++j) {
        const Blimp &a = blimps[i], &b = blimps[j];
        // Blimps keep their height in this model, so a pair at least 1.3 apart vertically can
        // cross freely and is skipped.
        if (std::fabs(a.at.y - b.at.y) >= kBlimpHeight) continue;
        // Positions are sampled every half second over 1200 s. The forbidden gap runs from -2.4 to
        // 2.4, 4.8 wide, so a pair closing at less than 9.6 units a second cannot jump across it
        // between two samples.
        for (float t = 0; t < kMinutes * 60; t += 0.5f)
          ASSERT_GE(std::fabs(a.at.x + a.velocity * t - b.at.x - b.velocity * t), kBlimpWidth)
              << "the blimps from " << a.at.x << " and " << b.at.x << " meet after " << t << " s";
      }
  }
}
