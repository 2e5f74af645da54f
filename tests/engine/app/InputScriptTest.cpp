/*
 * Parses small input scripts held in strings and checks the events or the error that comes back. A
 * script gives either its full list of events sorted by time or one error that starts with the
 * file name and line. The second argument only names the script in messages; the text itself is
 * passed in.
 */
#include <gtest/gtest.h>

#include "engine/app/InputScript.h"

using Kind = eng::ScriptEvent::Kind;

TEST(InputScript, ReadsEventsInTimeOrder) {
  auto r = eng::ParseInputScript(
      "# a tap, then a key\n"
      "1.70 up 700 360\n"
      "1.50 down 640 360\n"
      "\n"
      "1.60 move 700 360 2\n"
      "2.00 key down right\n"
      "3.00 screenshot shots/garage.png    # on GarageScene\n",
      "tap.txt");
  ASSERT_TRUE(std::holds_alternative<std::vector<eng::ScriptEvent>>(r));
  const auto& e = std::get<std::vector<eng::ScriptEvent>>(r);
  // Seven lines leave five events, as the comment and the blank line give none. The up at 1.70 is
  // written first but comes third, after 1.50 and 1.60.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].kind, Kind::Down);
  EXPECT_EQ(e[0].position, (eng::Vec2{640, 360}));
  // The finger is optional: the down line has none, while the move line ends with finger 2.
  EXPECT_FALSE(e[0].finger);
  EXPECT_EQ(e[1].finger, 2);
  EXPECT_EQ(e[2].kind, Kind::Up);
  EXPECT_EQ(e[3].key, eng::Key::Right);
  // The path ends before the spaces and the trailing comment.
  EXPECT_EQ(e[4].path, "shots/garage.png");
}

TEST(InputScript, NamesFileAndLineOfABadLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.0 down 1 2\nx down 1 2\n", "s.txt:2: bad time"},
      {"1.0 jump 1 2\n", "s.txt:1: unknown event"},
      {"1.0 down 1\n", "s.txt:1: down needs"},
      {"\n\n1.0 key down banana\n", "s.txt:3: unknown key"},
      {"1.0 screenshot\n", "s.txt:1: screenshot needs"},
      {"1.0 app sleep\n", "s.txt:1: app needs"},
      {"1.0 app\n", "s.txt:1: app needs"},
      {"1.0 screenshot # no file\n", "s.txt:1: screenshot needs"},
      {"1.0 layout now\n", "s.txt:1: layout takes"},
  };
  for (auto& [text, prefix] : cases) {
    auto r = eng::ParseInputScript(text, "s.txt");
    ASSERT_TRUE(std::holds_alternative<eng::ScriptError>(r)) << text;
    // Searching backwards from position 0 can match only at the start, so 0 means the message
    // begins with the prefix.
    EXPECT_EQ(std::get<eng::ScriptError>(r).message.rfind(prefix, 0), 0u)
        << std::get<eng::ScriptError>(r).message;
  }
}

TEST(InputScript, ReadsALayoutRequest) {
  auto r = eng::ParseInputScript("2.5 layout   # where the buttons are\n", "l.txt");
  ASSERT_TRUE(std::holds_alternative<std::vector<eng::ScriptEvent>>(r));
  const auto& e = std::get<std::vector<eng::ScriptEvent>>(r);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].kind, Kind::Layout);
  EXPECT_EQ(e[0].time, 2.5);
}

TEST(InputScript, ReadsTheAppsLifecycleEvents) {
  auto r = eng::ParseInputScript("1 app background\n2 app foreground\n3 app quit\n", "a.txt");
  ASSERT_TRUE(std::holds_alternative<std::vector<eng::ScriptEvent>>(r));
  const auto& e = std::get<std::vector<eng::ScriptEvent>>(r);
  ASSERT_EQ(e.size(), 3u);
  using App = eng::ScriptEvent::AppEvent;
  EXPECT_EQ(e[0].kind, Kind::App);
  EXPECT_EQ(e[0].app, App::Background);
  EXPECT_EQ(e[1].app, App::Foreground);
  EXPECT_EQ(e[2].app, App::Quit);
}
