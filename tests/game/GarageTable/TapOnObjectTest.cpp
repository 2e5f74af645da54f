// The tap recogniser: which touches it follows and when a touch counts as moved.
#include <gtest/gtest.h>

#include "GarageTableWorld.h"
#include "Scripts/Garage/Camera/TapOnObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace garage_table_test {
namespace {

using CameraActions::TapOnObject;

// Puts the recogniser on the main camera and one 2 x 2 box under the middle of the screen, the
// point the tests press.
struct TapOnObjectTest : GarageTableWorld {
  TapOnObject* tap = nullptr;
  eng::BoxCollider2D* box = nullptr;

  TapOnObjectTest() {
    tap = camera->object().AddComponent<TapOnObject>();
    tap->_sensitivity = 10;
    box = g.world.CreateObject("Box")->AddComponent<eng::BoxCollider2D>();
    box->size = {2, 2};
    // These flags are static and survive the world, so a touch left over from another test must be
    // wiped here.
    TapOnObject::s_first = TapOnObject::s_second = TapOnObject::s_hasMoved = false;
    TapOnObject::s_firstColliderTouched = nullptr;
    g.Frames(1);
  }
  eng::Vec2 Centre() const {
    return {eng::Screen::Current().width / 2.f, eng::Screen::Current().height / 2.f};
  }
};

TEST_F(TapOnObjectTest, FollowsATouchBegunOnAColliderAndCountsMovesAboveItsSensitivity) {
  const eng::Vec2 c = Centre();
  Down(c);
  EXPECT_TRUE(TapOnObject::s_first);
  EXPECT_EQ(TapOnObject::s_firstColliderTouched.get(), box);
  // Each axis is judged by itself: the diagonal is about 14 px long, yet 10 along x and 10 along y
  // do not exceed the limit.
  MoveTo(c + eng::Vec2{10, -10});  // exactly the sensitivity: still a tap
  EXPECT_FALSE(TapOnObject::s_hasMoved);
  // The step since the last frame counts, not the distance from the press: the finger is now 10
  // and 1 px from its start, but y jumped from -10 to 1.
  MoveTo(c + eng::Vec2{10, 1});  // 11 px down in one frame
  EXPECT_TRUE(TapOnObject::s_hasMoved);
  Up(c + eng::Vec2{10, 1});
  EXPECT_FALSE(TapOnObject::s_first) << "a moved touch is no tap";
  EXPECT_FALSE(TapOnObject::s_hasMoved);

  // A second touch, to show that the moved one left nothing behind.
  Down(c);
  Up(c);
  EXPECT_FALSE(TapOnObject::s_first) << "a completed tap clears both flags in its frame";
  EXPECT_FALSE(TapOnObject::s_second);
}

TEST_F(TapOnObjectTest, IgnoresTouchesOverUiAndAwayFromColliders) {
  const eng::Vec2 c = Centre();
  Down(c + eng::Vec2{0, 400});  // off the box
  EXPECT_FALSE(TapOnObject::s_first);
  Up(c + eng::Vec2{0, 400});
  Builders::MakeImage(g.world, "Button", canvas->transform(),
                      Builders::Placement::Centred({0, 0}, {200, 200}), nullptr);
  // The box still lies beneath this point, where a press was followed in the test above; only the
  // image over it makes the difference.
  Down(c);
  EXPECT_FALSE(TapOnObject::s_first) << "over UI";
  Up(c);
}

}  // namespace
}  // namespace garage_table_test
