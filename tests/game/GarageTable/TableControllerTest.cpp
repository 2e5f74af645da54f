// The parts table panel: its rise on entry, the timings of a table switch shown and hidden,
// and its sounds.
#include <gtest/gtest.h>

#include "GarageTableWorld.h"

namespace garage_table_test {
namespace {

using Garage::Table::TableController;
using Garage::Table::TableState;

// The same levels BuildTable gives its change and scroll clips, so the mixed peak tells which of
// them is playing.
constexpr float kChangeLevel = 0.2f, kScrollLevel = 0.4f;

// Builds the panel before the test body, yet runs no frame: a test sees the state before the rise
// unless it calls Settle.
struct TableControllerTest : GarageTableWorld {
  Builders::PartsTable built = BuildTable();
  TableController& table = *built.controller;

  float PanelY() const { return table.rectTransform->anchoredPosition.y; }
  // An unset or destroyed table counts as hidden.
  bool Shows(const eng::Ref<eng::Object>& t) const { return t && t->activeSelf(); }
  // Counts over the five tables, so a result of 1 proves that the old table was switched off as
  // well as the new one on.
  int ActiveTables() const {
    int n = 0;
    for (auto* t : {&table.bodyTable, &table.engineTable, &table.wheelsTable,
                    &table.accessoriesTable, &table.dummyTable})
      n += Shows(*t);
    return n;
  }
  void Settle() { Seconds(0.6f); }
};

TEST_F(TableControllerTest, RisesFromBelowTheEdgeOnEntryShowingTheSceneTable) {
  EXPECT_FLOAT_EQ(PanelY(), float(table.downPosY)) << "below the edge before the first frame";
  // The panel's height added to its hidden position gives its top edge, which must lie below zero.
  EXPECT_LT(table.downPosY + built.height, 0) << "hidden means wholly below the edge";
  g.Frames(1);  // the first frame starts the rise
  EXPECT_EQ(table.tableState, TableState::Bottom);
  EXPECT_TRUE(Shows(table.bodyTable));
  EXPECT_EQ(ActiveTables(), 1);
  // The rise takes 0.5 s, bracketed from both sides: 1 + 27 frames are 0.47 s, still Bottom, and 4
  // more make 0.53 s, already Top.
  Seconds(0.45f);
  EXPECT_EQ(table.tableState, TableState::Bottom);
  EXPECT_GT(PanelY(), float(table.downPosY));
  Seconds(0.06f);
  EXPECT_EQ(table.tableState, TableState::Top);
  EXPECT_FLOAT_EQ(PanelY(), float(table.upPosY));
}

TEST_F(TableControllerTest, SwitchWhileShownSlidesDownSwapsAt600msAndIgnoresPressesFor1200ms) {
  Settle();
  table.SwitchToWheel();
  // Sounds are mixed as frames run, so one frame must pass before the peak can be read.
  g.Frames(1);
  EXPECT_NEAR(Peak(), kChangeLevel, 1e-4) << "the change sound, not the scroll sound";
  EXPECT_TRUE(table.animated);

  Seconds(0.55f);
  EXPECT_TRUE(Shows(table.bodyTable)) << "still the old table at 0.57 s";
  // Called before the swap at 0.6 s: had it been accepted or queued, the engine table would show
  // up in the checks below.
  table.SwitchToEngine();  // ignored: a switch runs
  Seconds(0.07f);
  EXPECT_TRUE(Shows(table.wheelsTable)) << "the new table at 0.63 s";
  EXPECT_EQ(ActiveTables(), 1);

  Seconds(0.5f);
  EXPECT_TRUE(table.animated) << "1.13 s: the rise still runs";
  // This press falls in the second half, after the swap, and is refused too; the lock covers the
  // slide down and the rise.
  table.SwitchToDummy();  // ignored as well
  Seconds(0.1f);
  EXPECT_FALSE(table.animated) << "1.23 s: done";
  EXPECT_EQ(table.tableState, TableState::Top);
  EXPECT_FLOAT_EQ(PanelY(), float(table.upPosY));
  EXPECT_TRUE(Shows(table.wheelsTable)) << "no press during the switch took effect";

  table.SwitchToWheel();  // the table already shown runs the same steps
  g.Frames(1);
  EXPECT_TRUE(table.animated);
  EXPECT_NEAR(Peak(), kChangeLevel, 1e-4);
}

// With the panel out of sight there is no slide down to wait for, so the swap comes first and the
// animation is half as long as in a switch while shown.
TEST_F(TableControllerTest, SwitchWhileHiddenSwapsAtOnceAndRisesIn600ms) {
  Settle();
  table.Hide();
  g.Frames(1);
  EXPECT_NEAR(Peak(), kScrollLevel, 1e-4);
  Seconds(0.6f);
  EXPECT_EQ(table.tableState, TableState::Bottom);

  table.SwitchToAccessory();
  EXPECT_TRUE(Shows(table.accessoriesTable)) << "at once";
  g.Frames(1);
  EXPECT_NEAR(Peak(), kScrollLevel, 1e-4) << "the scroll sound";
  Seconds(0.55f);
  EXPECT_TRUE(table.animated);
  Seconds(0.07f);
  EXPECT_FALSE(table.animated);
  EXPECT_EQ(table.tableState, TableState::Top);
}

TEST_F(TableControllerTest, HideAtTheBottomSlidesSilentlyAndShowAlwaysSounds) {
  Settle();
  table.Hide();
  // Long enough for the slide and for the 0.05 s clip to end; otherwise the first hide's sound
  // would spoil the exact zero below.
  Seconds(0.6f);
  table.Hide();
  g.Frames(1);
  EXPECT_EQ(Peak(), 0) << "no sound when already down";
  table.Show();
  g.Frames(1);
  EXPECT_NEAR(Peak(), kScrollLevel, 1e-4);
  Seconds(0.5f);
  EXPECT_EQ(table.tableState, TableState::Top);
}

TEST_F(TableControllerTest, AToolHidingThePanelDuringASwitchKeepsItDown) {
  Settle();
  table.SwitchToEngine();
  Seconds(0.3f);
  table.Hide();  // the delete tool, mid-switch
  // Runs past 1.2 s, when the interrupted switch would have finished its rise.
  Seconds(1.5f);
  EXPECT_TRUE(Shows(table.engineTable)) << "the table still changed";
  EXPECT_EQ(table.tableState, TableState::Bottom);
  EXPECT_FLOAT_EQ(PanelY(), float(table.downPosY));
  EXPECT_FALSE(table.animated);

  // The same while the panel rises from a switch made while hidden: the rise takes 0.6 s,
  // longer than the hide's 0.5 s, and must not win.
  table.SwitchToWheel();
  Seconds(0.1f);
  table.Hide();
  // Both movements would be over by now, the rise at 0.6 s and the hide at 0.6 s after its later
  // start, so the state read is final.
  Seconds(1);
  EXPECT_EQ(table.tableState, TableState::Bottom);
  EXPECT_FLOAT_EQ(PanelY(), float(table.downPosY));
  EXPECT_FALSE(table.animated) << "the next switch is not locked out";
  table.Show();
  Seconds(0.6f);
  EXPECT_EQ(table.tableState, TableState::Top);
}

TEST_F(TableControllerTest, ASwitchOutlivedByItsPanelStopsQuietly) {
  Settle();
  table.SwitchToWheel();
  // Five frames are about 0.08 s, well before the swap at 0.6 s, so later steps of the switch are
  // still pending when the panel goes.
  g.Frames(5);
  g.world.Destroy(&table.object());  // the garage is left mid-switch
  Seconds(1.5f);
  // The flag is static and outlives the panel; left set, it would tell a later table that the
  // pointer is over it.
  EXPECT_FALSE(TableController::isPointerOnTable);
}

TEST_F(TableControllerTest, ACategoryButtonSwitchesTheTable) {
  Settle();
  eng::Transform* heads = table.transform().Find("HeadsButton");
  ASSERT_NE(heads, nullptr);
  const eng::Vec2 at = CentreOf(heads->object());
  Down(at);
  Up(at);
  // Past the swap at 0.6 s but not the whole switch, which is enough to see the new table.
  Seconds(0.7f);
  EXPECT_TRUE(Shows(table.dummyTable));
}

}  // namespace
}  // namespace garage_table_test
