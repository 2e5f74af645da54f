// The road's left end: a wall that a car reversing stops at, in view, with the dead zone
// behind it out of reach.
#include <cmath>

#include "RoadSceneWorld.h"
#include "Scripts/Road/Data/RoadData.h"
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

// Past the finish: the gas still held, the car rolls to a stop on the flat run-out, upright and
// whole, and the view never reaches past the ground's end, with scenery up to its edge.
TEST_F(RoadEnd, AfterTheFinishTheCarStopsGentlyOnTheRunOutAndTheViewKeepsToTheGround) {
  for (const eng::Screen& screen : {eng::Screen{2520, 1080, 400, {}}, kTablet}) {
    eng::Screen::Set(screen);
    for (const auto& level : content.catalogue.levels) {
      SCOPED_TRACE(level->levelScene + " on " + std::to_string(screen.width));
      auto loaded =
          Road::Data::LoadRoad(content.contentDir, Road::Data::RoadFileFor(level->levelScene));
      const auto& def = std::get<Road::Data::RoadDef>(loaded);
      g.log.clear();
      Road::Respawn::RespawnPointsHolder::isRespawn = true;
      Road::Respawn::RespawnPointsHolder::currentPos = def.finish + eng::Vec2{-12, 3};
      Scenes::RoadSceneManager* road = Load(level->levelScene);
      ASSERT_TRUE(road && road->carObject && road->RaceCar());
      road->GazButtonOn();
      const eng::Camera* camera = eng::Camera::main();
      float furthestView = 0;
      for (int step = 0; step < 12 * 4; ++step) {
        Seconds(0.25f);
        const float half = camera->orthographicSize * screen.width / screen.height;
        furthestView = std::max(furthestView, camera->transform().position().x + half);
      }
      EXPECT_TRUE(g.Logged("WE ARE FINISH"));
      EXPECT_FALSE(g.Logged("Car destroyed"));
      const eng::Rigidbody2D* body = road->RaceCar()->mainRigidBody.get();
      ASSERT_TRUE(body);
      EXPECT_LT(std::fabs(body->velocity().x), 0.3f) << "stopped";
      EXPECT_LT(body->position().x, def.EndX() - 8) << "on the run-out, in view";
      const float angle = std::remainder(body->rotation(), 360.f);
      EXPECT_LT(std::fabs(angle), 20.f) << "on its wheels";
      EXPECT_LE(furthestView, def.EndX() + 0.01f) << "the ground's edge stays out of view";
      float lastProp = 0;
      for (const auto& prop : def.props) lastProp = std::max(lastProp, prop.at.x + prop.size.x / 2);
      EXPECT_GE(lastProp, furthestView - 4) << "scenery to the view's edge";
    }
  }
}
