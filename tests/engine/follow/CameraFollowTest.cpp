/*
 * Checks the camera that follows a target: easing, per-axis switches, bounds, instant moves and
 * which instance is current. The fixture builds a camera and a car in one world; tests set the
 * follower's fields, move the car and step frames, then read the camera's position. Tests that are
 * not about easing set the smoothing time to 0, so a single frame shows the final place.
 */
#include "engine/follow/CameraFollow2D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

class Follow : public ::testing::Test {
 protected:
  // The screen has to be set before any frame runs, because its 2:1 shape is what turns a half
  // height of 5 into a view 20 units wide.
  Follow() {
    Screen screen;
    screen.width = 200;  // the view is twice as wide as it is high
    screen.height = 100;
    Screen::Set(screen);
    Object* cam = world.CreateObject("camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;  // a view of 20 x 10 units
    follow = cam->AddComponent<CameraFollow2D>();
    car = world.CreateObject("car");
    follow->target = &car->transform();
  }
  Vec3 camera() const { return follow->transform().position(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.f / 60);
  }

  World world;
  CameraFollow2D* follow;
  Object* car;
};

TEST_F(Follow, TheCameraEasesTowardsItsTargetAndKeepsItsDepth) {
  follow->smoothTime = 0.5f;
  follow->offset = {1, 2};
  // With the offset added the camera aims at (11, 6), so after one smoothing time x should be near
  // 6.95.
  car->transform().SetPosition({10, 4, 0});

  Frames(30);  // one smoothing time: about 63% of the way
  EXPECT_NEAR(camera().x, 11 * (1 - std::exp(-1.f)), 0.05f);
  EXPECT_NEAR(camera().y, 6 * (1 - std::exp(-1.f)), 0.05f);
  EXPECT_EQ(camera().z, -10);

  // 330 frames in all are 11 smoothing times; what is left of 11 units is then about 0.0002,
  // inside the tolerance.
  Frames(300);
  EXPECT_NEAR(camera().x, 11, 1e-3);
  EXPECT_NEAR(camera().y, 6, 1e-3);
}

TEST_F(Follow, NoSmoothingFollowsInTheSameFrame) {
  follow->smoothTime = 0;
  car->transform().SetPosition({-3, 7, 0});
  Frames(1);
  EXPECT_EQ(camera(), Vec3(-3, 7, -10));
}

TEST_F(Follow, EachAxisFollowsOnlyWhileItsSwitchIsOn) {
  follow->smoothTime = 0;
  car->transform().SetPosition({5, 5, 0});
  follow->followVertical = false;
  Frames(1);
  // The vertical switch is off, so y keeps the 0 the camera started at.
  EXPECT_EQ(camera(), Vec3(5, 0, -10));

  follow->followVertical = true;
  follow->followHorizontal = false;
  car->transform().SetPosition({9, -2, 0});
  Frames(1);
  EXPECT_EQ(camera(), Vec3(5, -2, -10));

  follow->followVertical = false;  // both off: the camera stays where it is
  car->transform().SetPosition({40, 40, 0});
  Frames(5);
  EXPECT_EQ(camera(), Vec3(5, -2, -10));
}

struct BoundsCase {
  const char* name;
  Vec2 target;
  Vec2 expected;
};

TEST_F(Follow, TheViewStaysInsideTheBounds) {
  follow->smoothTime = 0;
  follow->bounds =
      Rect{0, -5, 100, 30};  // the view is 20 x 10: its centre stays in [10, 90] x [0, 20]
  const BoundsCase cases[] = {
      {"inside", {50, 10}, {50, 10}},
      {"left of the start", {-30, 10}, {10, 10}},
      {"below the ground", {50, -40}, {50, 0}},
      {"past the end and above", {500, 500}, {90, 20}},
  };
  // The car jumps between far-apart places, yet one frame is enough for each case as there is no
  // easing.
  for (const BoundsCase& c : cases) {
    car->transform().SetPosition(c.target);
    Frames(1);
    EXPECT_EQ(camera().xy(), c.expected) << c.name;
  }
  follow->bounds = Rect{0, 0, 12, 6};  // smaller than the view: centred on the bounds
  Frames(1);
  EXPECT_EQ(camera().xy(), Vec2(6, 3));
}

TEST_F(Follow, AnInstantMoveSkipsTheEasingButNotTheBounds) {
  follow->smoothTime = 1;
  // With both switches off no following can move the camera, so the positions below come from the
  // instant move alone.
  follow->followHorizontal = follow->followVertical = false;
  follow->MoveCameraInstantlyToPosition({30, -4});
  EXPECT_EQ(camera(), Vec3(30, -4, -10));

  follow->bounds = Rect{0, 0, 40, 40};
  follow->MoveCameraInstantlyToPosition({35, -4});
  // The 20 x 10 view keeps its centre in [10, 30] x [5, 35] here, so 35 is cut to 30 and -4 raised
  // to 5.
  EXPECT_EQ(camera(), Vec3(30, 5, -10));
}

TEST_F(Follow, TheInstanceIsTheLastEnabledFollowCamera) {
  EXPECT_EQ(CameraFollow2D::Instance(), follow);
  auto* second = world.CreateObject("second")->AddComponent<CameraFollow2D>();
  EXPECT_EQ(CameraFollow2D::Instance(), second);
  world.DestroyImmediate(&second->object());
  // Once the newest is gone the earlier one, still enabled, becomes current again; disabling that
  // leaves none.
  EXPECT_EQ(CameraFollow2D::Instance(), follow);
  follow->SetEnabled(false);
  EXPECT_EQ(CameraFollow2D::Instance(), nullptr);
}

TEST_F(Follow, ATargetThatDiesLeavesTheCameraWhereItIs) {
  follow->smoothTime = 0;
  car->transform().SetPosition({4, 4, 0});
  Frames(1);
  world.DestroyImmediate(car);
  // The follower was given a pointer to the car's transform, so these frames run with a target
  // that has been destroyed.
  Frames(3);
  EXPECT_EQ(camera(), Vec3(4, 4, -10));
}

}  // namespace
}  // namespace eng
