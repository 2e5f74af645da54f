/*
 * Checks where a window goes on a given desktop and what is remembered of it between starts.
 * Placement is tested as a pure calculation from a usable area and an optional saved size, against
 * a table of exact results and then against the frame's limits. Saving is tested through a real
 * preferences folder, reloaded after each save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/WindowPlacement.h"
#include "engine/services/AppData.h"
#include "engine/services/Preferences.h"

namespace {

using eng::PlaceWindow;
using eng::WindowRect;

struct Case {
  const char* name;
  WindowRect usable;
  std::optional<WindowRect> saved;
  WindowRect expected;
};

// A 40 px title bar above and 6 px borders around, in the usable area the desktop reports
// (the screen less its panels).
TEST(WindowPlacement, FitsTheUsableAreaWithItsTitleBarOnScreen) {
  // The laptop case worked through: 728 less 40 and 6 leaves 682 px of height, 16:9 makes that
  // 1212 wide, and 1212 gives 681 high, rounding down. The rest is shared equally, so x is (1366 -
  // 1212) / 2 = 77. On the portrait screen the width is the limit instead: 768 - 12 = 756, hence
  // 425 high.
  const Case cases[] = {
      {"a laptop, panel at the bottom", {0, 0, 1366, 728}, {}, {77, 40, 1212, 681}},
      {"a netbook", {0, 0, 1024, 600}, {}, {20, 40, 984, 553}},
      {"a panel on top moves it down", {0, 27, 1366, 741}, {}, {65, 67, 1235, 694}},
      {"a second display", {1920, 0, 1920, 1050}, {}, {1920 + 68, 40, 1784, 1003}},
      {"a portrait screen", {0, 0, 768, 1366}, {}, {6, 40 + 447, 756, 425}},
      {"the saved size when it fits",
       {0, 0, 1920, 1050},
       WindowRect{0, 0, 1280, 720},
       {320, 40 + 142, 1280, 720}},
      {"a saved size too big for this screen",
       {0, 0, 1024, 600},
       WindowRect{0, 0, 1600, 900},
       {20, 40, 984, 553}},
      {"a saved size dragged to nothing",
       {0, 0, 1366, 728},
       WindowRect{0, 0, 120, 90},
       {77, 40, 1212, 681}},
  };
  for (const Case& c : cases) {
    const WindowRect r = PlaceWindow(c.usable, c.saved);
    EXPECT_EQ(r, c.expected) << c.name << ": " << r.width << "x" << r.height << " at " << r.x << ","
                             << r.y;
    // The whole frame lies in the usable area, its title bar included.
    EXPECT_GE(r.y - 40, c.usable.y) << c.name;
    EXPECT_GE(r.x - 6, c.usable.x) << c.name;
    EXPECT_LE(r.x + r.width + 6, c.usable.x + c.usable.width) << c.name;
    EXPECT_LE(r.y + r.height + 6, c.usable.y + c.usable.height) << c.name;
  }
}

TEST(WindowPlacement, SizeAndFullscreenAreKeptForTheNextStart) {
  const auto dir = std::filesystem::temp_directory_path() / "bb_window_placement_test";
  // Leftovers of an earlier run would make the first load find a saved size, so the folder is
  // cleared before the preferences are reloaded from it.
  std::filesystem::remove_all(dir);
  eng::AppData::SetFolder(dir.string());
  eng::Preferences::Reload();
  EXPECT_FALSE(eng::LoadSavedWindow().size.has_value());
  EXPECT_FALSE(eng::LoadSavedWindow().fullscreen);

  eng::SaveWindow(1100, 620, true);
  eng::Preferences::Reload();  // a new start reads the file again
  const eng::SavedWindow saved = eng::LoadSavedWindow();
  ASSERT_TRUE(saved.size.has_value());
  EXPECT_EQ(saved.size->width, 1100);
  EXPECT_EQ(saved.size->height, 620);
  EXPECT_TRUE(saved.fullscreen);

  // Saving false after true shows that the flag is overwritten, not merely set once.
  eng::SaveWindow(1100, 620, false);
  eng::Preferences::Reload();
  EXPECT_FALSE(eng::LoadSavedWindow().fullscreen);
  std::filesystem::remove_all(dir);
}

}  // namespace
