/*
 * Checks generated play as plain data, without running an app: one pass over the events gathers
 * fingers, keys and counts, and the checks after the loop judge the timeline as a whole. A second
 * test passes a seed through the command line. The same seed and arguments must give the same
 * events, so that a play can be repeated from its seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/app/CommandLine.h"
#include "engine/app/MonkeyInput.h"

using eng::ScriptEvent;

namespace {
// The four-iterator form of std::equal also compares the lengths, so a timeline that is only the
// beginning of the other does not count as the same.
bool Same(const std::vector<ScriptEvent>& a, const std::vector<ScriptEvent>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.time == y.time && x.kind == y.kind && x.position == y.position &&
           x.finger == y.finger && x.key == y.key;
  });
}
}  // namespace

TEST(MonkeyInput, ASeedGivesOneTimelineOfEveryGestureInsideTheScreen) {
  const auto events = eng::MonkeyInput(42, 120, 2340, 1080);
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(Same(events, eng::MonkeyInput(42, 120, 2340, 1080))) << "one seed, one play";
  EXPECT_FALSE(Same(events, eng::MonkeyInput(43, 120, 2340, 1080)));
  std::set<int> fingers;
  std::set<eng::Key> keys;
  int downs = 0, ups = 0, moves = 0;
  double last = 0;
  for (const ScriptEvent& e : events) {
    EXPECT_GE(e.time, last);
    last = e.time;
    if (e.kind == ScriptEvent::Kind::KeyDown) keys.insert(e.key);
    // Key events count neither as touches nor towards the finger and position checks below.
    if (e.kind == ScriptEvent::Kind::KeyDown || e.kind == ScriptEvent::Kind::KeyUp) continue;
    // Stops the test here when the finger is absent, since the next line dereferences the
    // optional.
    ASSERT_TRUE(e.finger.has_value());
    fingers.insert(*e.finger);
    downs += e.kind == ScriptEvent::Kind::Down;
    ups += e.kind == ScriptEvent::Kind::Up;
    moves += e.kind == ScriptEvent::Kind::Move;
    EXPECT_TRUE(e.position.x >= 0 && e.position.x < 2340 && e.position.y >= 0 &&
                e.position.y < 1080)
        << e.position.x << "," << e.position.y;
  }
  EXPECT_LT(events.front().time, 1.0);
  EXPECT_GT(last, 110.0) << "play goes on to the end";
  EXPECT_EQ(downs, ups) << "every finger is lifted again";
  EXPECT_GT(moves, downs) << "drags, swipes and pinches move";
  EXPECT_EQ(fingers, (std::set<int>{0, 1})) << "two-finger pinches";
  EXPECT_GE(keys.size(), 8u);
  EXPECT_FALSE(keys.contains(eng::Key::Escape) || keys.contains(eng::Key::Back))
      << "the keys that quit are never pressed";
}

TEST(MonkeyInput, TheOptionTakesASeed) {
  const char* good[] = {"bb", "--monkey", "18446744073709551615"};
  auto parsed = eng::ParseCommandLine(3, good);
  ASSERT_TRUE(std::holds_alternative<eng::AppOptions>(parsed));
  EXPECT_EQ(std::get<eng::AppOptions>(parsed).monkey, 18446744073709551615ull);
  // "-1" is the subtle case: strtoull would accept it and wrap it to 18446744073709551615, the
  // very seed accepted above.
  for (const char* bad : {"-1", "x", ""}) {
    const char* args[] = {"bb", "--monkey", bad};
    EXPECT_TRUE(std::holds_alternative<eng::ParseError>(eng::ParseCommandLine(3, args))) << bad;
  }
}
