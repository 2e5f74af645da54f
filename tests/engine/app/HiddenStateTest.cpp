/*
 * Feeds HiddenState the platform's reports one by one and checks the change each returns and
 * whether it is paused afterwards. Reasons to pause can overlap, and the state resumes only when
 * none is left. Paused and Resumed are returned just on the crossing; reports that leave the state
 * as it was return None.
 */
#include "engine/app/HiddenState.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

using Change = HiddenState::Change;

// Each case: the platform's reports in order, and the change the last one makes.
struct Case {
  // Printed when a row fails, to tell which one it was.
  const char* name;
  std::vector<Sight> reports;
  Change last;
  bool pausedAfter;
};

TEST(HiddenState, GoesIdleOnceAndComesBackOnce) {
  HiddenState state;
  EXPECT_FALSE(state.paused());
  EXPECT_EQ(state.Apply(Sight::Minimized), Change::Paused);
  EXPECT_TRUE(state.paused());
  // A minimised window also loses focus and is unmapped: still the one pause.
  EXPECT_EQ(state.Apply(Sight::FocusLost), Change::None);
  EXPECT_EQ(state.Apply(Sight::Hidden), Change::None);
  EXPECT_EQ(state.Apply(Sight::Shown), Change::None);  // focus is still elsewhere
  // Resumes although no Restored came: gaining focus also ends the minimised state.
  EXPECT_EQ(state.Apply(Sight::FocusGained), Change::Resumed);
  EXPECT_FALSE(state.paused());
}

TEST(HiddenState, EachWayOutOfSightAndItsWayBack) {
  // Some reports undo more than their opposite. Focus clears a minimised window and a touch clears
  // lost focus, but a touch leaves a hidden window hidden. After Background, Minimized, Restored
  // the background still holds, so the last change is None and the state stays paused.
  const std::vector<Case> cases = {
      {"minimised", {Sight::Minimized}, Change::Paused, true},
      {"restored", {Sight::Minimized, Sight::Restored}, Change::Resumed, false},
      {"hidden", {Sight::Hidden}, Change::Paused, true},
      {"shown", {Sight::Hidden, Sight::Shown}, Change::Resumed, false},
      {"focus lost", {Sight::FocusLost}, Change::Paused, true},
      {"focus back", {Sight::FocusLost, Sight::FocusGained}, Change::Resumed, false},
      {"background", {Sight::Background}, Change::Paused, true},
      {"foreground", {Sight::Background, Sight::Foreground}, Change::Resumed, false},
      {"a touch on an unfocused window",
       {Sight::FocusLost, Sight::Touched},
       Change::Resumed,
       false},
      {"focus given to a minimised window",
       {Sight::Minimized, Sight::FocusGained},
       Change::Resumed,
       false},
      {"restored in the background",
       {Sight::Background, Sight::Minimized, Sight::Restored},
       Change::None,
       true},
      {"shown while it has no focus",
       {Sight::FocusLost, Sight::Hidden, Sight::Shown},
       Change::None,
       true},
      {"a touch does not show a hidden window",
       {Sight::Hidden, Sight::Touched},
       Change::None,
       true},
      {"back twice", {Sight::Minimized, Sight::Restored, Sight::Restored}, Change::None, false},
      {"gone twice", {Sight::Background, Sight::Background}, Change::None, true},
  };
  for (const Case& c : cases) {
    // A new state for each row, so no reason to pause carries over.
    HiddenState state;
    Change last = Change::None;
    // Earlier changes are overwritten; only the last one is compared.
    for (Sight s : c.reports) last = state.Apply(s);
    EXPECT_EQ(last, c.last) << c.name;
    EXPECT_EQ(state.paused(), c.pausedAfter) << c.name;
  }
}

}  // namespace
}  // namespace eng
