#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {
std::variant<eng::AppOptions, eng::ParseError> Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "boltbuggies");
  return eng::ParseCommandLine(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(CommandLine, ReadsEveryOption) {
  auto r = Parse({"--headless", "--log", "--frames", "120", "--seconds=2.5", "--script", "a.txt",
                  "--data-dir", "/tmp/d", "--screen", "2340x1080", "--dpi", "400", "--safe-area",
                  "80,0,2180,1080"});
  ASSERT_TRUE(std::holds_alternative<eng::AppOptions>(r)) << std::get<eng::ParseError>(r).message;
  const auto& o = std::get<eng::AppOptions>(r);
  EXPECT_TRUE(o.headless && o.log);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.screen, (std::pair{2340, 1080}));
  EXPECT_EQ(o.dpi, 400.f);
  EXPECT_EQ(o.safeArea, (eng::Rect{80, 0, 2180, 1080}));
}

TEST(CommandLine, RejectsWhatItCannotRead) {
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
  };
  for (const auto& args : bad) {
    auto r = Parse(args);
    ASSERT_TRUE(std::holds_alternative<eng::ParseError>(r)) << args[0];
    EXPECT_FALSE(std::get<eng::ParseError>(r).message.empty());
  }
}
