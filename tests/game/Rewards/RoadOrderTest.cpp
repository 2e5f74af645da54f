// The next road after a win: the catalogue's next one, none after the last.
#include <gtest/gtest.h>

#include "Scripts/Rewards/RoadOrder.h"

namespace {

std::shared_ptr<LevelInfo> Road(const char* scene) {
  return std::make_shared<LevelInfo>(LevelInfo{std::string("title of ") + scene, scene});
}

}  // namespace

TEST(RoadOrder, TheNextRoadIsTheCataloguesNextAndTheLastHasNone) {
  const std::vector<std::shared_ptr<LevelInfo>> roads = {Road("RoadMeadow"), Road("RoadDesert"),
                                                         nullptr, Road("RoadSnow")};
  // The index is the position in the full list with the empty entry counted, so the road after
  // RoadDesert at 1 is 3, not 2. An unknown or empty scene name gives no road instead of falling
  // back to the first.
  struct Case {
    const char* from;
    int index;  // -1: none
    const char* next;
  } cases[] = {{"RoadMeadow", 1, "RoadDesert"},
               {"RoadDesert", 3, "RoadSnow"},  // past a missing entry
               {"RoadSnow", -1, ""},
               {"RoadUnknown", -1, ""},
               {"", -1, ""}};
  for (const Case& c : cases) {
    auto next = Rewards::NextRoadAfter(roads, c.from);
    if (c.index < 0) {
      EXPECT_FALSE(next) << c.from;
      continue;
    }
    // Stops the test here when there is no result, as the lines below dereference it.
    ASSERT_TRUE(next) << c.from;
    EXPECT_EQ(next->index, c.index) << c.from;
    EXPECT_EQ(next->levelScene, c.next) << c.from;
  }
  EXPECT_FALSE(Rewards::NextRoadAfter({}, "RoadMeadow"));
}
