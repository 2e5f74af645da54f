// The pan and pinch camera: pinch limits and the spring back from the closest zoom, the
// gesture that begins on UI, the zoom toward the fingers and the view kept in its rectangle.
#include <gtest/gtest.h>

#include "GarageTableWorld.h"
#include "Scripts/Garage/Camera/PanPinchCameraMovement.h"

namespace garage_table_test {
namespace {

using CameraActions::PanPinchCameraMovement;

struct PanPinchTest : GarageTableWorld {
  PanPinchCameraMovement* pan = nullptr;

  PanPinchTest() {
    pan = camera->object().AddComponent<PanPinchCameraMovement>();
    pan->_cameraToMove = camera;
    pan->_limitXMin = -100;
    pan->_limitXMax = 100;
    pan->_limitYMin = -100;
    pan->_limitYMax = 100;
    pan->_interpolationStep = 0.1f;
    camera->orthographicSize = 6;
  }
  eng::Vec2 Centre() const {
    return {eng::Screen::Current().width / 2.f, eng::Screen::Current().height / 2.f};
  }
  eng::Vec3 Position() const { return camera->transform().position(); }
  float Size() const { return camera->orthographicSize; }

  // Two fingers around `mid`, `from` apart, spread (or closed) to `to` apart in `steps`.
  void Pinch(eng::Vec2 mid, float from, float to, int steps) {
    input->FingerDown(0, mid - eng::Vec2{from / 2, 0});
    input->FingerDown(1, mid + eng::Vec2{from / 2, 0});
    g.world.Step(kFrame);
    for (int i = 1; i <= steps; ++i) {
      const float d = from + (to - from) * float(i) / float(steps);
      input->FingerMove(0, mid - eng::Vec2{d / 2, 0});
      input->FingerMove(1, mid + eng::Vec2{d / 2, 0});
      g.world.Step(kFrame);
    }
  }
  void LiftAll(eng::Vec2 mid, float apart) {
    input->FingerUp(0, mid - eng::Vec2{apart / 2, 0});
    input->FingerUp(1, mid + eng::Vec2{apart / 2, 0});
    g.world.Step(kFrame);
  }
};

TEST_F(PanPinchTest, APinchStopsAtTheClosestZoomAndTheSizeSpringsBackToJustUnder2_6) {
  Pinch(Centre(), 200, 1600, 10);
  EXPECT_FLOAT_EQ(Size(), 2) << "spreading zooms in, no further than _orthoMin";
  LiftAll(Centre(), 1600);
  EXPECT_FLOAT_EQ(Size(), 2) << "no spring while fingers are down";
  int changes = 0;
  for (int frame = 0; frame < 200; ++frame) {
    const float before = Size();
    g.world.Step(kFrame);
    if (Size() != before) ++changes;
  }
  EXPECT_EQ(changes, 68);
  EXPECT_NEAR(Size(), 2.592f, 1e-6);

  Pinch(Centre(), 1000, 100, 10);
  EXPECT_FLOAT_EQ(Size(), 12) << "closing the fingers zooms out, no further than _orthoMax";
}

TEST_F(PanPinchTest, AGestureBeganOnUiMovesNothingButAnEarlierFlingCoastsOn) {
  const eng::Vec2 c = Centre();
  input->FingerDown(0, c);
  g.world.Step(kFrame);
  for (int i = 1; i <= 5; ++i) {
    input->FingerMove(0, c + eng::Vec2{30.f * i, 0});
    g.world.Step(kFrame);
  }
  input->FingerUp(0, c + eng::Vec2{150, 0});
  g.world.Step(kFrame);
  g.world.Step(kFrame);  // no finger down: coasting
  const float afterFling = Position().x;
  EXPECT_LT(afterFling, 0) << "the content followed the finger to the right";

  auto* button = Builders::MakeImage(g.world, "Button", canvas->transform(),
                                     Builders::Placement::Centred({0, 0}, {300, 300}), nullptr);
  (void)button;
  input->FingerDown(0, c);
  g.world.Step(kFrame);
  float last = Position().x, lastStep = 1e9f;
  for (int i = 1; i <= 5; ++i) {
    input->FingerMove(0, c - eng::Vec2{60.f * i, 0});  // against the fling
    g.world.Step(kFrame);
    const float step = last - Position().x;
    EXPECT_GT(step, 0) << "still coasting the fling's way at frame " << i;
    EXPECT_LT(step, lastStep) << "and slowing down";
    last = Position().x;
    lastStep = step;
  }
}

TEST_F(PanPinchTest, ZoomingInMovesTheViewTowardTheFingersUnlessThePinchBeganFullyIn) {
  const eng::Vec2 mid = Centre() + eng::Vec2{400, 0};
  const float targetX = camera->ScreenToWorldPoint({mid.x, mid.y, 0}).x;
  Pinch(mid, 200, 300, 4);  // symmetric: the fingers' midpoint does not move
  const float t = (6 - Size()) / (6 - 2);
  EXPECT_GT(t, 0.f);
  EXPECT_NEAR(Position().x, targetX * t, 1e-3);
  LiftAll(mid, 300);
  g.world.Step(kFrame);  // no finger: the next two fingers start a new pinch

  // Begun at _orthoMin, with one finger still: only the pinch's own pan, 1/40 of the moving
  // finger's 200 px, away from the fingers.
  camera->orthographicSize = 2;
  camera->transform().SetPosition({0, 0, -10});
  const eng::Vec2 still = mid - eng::Vec2{100, 0};
  input->FingerDown(0, still);
  input->FingerDown(1, mid + eng::Vec2{100, 0});
  g.world.Step(kFrame);
  for (int i = 1; i <= 4; ++i) {
    input->FingerMove(1, mid + eng::Vec2{100.f + 50.f * i, 0});
    g.world.Step(kFrame);
  }
  EXPECT_FLOAT_EQ(Size(), 2);
  const float worldPerPixel = 2 * 2 / 1080.f;
  EXPECT_NEAR(Position().x, -200.f / 40 * worldPerPixel, 1e-5);
  EXPECT_FLOAT_EQ(Position().y, 0);
}

TEST_F(PanPinchTest, TheViewStaysInsideItsRectangleAndAViewWiderThanItGoesToTheHighEdge) {
  pan->_limitXMin = -10;
  pan->_limitXMax = 10;
  pan->_limitYMin = -8;
  pan->_limitYMax = 8;
  const float aspect = 2340.f / 1080.f;
  camera->orthographicSize = 3;
  camera->transform().SetPosition({50, -50, -3});
  pan->LimitCameraMovement();
  EXPECT_FLOAT_EQ(Position().x, 10 - 3 * aspect);
  EXPECT_FLOAT_EQ(Position().y, -8 + 3);
  EXPECT_FLOAT_EQ(Position().z, -10);

  // Wider and taller than the rectangle (lo > hi): below lo goes to lo, the rest to hi.
  camera->orthographicSize = 9;
  camera->transform().SetPosition({0, 0, -10});
  pan->LimitCameraMovement();
  EXPECT_FLOAT_EQ(Position().x, -10 + 9 * aspect);
  EXPECT_FLOAT_EQ(Position().y, -8 + 9);
  camera->transform().SetPosition({50, 50, -10});
  pan->LimitCameraMovement();
  EXPECT_FLOAT_EQ(Position().x, 10 - 9 * aspect);
  EXPECT_FLOAT_EQ(Position().y, 8 - 9);
}

}  // namespace
}  // namespace garage_table_test
