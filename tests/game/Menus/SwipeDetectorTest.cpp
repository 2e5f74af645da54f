/*
 * Feeds scripted finger and mouse drags to a swipe detector and compares the directions it raises.
 * The handlers append one word per event to a shared string, so a single comparison checks the
 * number, the direction and the order of swipes. The input helpers step the world after each stage
 * of a drag, which lets the detector react to that stage before the next one. Tests that run
 * several drags on one detector clear the string between them or expect it to grow.
 */
#include "Utils/SwipeDetector.h"

#include <gtest/gtest.h>

#include <string>

#include "../Scenes/GameWorld.h"

namespace {

using Utils::SwipeDetector;
using Utils::SwipeInputMode;

// A detector whose four events append their direction to `swipes`.
struct SwipeScreen : ::testing::Test {
  GameWorld game;
  eng::Input& input = *eng::Input::Get();
  // The handlers touch `swipes` only when an event fires, so they may be added before that string
  // is constructed, as long as no input arrives during construction.
  SwipeDetector* detector = AddDetector("Swipes");
  std::string swipes;

  SwipeDetector* AddDetector(const char* name) {
    auto* d = game.world.CreateObject(name)->AddComponent<SwipeDetector>();
    d->OnSwUp.Add(this, [this] { swipes += "up "; });
    d->OnSwDown.Add(this, [this] { swipes += "down "; });
    d->OnSwLeft.Add(this, [this] { swipes += "left "; });
    d->OnSwRight.Add(this, [this] { swipes += "right "; });
    return d;
  }

