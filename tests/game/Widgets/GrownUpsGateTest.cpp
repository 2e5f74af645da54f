/*
 * Checks a gate that opens only after a finger has stayed on it for two seconds, with eight dots
 * lighting up as the hold goes on. The fixture builds the gear and its dots and counts onOpen and
 * onTap, which tell a finished hold from a short press. The tests press, wait, slide, lift or hide
 * the gear and read the counters, the progress and the lit dots.
 */
#include "Scripts/Tools/GrownUpsGate.h"

#include <gtest/gtest.h>

#include "WidgetWorld.h"

namespace {

using Tools::GrownUpsGate;

constexpr eng::Vec2 kOnGear{150, 150};
constexpr eng::Vec2 kOffGear{600, 600};
constexpr int kFramesPerSecond = 60;

class GrownUpsGateTest : public widgets_test::WidgetWorld {
 protected:
  GrownUpsGateTest() {
    eng::Object* gear = Box("Gear", {100, 100, 100, 100});
    gate = gear->AddComponent<GrownUpsGate>();
    for (int i = 0; i < 8; ++i) {
      eng::Object* dot = Box("Dot", {float(300 + 30 * i), 100, 20, 20});
      // The dots start switched on, so finding none lit later shows that the gate itself hid them.
      dot->SetActive(true);
      gate->ringDots.push_back(dot);
    }
    gate->onOpen.Add(this, [this] { ++opened; });
    gate->onTap.Add(this, [this] { ++tapped; });
    // The gear is activated last, when its dots and listeners are in place, and gets one frame
    // before a test touches it.
    gear->SetActive(true);
    game.Frames(1);
  }
  int LitDots() const {
    int lit = 0;
    for (auto& dot : gate->ringDots) lit += dot->activeSelf();
    return lit;
  }
  // Holds a finger on `p` for `seconds` of frames, without lifting it.
  void Hold(eng::Vec2 p, float seconds) {
    Down(p);
    // One frame is taken off for the step that Down itself makes.
    game.Frames(int(seconds * kFramesPerSecond) - 1);
  }

  GrownUpsGate* gate = nullptr;
  int opened = 0, tapped = 0;
};

TEST_F(GrownUpsGateTest, ATwoSecondHoldOpensOnceWhileTheRingFills) {
  EXPECT_EQ(LitDots(), 0) << "the ring is hidden at rest";
  Hold(kOnGear, 1.0f);
  EXPECT_EQ(opened, 0);
  EXPECT_NEAR(gate->progress(), 0.5f, 0.02f);
  // Progress 0.5 of 8 dots gives 4.
  EXPECT_EQ(LitDots(), 4) << "half the ring after half the hold";
  game.Frames(int(0.9f * kFramesPerSecond));
  EXPECT_EQ(opened, 0) << "1.9 s is not yet long enough";
  EXPECT_GE(LitDots(), 7);
  // 60 + 54 + 7 = 121 frames, just past the 120 that make two seconds.
  game.Frames(int(0.1f * kFramesPerSecond) + 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(LitDots(), 0) << "the ring goes once the gate opens";
  // Another second on the gear gives a gate that restarts its count the chance to show itself.
  game.Frames(kFramesPerSecond);
  Up(kOnGear);
  EXPECT_EQ(opened, 1) << "holding on, then lifting, opens nothing more";
  EXPECT_EQ(tapped, 0) << "the press that opened is no tap";
}

TEST_F(GrownUpsGateTest, ATapOnlyWigglesTheGear) {
  Tap(kOnGear);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(tapped, 1);
  game.Frames(4);
  EXPECT_GT(std::abs(gate->transform().localEulerZ()), 1.f) << "the gear swings";
  game.Frames(kFramesPerSecond);
  EXPECT_EQ(opened, 0);
  EXPECT_NEAR(gate->transform().localEulerZ(), 0.f, 1e-3f) << "and settles where it was";
  EXPECT_EQ(LitDots(), 0);
}

TEST_F(GrownUpsGateTest, ManyQuickTapsNeverAddUpToAHold) {
  // Twelve presses of a quarter second add up to 3 s, more than a full hold, so time carried from
  // one press to the next would open the gate.
  for (int i = 0; i < 12; ++i) {
    Down(kOnGear);
    game.Frames(kFramesPerSecond / 4);
    Up(kOnGear);
  }
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(tapped, 12);
}

TEST_F(GrownUpsGateTest, SlidingOffLetsGoOfTheHold) {
  Hold(kOnGear, 1.5f);
  MoveTo(kOffGear);
  EXPECT_EQ(LitDots(), 0);
  // 1.5 s before the slide and 1 s after would pass two seconds if the hold went on.
  game.Frames(kFramesPerSecond);
  Up(kOffGear);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(tapped, 0);
}

TEST_F(GrownUpsGateTest, AHoldCutShortByHidingTheControlDoesNotGoOnAfterwards) {
  Hold(kOnGear, 1.5f);
  gate->object().SetActive(false);
  // The finger lifts while the gear is hidden, so the hold has to end on hiding. Otherwise the
  // second that follows would complete it.
  Up(kOnGear);
  gate->object().SetActive(true);
  game.Frames(kFramesPerSecond);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(LitDots(), 0);
}

}  // namespace
