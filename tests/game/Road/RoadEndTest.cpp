// The road's left end: a wall that a car reversing stops at, in view, with the dead zone
// behind it out of reach.
#include "RoadSceneWorld.h"
#include "engine/render/Camera.h"

namespace {

const eng::Screen kPhone{2340, 1080, 400, {88, 0, 2164, 1080}};
const eng::Screen kTablet{2048, 1536, 264, {}};

}  // namespace

struct RoadEnd : RoadSceneWorld {
  // Whether every solid collider of the car lies inside the camera's view, a world unit in
  // from its edges (not just touching the edge, under the tilt buttons).
  bool CarInView(const Car::CarObject& car) const {
    const eng::Camera* camera = eng::Camera::main();
    const eng::Screen& screen = eng::Screen::Current();
    const float unit = float(screen.height) / (2 * camera->orthographicSize);
    for (const auto* collider : car.object().GetComponentsInChildren<eng::Collider2D>()) {
      if (collider->isTrigger) continue;
      const eng::Bounds2D b = collider->bounds();
      for (eng::Vec2 corner : {b.min, b.max}) {
        const eng::Vec3 p = camera->WorldToScreenPoint({corner.x, corner.y, 0});
        if (p.x < unit || p.x > float(screen.width) - unit || p.y < unit ||
            p.y > float(screen.height) - unit)
          return false;
      }
    }
    return true;
  }
};

TEST_F(RoadEnd, TheBrakeHeldForTenSecondsLeavesTheCarAtTheWallInViewAndTheRunGoingOn) {
  for (const eng::Screen& screen : {kTablet, kPhone}) {
    eng::Screen::Set(screen);
    for (const auto& level : content.catalogue.levels) {
      SCOPED_TRACE(level->levelScene + " on " + std::to_string(screen.width));
      g.log.clear();
      Scenes::RoadSceneManager* road = Load(level->levelScene);
      ASSERT_TRUE(road && road->carObject);
      road->BreakButtonOn();
      for (int second = 0; second < 10; ++second) {
        Seconds(1);
        EXPECT_TRUE(CarInView(*road->carObject)) << "after " << second + 1 << " s";
      }
      EXPECT_TRUE(g.Logged("Car at the road's left end"));
      EXPECT_FALSE(road->IsGameOver) << "neither the dead zone nor the driver's head";
    }
  }
}
