/*
 * Checks the command line parser through its result, a variant holding either the options or an
 * error with a message. Accepted lines are compared field by field, and rejected ones must give an
 * error whose text is not empty. Options left out are checked too, since the game chooses its
 * defaults by them.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {
std::variant<eng::AppOptions, eng::ParseError> Parse(std::vector<const char*> args) {
  // The parser gets an argv as main does, with the program's name first. The vector is a copy, so
  // the caller's arguments stay as they were.
  args.insert(args.begin(), "boltbuggies");
  return eng::ParseCommandLine(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(CommandLine, ReadsEveryOption) {
  // Values are given both ways, as a separate argument and after an equals sign.
  auto r = Parse({"--headless", "--log", "--frames", "120", "--seconds=2.5", "--script", "a.txt",
                  "--data-dir", "/tmp/d", "--screen", "2340x1080", "--dpi", "400", "--safe-area",
                  "80,0,2180,1080"});
  // The message is read only when the assertion fails; on success std::get for the error would
  // throw.
  ASSERT_TRUE(std::holds_alternative<eng::AppOptions>(r)) << std::get<eng::ParseError>(r).message;
  const auto& o = std::get<eng::AppOptions>(r);
  EXPECT_TRUE(o.headless && o.log);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.screen, (std::pair{2340, 1080}));
  EXPECT_EQ(o.dpi, 400.f);
  // 80 + 2180 = 2260 fits the 2340 pixel width; the area 200 wide on a screen of 100 is refused
  // further down.
  EXPECT_EQ(o.safeArea, (eng::Rect{80, 0, 2180, 1080}));
}

TEST(CommandLine, ReadsTheRoadRunOptionsForTheGame) {
  auto r = Parse(
      {"--headless", "--no-draw", "--autopilot", "--road", "Road5", "--slot=3", "--respawn", "7"});
  ASSERT_TRUE(std::holds_alternative<eng::AppOptions>(r)) << std::get<eng::ParseError>(r).message;
  const auto& o = std::get<eng::AppOptions>(r);
  EXPECT_TRUE(o.noDraw && o.autopilot);
  EXPECT_EQ(o.road, "Road5");
  EXPECT_EQ(o.slot, 3);
  EXPECT_EQ(o.respawn, 7);

  // An empty slot or respawn differs from index 0: without a slot the game uses the stored one.
  const auto none = Parse({});
  const auto& plain = std::get<eng::AppOptions>(none);
  EXPECT_FALSE(plain.noDraw || plain.autopilot);
  EXPECT_TRUE(plain.road.empty());
  EXPECT_FALSE(plain.slot.has_value());
  EXPECT_FALSE(plain.respawn.has_value());
  for (const char* name :
       {"--road NAME", "--slot INDEX", "--respawn INDEX", "--autopilot", "--no-draw"})
    EXPECT_NE(eng::UsageText("bb").find(name), std::string::npos) << name;
}

TEST(CommandLine, RejectsWhatItCannotRead) {
  // Each row is a whole command line. Rows testing a slot or respawn value also name a road, so
  // that the value is what fails; without a road even a valid index is refused.
  const std::vector<std::vector<const char*>> bad = {
      {"--fly"},
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-1"},
      {"--seconds", "nan"},
      {"--screen", "2340"},
      {"--screen", "0x10"},
      {"--screen", "9x9x9"},
      {"--dpi", "abc"},
      {"--safe-area", "1,2,3"},
      {"--headless=yes"},
      {"--screen", "100x100", "--safe-area", "0,0,200,100"},
      {"--road"},
      {"--road", ""},
      {"--road", "Road1", "--slot", "-1"},
      {"--road", "Road1", "--slot", "two"},
      {"--slot", "1"},  // a slot means nothing without a road
      {"--road", "Road1", "--respawn", "-2"},
      {"--respawn", "0"},
      {"--no-draw"},  // a window always draws
      {"--autopilot=on"},
  };
  for (const auto& args : bad) {
    auto r = Parse(args);
    ASSERT_TRUE(std::holds_alternative<eng::ParseError>(r)) << args[0];
    EXPECT_FALSE(std::get<eng::ParseError>(r).message.empty());
  }
}

TEST(CommandLine, ChoosesTheAdvertsByName) {
  for (const char* kind : {"house", "none", "fail-load", "fail-show"}) {
    auto r = Parse({"--ads", kind});
    ASSERT_TRUE(std::holds_alternative<eng::AppOptions>(r)) << kind;
    EXPECT_EQ(std::get<eng::AppOptions>(r).ads, kind);
  }
  // With no --ads the choice is "house".
  EXPECT_EQ(std::get<eng::AppOptions>(Parse({})).ads, "house");
  // Names match exactly, so "House" with a capital is refused like an unknown one.
  for (std::vector<const char*> bad :
       {std::vector<const char*>{"--ads"}, {"--ads", "real"}, {"--ads", ""}, {"--ads", "House"}})
    EXPECT_TRUE(std::holds_alternative<eng::ParseError>(Parse(bad))) << bad.back();
  EXPECT_NE(eng::UsageText("bb").find("--ads KIND"), std::string::npos);
}