  void Down(eng::Vec2 at) {
    input.FingerDown(0, at);
    game.world.Step();
  }
  void Move(eng::Vec2 to) {
    input.FingerMove(0, to);
    game.world.Step();
  }
  // The last position and the lift land in the same step, so the detector gets both together.
  void Up(eng::Vec2 at) {
    input.FingerMove(0, at);
    input.FingerUp(0, at);
    game.world.Step();
  }
  void Drag(eng::Vec2 from, eng::Vec2 to) {
    Down(from);
    Move(to);
    Up(to);
  }
  void MouseDrag(eng::Vec2 from, eng::Vec2 to) {
    input.MouseMove(from);
    input.MouseDown(0, from);
    game.world.Step();
    input.MouseMove(to);
    game.world.Step();
    input.MouseUp(0, to);
    game.world.Step();
  }
};

constexpr eng::Vec2 kStart{800, 500};

TEST_F(SwipeScreen, ADragToTheRightRaisesOneRightSwipe) {
  Drag(kStart, kStart + eng::Vec2{150, 10});
  EXPECT_EQ(swipes, "right ");
  EXPECT_TRUE(game.Logged("Horizontal Swipe Detected!"));
}

// The longer axis decides and must exceed 20 pixels: (21, 20) goes right, (-20, 21) goes up, and
// the ties (21, 21) and (-30, -30) raise nothing however long they are. The 20.5 cases show that
// the travel is compared without rounding it to whole pixels.
TEST_F(SwipeScreen, ATravelOf20PixelsIsNoSwipeAnd21Is) {
  struct Case {
    eng::Vec2 travel;
    const char* expected;
  };
  const Case cases[] = {
      {{20, 0}, ""},          {{21, 0}, "right "},    {{-20, 0}, ""}, {{-21, 0}, "left "},
      {{0, 20}, ""},          {{0, 21}, "up "},       {{0, -20}, ""}, {{0, -21}, "down "},
      {{21, 20}, "right "},   {{-20, 21}, "up "},     {{21, 21}, ""}, {{-30, -30}, ""},
      {{20.5f, 0}, "right "}, {{0, -20.5f}, "down "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "travel " << c.travel.x << ", " << c.travel.y);
    swipes.clear();
    Drag(kStart, kStart + c.travel);
    EXPECT_EQ(swipes, c.expected);
  }
}

TEST_F(SwipeScreen, ASwipeFiresDuringTheDragAndOnlyOncePerTouch) {
  Down(kStart);
  Move(kStart + eng::Vec2{-10, 0});
  EXPECT_EQ(swipes, "");
  EXPECT_TRUE(game.Logged("No Swipe Detected!"));
  Move(kStart + eng::Vec2{-30, 0});
  EXPECT_EQ(swipes, "left ") << "fires as soon as the threshold is passed, before the lift";
  // The same touch now travels far to the right and then up. Neither may add a swipe, because this
  // touch has already fired.
  Move(kStart + eng::Vec2{200, 0});
  Move(kStart + eng::Vec2{200, 300});
  Up(kStart + eng::Vec2{200, 300});
  EXPECT_EQ(swipes, "left ");

  Drag(kStart, kStart + eng::Vec2{0, 50});
  EXPECT_EQ(swipes, "left up ") << "the next touch swipes again";
}

TEST_F(SwipeScreen, AfterReleaseModeWaitsForTheLift) {
  detector->detectSwipeAfterRelease = true;
  Down(kStart);
  Move(kStart + eng::Vec2{0, -80});
  EXPECT_EQ(swipes, "");
  Up(kStart + eng::Vec2{0, -80});
  EXPECT_EQ(swipes, "down ");
}

TEST_F(SwipeScreen, SwitchedOffMidTouchTheRestOfThatTouchSwipesNothing) {
  Down(kStart);
  Move(kStart + eng::Vec2{10, 0});
  // The static switch acts on the current instance, which here is the fixture's only detector.
  SwipeDetector::DisableSwipe();
  Move(kStart + eng::Vec2{60, 0});
  EXPECT_EQ(swipes, "");
  SwipeDetector::EnableSwipe();
  // Swiping is on again and 120 pixels is well past the threshold, but the touch began before the
  // switch-off and stays ignored until the finger lifts.
  Move(kStart + eng::Vec2{120, 0});
  Up(kStart + eng::Vec2{200, 0});
  EXPECT_EQ(swipes, "");
  EXPECT_EQ(detector->fingerUpPos, eng::Vec2{}) << "switching off forgets the touch's start";

  Drag(kStart, kStart + eng::Vec2{100, 0});
  EXPECT_EQ(swipes, "right ");
}

TEST_F(SwipeScreen, TheLastActivatedDetectorIsCurrentUntilAnyDeactivates) {
  SwipeDetector* second = AddDetector("Other");
  EXPECT_EQ(SwipeDetector::_currentInstance.get(), second);
  second->object().SetActive(false);
  // The first detector is still active, yet it does not become current again when the second one
  // goes.
  EXPECT_FALSE(SwipeDetector::_currentInstance);
  SwipeDetector::DisableSwipe();
  EXPECT_TRUE(detector->_enabled) << "with no current detector, switching off does nothing";
}

// A mouse drag needs a length of at least 10 and a direction close to an axis. (300, 140) lies
// about 25 degrees off the horizontal and counts as right; (300, 180) lies about 31 degrees off
// and counts as nothing.
TEST_F(SwipeScreen, MouseDragsAreClassifiedByDirectionOnRelease) {
  detector->swInputeMode = SwipeInputMode::MOUSE;
  struct Case {
    eng::Vec2 drag;
    const char* expected;
  };
  const Case cases[] = {
      {{300, 0}, "right "},   {{-300, 0}, "left "}, {{0, 300}, "up "}, {{0, -300}, "down "},
      {{300, 140}, "right "}, {{-140, 300}, "up "}, {{200, 200}, ""},  {{-200, -200}, ""},
      {{300, 180}, ""},       {{9, 0}, ""},         {{0, -9.9f}, ""},  {{10, 0}, "right "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
    swipes.clear();
    MouseDrag(kStart, kStart + c.drag);
    EXPECT_EQ(swipes, c.expected);
  }
  EXPECT_FALSE(game.Logged("Horizontal Swipe Detected!")) << "mouse mode writes no log lines";
}

TEST_F(SwipeScreen, AnySwitchedOffDetectorIgnoresInput) {
  detector->SetEnabled(false);
  Drag(kStart, kStart + eng::Vec2{100, 0});
  detector->swInputeMode = SwipeInputMode::MOUSE;
  MouseDrag(kStart, kStart + eng::Vec2{100, 0});
  EXPECT_EQ(swipes, "");
}

}  // namespace
