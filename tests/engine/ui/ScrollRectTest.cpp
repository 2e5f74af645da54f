/*
 * Drags and flings a strip of content inside a narrower viewport and follows its anchored x as the
 * scroll view moves it. With 2000 of the strip out of view, x runs from 0 at the start to -2000 at
 * the end. Gliding and springing back need frames after the release, so the tests step the world
 * on, sixty steps to a second.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"

namespace {

// A 1000 wide viewport at x 100 holding a 3000 wide strip of cards.
class Scroll : public ui_test::UiFixture {
 protected:
  Scroll() {
    auto* view = Box("view", {100, 100, 1000, 300});
    view->AddComponent<eng::RectMask2D>();
    auto* strip = Box("strip", {0, 0, 3000, 300}, view);
    scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = strip->GetComponent<eng::RectTransform>();
    content = scroll->content.get();
  }
  // Spreads the path evenly over the frames: 900 to 600 in 3 moves 100 a frame. Up then repeats
  // the last point, so the release frame adds no movement of its own.
  void Fling(float from, float to, int frames) {
    Down({from, 200});
    for (int i = 1; i <= frames; ++i) MoveTo({from + (to - from) * i / frames, 200});
    Up({to, 200});
  }
  float x() const { return content->anchoredPosition.x; }

  eng::ScrollRect* scroll;
  eng::RectTransform* content;
};

TEST_F(Scroll, DraggingMovesTheContentWithTheFinger) {
  Down({900, 200});
  MoveTo({880, 200});
  MoveTo({700, 200});
  // This is 700 - 900: the distance counts from the press, including the first move of 20.
  EXPECT_FLOAT_EQ(x(), -200);
  EXPECT_TRUE(scroll->dragging());
  Up({700, 200});
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(Scroll, AFlingGlidesOnSlowsDownAndStops) {
  Fling(900, 600, 3);
  float released = x();
  EXPECT_LT(scroll->velocity.x, -1000);
  // Ends early once the velocity is exactly 0, which the check below relies on.
  for (int i = 0; i < 600 && scroll->velocity.x != 0; ++i) world.Step();
  EXPECT_EQ(scroll->velocity.x, 0) << "stops within ten seconds";
  EXPECT_LT(x(), released - 100) << "glided on after the release";
  float stopped = x();
  world.Step();
  EXPECT_EQ(x(), stopped);
}

TEST_F(Scroll, ClampedContentStopsAtItsEdges) {
  scroll->movementType = eng::ScrollRect::MovementType::Clamped;
  Fling(200, 900, 3);  // towards the start, which is already at the edge
  EXPECT_EQ(x(), 0);
  // Three drags of 850 make 2550, more than the 2000 available, so the end is reached even without
  // any glide.
  for (int round = 0; round < 3; ++round) Fling(1000, 150, 3);  // hard towards the end
  for (int i = 0; i < 600; ++i) {
    world.Step();
    ASSERT_GE(x(), -2000) << "never past the end";
  }
  EXPECT_FLOAT_EQ(x(), -2000);
  EXPECT_EQ(scroll->velocity.x, 0);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(Scroll, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
  Down({200, 200});
  MoveTo({220, 200});
  MoveTo({600, 200});
  EXPECT_GT(x(), 0);
  EXPECT_LT(x(), 380) << "resisted while past the edge";
  Up({600, 200});
  for (int i = 0; i < 60; ++i) world.Step();  // one second
  EXPECT_NEAR(x(), 0, 0.5f);
}

// `speed` is carried from one call to the next. The 120 steps of 1/60 cover two seconds, twenty
// times the smoothing time of 0.1.
TEST(SmoothDamp, ArrivesWithoutOvershoot) {
  float position = 100, speed = 0;
  for (int i = 0; i < 120; ++i) {
    position = eng::SmoothDamp(position, 0, speed, 0.1f, 1.f / 60);
    ASSERT_GE(position, 0);
  }
  EXPECT_NEAR(position, 0, 0.01f);
}

}  // namespace
