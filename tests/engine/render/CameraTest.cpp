/*
 * Checks how a camera maps screen points to world points and back, and how the main camera is
 * chosen as cameras are added, tagged and switched off.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Screen.h"

using eng::Vec3;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

struct ScreenCase {
  int width, height;
};

TEST(Camera, ScreenAndWorldPointsRoundTripOnPhoneAndTabletScreens) {
  for (ScreenCase s : {ScreenCase{2340, 1080}, ScreenCase{2048, 1536}}) {
    eng::Screen::Set({s.width, s.height, 300, {}});
    eng::World world;
    auto* cam = world.CreateObject("cam")->AddComponent<eng::Camera>();
    cam->orthographicSize = 6;
    cam->transform().SetPosition({3, -2, -10});

    // The screen's centre is the camera's position; its top edge is size units above.
    ExpectNear(cam->ScreenToWorldPoint({s.width / 2.f, s.height / 2.f, 10}), {3, -2, 0});
    ExpectNear(cam->ScreenToWorldPoint({s.width / 2.f, float(s.height), 10}), {3, 4, 0});
    // The view is twice the size high, 12 units, so its width is 26 units at 2340 x 1080 and 16 at
    // 2048 x 1536.
    EXPECT_NEAR(cam->viewRect().width, 12.f * s.width / s.height, 1e-3f);

    for (Vec3 p : {Vec3{0, 0, 10}, Vec3{117, 903, 10}, Vec3{float(s.width), 5, 10}})
      ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p)), p);
  }
  // The screen is shared by the whole program, so it is put back before another test reads it.
  eng::Screen::Set({});
}

TEST(Camera, MainIsTheFirstActiveTaggedCameraElseTheFirstActiveOne) {
  eng::World world;
  EXPECT_EQ(eng::Camera::main(), nullptr);
  auto* first = world.CreateObject("first")->AddComponent<eng::Camera>();
  auto* tagged = world.CreateObject("tagged")->AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), first);
  tagged->isMainCamera = true;
  EXPECT_EQ(eng::Camera::main(), tagged);
  // The tag stays set here, so being inactive outweighs it.
  tagged->object().SetActive(false);
  EXPECT_EQ(eng::Camera::main(), first);
}

}  // namespace
