// From a child's strokes to a ground line: each case draws something and checks one rule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Scripts/Road/Draw/StrokeGround.h"

namespace Road::Draw {
namespace {

using eng::Vec2;

// A stroke along y = f(x) from x0 to x1, a point every `every` units (backwards when x1 < x0).
Stroke Along(float x0, float x1, const std::function<float(float)>& f, float every = 0.3f) {
  // The step is stretched so that both ends are hit exactly: 10 to 45 at 0.3 gives int(116.7) =
  // 116 steps of about 0.302, hence 117 points. The ends must lie at least one `every` apart,
  // since n = 0 would divide zero by zero.
  Stroke s;
  const int n = int(std::abs(x1 - x0) / every);
  for (int i = 0; i <= n; ++i) {
    const float x = x0 + (x1 - x0) * float(i) / float(n);
    s.push_back({x, f(x)});
  }
  return s;
}
float Flat(float) {
  return 0;
}

const GroundSettings kSettings;
// Start at x 0 and finish at x 120; the cases below repeat these numbers, so they change together.
const Course kCourse{0, 120};

DrawnGround Make(const std::vector<Stroke>& strokes) {
  // A refusal is reported with its reason but does not stop the test: the caller gets an empty
  // ground instead of reading an empty optional.
  NoGround why;
  auto g = MakeGround(strokes, kCourse, kSettings, &why);
  EXPECT_TRUE(g) << why.reason;
  return g.value_or(DrawnGround{});
}

float At(const DrawnGround& g, float x) {
  // Off the ground the result is NAN, which fails the comparisons made with it, so a missing
  // height cannot pass as a match.
  auto h = HeightAt(g, x);
  EXPECT_TRUE(h) << "no ground at " << x;
  return h.value_or(NAN);
}

float SteepestSlope(const DrawnGround& g) {
  // Measured inside each piece, so the jump across a gap does not count. It divides by the step in
  // x, which must be above zero; the test body checks that before it runs a case's own check.
  float steepest = 0;
  for (const auto& piece : g.pieces)
    for (size_t i = 1; i < piece.size(); ++i)
      steepest =
          std::max(steepest, std::abs(piece[i].y - piece[i - 1].y) / (piece[i].x - piece[i - 1].x));
  return steepest;
}

// One drawing and its rule. The id becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores; the sentence in name goes into the failure trace.
struct Case {
  const char* id;
  const char* name;
  std::vector<Stroke> strokes;
  std::function<void(const DrawnGround&)> check;
};

// A hump of height 3 between x 40 and 60.
float Hump(float x) {
  // Half a sine wave over 20 units: 0 at x 40 and 60, 3 * sin(pi / 2) = 3 at x 50.
  return x < 40 || x > 60 ? 0 : 3 * std::sin((x - 40) / 20 * 3.14159265f);
}

Stroke Circle(Vec2 centre, float r) {
  Stroke s;
  // 81 points, anticlockwise from the rightmost one; the last falls on the first again and closes
  // the loop. Points 0 to 40 are the upper half, which the Loop case relies on.
  for (int i = 0; i <= 80; ++i) {
    const float a = float(i) / 80 * 2 * 3.14159265f;
    s.push_back(centre + Vec2{std::cos(a) * r, std::sin(a) * r});
  }
  return s;
}

const Case kCases[] = {
    {"Backwards",
     "a stroke drawn backwards is the same ground as drawn forwards",
     {Along(110, 10, Hump)},
     [](const DrawnGround& g) {
       const DrawnGround forwards = Make({Along(10, 110, Hump)});
       for (float x = 12; x < 108; x += 3.7f) EXPECT_NEAR(At(g, x), At(forwards, x), 0.05f) << x;
       // Two flat grounds would agree as well, so the hump itself has to be there.
       EXPECT_GT(At(g, 50), 2.5f);
     }},
    {"Loop",
     "a loop gives its upper half",
     {Along(10, 45, Flat), Circle({50, 3}, 3), Along(55, 110, Flat)},
     [](const DrawnGround& g) {
       Stroke upper = Circle({50, 3}, 3);
       // 81 / 2 + 1 keeps 41 points, the last at half a turn, x 47.
       upper.resize(upper.size() / 2 + 1);  // the half from the right over the top to the left
       const DrawnGround half = Make({Along(10, 45, Flat), upper, Along(55, 110, Flat)});
       for (float x = 44; x < 56; x += 0.7f) EXPECT_NEAR(At(g, x), At(half, x), 1e-4f) << x;
       EXPECT_GT(At(g, 50), 3);  // above the loop's middle, so on its upper half
       EXPECT_EQ(g.pieces.size(), 1u);
     }},
    {"Overlap",
     "where strokes overlap the upper one is the ground",
     {Along(30, 110, [](float) { return 2.f; }), Along(10, 70, Flat)},
     [](const DrawnGround& g) {
       // The upper stroke comes first in the list, so a rule by which the later stroke wins would
       // give 0 here. At x 15 only the lower one was drawn.
       EXPECT_NEAR(At(g, 50), 2, 0.01f);
       EXPECT_NEAR(At(g, 15), 0, 0.01f);
     }},
    {"GapUnderTheBridge",
     "a gap narrower than the bridge is closed",
     {Along(10, 50, Flat), Along(53.5f, 110, Flat)},
     [](const DrawnGround& g) {
       // The strokes end 3.5 units apart here and 4.5 in the next case, so the bridge width lies
       // between the two.
       EXPECT_EQ(g.pieces.size(), 1u);
       EXPECT_TRUE(g.gaps.empty());
       EXPECT_NEAR(At(g, 52), 0, 0.01f);
     }},
    {"GapOverTheBridge",
     "a gap as wide as the bridge or wider stays open",
     {Along(10, 50, Flat), Along(54.5f, 110, Flat)},
     [](const DrawnGround& g) {
       ASSERT_EQ(g.gaps.size(), 1u);
       EXPECT_NEAR(g.gaps[0].left, 50, 0.01f);
       EXPECT_NEAR(g.gaps[0].right, 54.5f, 0.01f);
       EXPECT_FALSE(HeightAt(g, 52));
     }},
    {"WallClamped",
     "a wall is lowered into a slope the cars climb, never raised",
     {Along(10, 50, Flat),
      Along(
          50, 50.2f, [](float x) { return (x - 50) * 50; }, 0.01f),
      Along(50.2f, 110, [](float) { return 10.f; })},
     [](const DrawnGround& g) {
       // The drawn wall climbs 10 units within 0.2, a slope of 50, far too steep to be kept as
       // drawn.
       EXPECT_LE(SteepestSlope(g), kSettings.maxSlope + 1e-4f);
       EXPECT_LE(At(g, 52), 10.f);
       EXPECT_NEAR(At(g, 100), 10, 0.01f);  // the top still reached
     }},
    {"Pads",
     "the start and the finish sit on flat pads",
     {Along(2, 118, [](float x) { return x * 0.1f; })},
     [](const DrawnGround& g) {
       // The drawing climbs at 0.1 throughout, so any part of a pad left as drawn would show. It
       // also begins at x 2, so the ground behind the start has to be added by MakeGround.
       for (float x = -kSettings.groundBehind; x <= kSettings.startPad; x += 0.5f)
         EXPECT_NEAR(At(g, x), At(g, 0), 1e-4f) << x;
       for (float x = 120 - kSettings.finishPad; x <= 120 + kSettings.finishRun - 0.5f; x += 0.5f)
         EXPECT_NEAR(At(g, x), At(g, 120), 1e-4f) << x;
       EXPECT_NEAR(g.start.y, At(g, 0) + kSettings.respawnHeight, 1e-4f);
       EXPECT_NEAR(g.finish.x, 120, 1e-4f);
     }},
    {"RespawnSpacing",
     "respawn points every 50 units, moved on to flat ground",
     {Along(10, 110, [](float x) { return x > 45 && x < 58 ? (x - 45) * 0.5f : 0.f; })},
     [](const DrawnGround& g) {
       // The drawn ramp climbs at 0.5 from x 45 and drops back to 0 at 58, so the point due at 50
       // has to move while those at 0 and 100 stay.
       ASSERT_EQ(g.respawnPoints.size(), 3u);
       EXPECT_EQ(g.respawnPoints[0].x, 0);
       EXPECT_GT(g.respawnPoints[1].x, 50);  // 50 lies on the ramp
       EXPECT_LT(g.respawnPoints[1].x, 50 + kSettings.respawnSearch);
       EXPECT_NEAR(g.respawnPoints[2].x, 100, 0.01f);
       for (Vec2 p : g.respawnPoints) {
         // Rise over the two units around the point, so a respawn right beside a steep edge fails
         // too.
         const float slope = std::abs(At(g, p.x + 1) - At(g, p.x - 1)) / 2;
         EXPECT_LE(slope, kSettings.respawnSlope) << p.x;
       }
     }},
    {"Collectables",
     "coins every 8 units above the ground, a fuel can at 100",
     {Along(10, 110, Flat)},
     [](const DrawnGround& g) {
       // Guards the first element read below; without coins the spacing loop would also pass with
       // nothing checked.
       ASSERT_FALSE(g.coins.empty());
       for (size_t i = 1; i < g.coins.size(); ++i)
         EXPECT_NEAR(g.coins[i].x - g.coins[i - 1].x, 8, 0.01f);
       EXPECT_NEAR(g.coins[0].y, kSettings.coinHeight, 0.01f);
       ASSERT_EQ(g.fuel.size(), 1u);
       EXPECT_NEAR(g.fuel[0].x, 100, 0.01f);
     }},
};

class StrokeGround : public testing::TestWithParam<Case> {};

TEST_P(StrokeGround, Case) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.name);
  const DrawnGround g = Make(c.strokes);
  ASSERT_FALSE(g.pieces.empty());
  // Points must run strictly from left to right within a piece. This comes before the case's own
  // check because SteepestSlope divides by those distances.
  for (const auto& piece : g.pieces)
    for (size_t i = 1; i < piece.size(); ++i) ASSERT_GT(piece[i].x, piece[i - 1].x);
  c.check(g);
}

INSTANTIATE_TEST_SUITE_P(Drawings, StrokeGround, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.id);
                         });

TEST(StrokeGroundRefuses, DrawingsThatCannotMakeARoad) {
  const struct {
    const char* name;
    std::vector<Stroke> strokes;
  } cases[] = {
      {"nothing", {}},
      {"a dot", {{{30, 2}, {30.05f, 2.02f}, {30.02f, 1.98f}}}},
      {"a vertical line", {{{30, 0}, {30, 8}}}},
      {"everything in one place", {Along(30, 31, Flat), Along(30.5f, 31.2f, Flat)}},
      {"only beyond the finish", {Along(130, 160, Flat)}},
  };
  for (const auto& c : cases) {
    // Fresh for each drawing, so a reason left by the one before cannot satisfy the check.
    NoGround why;
    EXPECT_FALSE(MakeGround(c.strokes, kCourse, kSettings, &why)) << c.name;
    EXPECT_FALSE(why.reason.empty()) << c.name;
  }
}

}  // namespace
}  // namespace Road::Draw
