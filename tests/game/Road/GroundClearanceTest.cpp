// Where a car starts: raised, when it must be, so that every solid collider stands clear of
// the ground under its own width, at a road's start and at every respawn point.
#include <cmath>

#include "RoadSceneWorld.h"
#include "RoadWorld.h"
#include "Scripts/Road/Data/RoadData.h"
#include "Scripts/Road/Respawn/GroundClearance.h"

using Road::Respawn::GroundLine;
using Road::Respawn::kGroundClearance;
using Road::Respawn::LiftToClear;
using Road::Respawn::RespawnPointsHolder;

namespace {

eng::Bounds2D Box(float minX, float minY, float maxX, float maxY) {
  return {{minX, minY}, {maxX, maxY}};
}

// How far the lowest point of a collider's outline lies below the ground under it (negative:
// above it), read point by point along the outline, not from its box.
float DepthInGround(const eng::Collider2D& collider,
                    const std::vector<eng::Ref<eng::SplineGround>>& ground) {
  std::vector<eng::ShapePiece> pieces;
  collider.GetShapePieces(pieces);
  const eng::Affine toWorld = collider.transform().localToWorld();
  std::vector<eng::Vec2> outline;
  for (const eng::ShapePiece& piece : pieces) {
    if (piece.kind == eng::ShapePiece::Kind::Circle) {
      const eng::Vec2 c = toWorld.Apply(piece.center).xy();
      const float r = piece.radius * std::hypot(toWorld.a, toWorld.b);
      for (int i = 0; i < 90; ++i) {
        const float a = float(i) * 2 * 3.14159265f / 90;
        outline.push_back(c + eng::Vec2{std::cos(a), std::sin(a)} * r);
      }
    }
    for (size_t i = 0; i < piece.points.size(); ++i) {
      const eng::Vec2 a = toWorld.Apply(piece.points[i]).xy();
      const eng::Vec2 b = toWorld.Apply(piece.points[(i + 1) % piece.points.size()]).xy();
      for (int s = 0; s < 20; ++s) outline.push_back(a + (b - a) * (float(s) / 20));
    }
  }
  float depth = -INFINITY;
  for (eng::Vec2 p : outline)
    for (const auto& piece : ground)
      if (auto top = piece->SurfaceHeightAt(p.x)) depth = std::max(depth, *top - p.y);
  return depth;
}

}  // namespace

// Boxes stand for a car's colliders: two wheels and a body above them, over ground lines.
TEST(GroundClearance, EveryColliderClearsTheHighestGroundUnderItsOwnWidth) {
  const GroundLine flat{{-10, 0}, {10, 0}};
  const GroundLine slope{{-10, -10}, {10, 10}};  // y = x
  // A bump under the rear wheel, its top off the wheel's middle.
  const GroundLine bump{{-10, 0}, {-1, 0}, {-0.7f, 0.8f}, {-0.4f, 0}, {10, 0}};
  const eng::Bounds2D rear = Box(-1.5f, -1.9f, -0.5f, -0.9f), front = Box(0.5f, -1.9f, 1.5f, -0.9f);
  const eng::Bounds2D body = Box(-2, -1, 2, 0.5f);
  struct Case {
    const char* name;
    std::vector<GroundLine> ground;
    std::vector<eng::Bounds2D> car;
    float lift;
  } cases[] = {
      {"flat ground", {flat}, {rear, front, body}, 1.9f + kGroundClearance},
      {"standing clear already", {flat}, {Box(-1.5f, 0.4f, 1.5f, 2)}, 0},
      {"just clear by the clearance", {flat}, {Box(-1, kGroundClearance, 1, 2)}, 0},
      // The front wheel's far edge sits over the slope's highest point under the car.
      {"a slope rising ahead", {slope}, {rear, front, body}, 1.5f + 1.9f + kGroundClearance},
      {"a bump under the rear wheel", {bump}, {rear, front, body}, 0.8f + 1.9f + kGroundClearance},
      {"wheels reaching well below the figure",
       {flat},
       {Box(-1.5f, -4, -0.5f, -3), Box(0.5f, -4, 1.5f, -3), body},
       4 + kGroundClearance},
      // A wheel over a gap needs nothing; the one over the ground's end reads the end.
      {"over a gap",
       {GroundLine{{-10, 0}, {-1, 0}}, GroundLine{{1.2f, 1}, {10, 1}}},
       {rear, Box(0, -1.9f, 1, -0.9f)},
       1.9f + kGroundClearance},
      {"the ground's end under a wheel",
       {GroundLine{{-10, 0}, {-1, 0}}, GroundLine{{1, 1}, {10, 1}}},
       {rear, front},
       1 + 1.9f + kGroundClearance},
      {"no ground at all", {}, {rear, front}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(LiftToClear(c.car, c.ground), c.lift, 1e-4f) << c.name;
}

struct RaisedCar : RoadWorld {};

TEST_F(RaisedCar, ACarIsRaisedByItsLowestColliderNotByAnAssumedWheelDepth) {
  auto* o = g.world.CreateObject("Ground");
  auto* ground = o->AddComponent<eng::SplineGround>();
  ground->SetControlPoints({{-20, 0}, {20, 0}});
  car->LoadCar("car_red", true, false);
  // The wheels hung far lower than any default car's, as a child may build them.
  for (Car::Items::CarItem* wheel : car->GetAllCarItems(false))
    if (wheel->itemData->type == CarItemType::Wheel)
      wheel->transform().SetLocalPosition(wheel->transform().localPosition() +
                                          eng::Vec3{0, -2.5f, 0});
  const float lift = Road::Respawn::PlaceClearOfGround(*car, Road::Respawn::GroundLines({ground}));
  EXPECT_GT(lift, 2.5f + 0.7f) << "the wheels' middles hang 2.5 below the figure, or lower";
  float lowest = INFINITY;
  for (auto* collider : car->object().GetComponentsInChildren<eng::Collider2D>())
    if (!collider->isTrigger) lowest = std::min(lowest, collider->bounds().min.y);
  EXPECT_NEAR(lowest, kGroundClearance, 1e-4f);
  EXPECT_EQ(Road::Respawn::PlaceClearOfGround(*car, Road::Respawn::GroundLines({ground})), 0)
      << "a car already clear stays where it is";
}

// Every default car, at every road's start and at each of its respawn points, as the road
// scene starts it: the real road loaded, then a fresh car holder and controller set where the
// run starts, whose first frame loads the slot's car and places it. Nothing of any car lies in
// the ground before physics takes over.
struct StartsOnEveryRoad : RoadSceneWorld {
  // Starts slot `slot`'s car at `at` (none: the road's start) and returns how deep its deepest
  // collider lies in the ground (negative: how far above it).
  float StartDepth(const Scenes::RoadSceneManager& scene, int slot, eng::Vec2 start,
                   std::optional<eng::Vec2> at) {
    CarSelect::CarSelectSceneManager::currentLevel = slot;
    RespawnPointsHolder::isRespawn = at.has_value();
    if (at) RespawnPointsHolder::currentPos = *at;
    Car::CarObject* holder = Builders::PlaceCarRig(g.world, "Car");
    holder->transform().SetPosition({start.x, start.y, 0});
    auto* controllerObject = g.world.CreateObject("Road");
    controllerObject->SetActive(false);
    auto* road = controllerObject->AddComponent<Scenes::RoadSceneManager>();
    road->carObject = holder;
    road->ground = scene.ground;
    controllerObject->SetActive(true);
    g.Frames(1);
    EXPECT_TRUE(road->RaceCar()) << "slot " << slot << ": no car assembled";
    float depth = -INFINITY;
    for (auto* collider : holder->object().GetComponentsInChildren<eng::Collider2D>())
      if (!collider->isTrigger) depth = std::max(depth, DepthInGround(*collider, scene.ground));
    g.world.DestroyImmediate(controllerObject);
    g.world.DestroyImmediate(&holder->object());
    return depth;
  }
};

TEST_F(StartsOnEveryRoad, EveryDefaultCarStartsClearOfTheGroundAtTheStartAndEveryRespawnPoint) {
  for (const auto& level : content.catalogue.levels) {
    auto* scene = Load(level->levelScene);
    ASSERT_TRUE(scene && scene->carObject) << level->levelScene;
    ASSERT_FALSE(scene->ground.empty()) << level->levelScene;
    const int slots = int(CarsManager::DefaultCars().size());
    ASSERT_GE(slots, 6);
    // The scene's own car goes: each start below is a car alone on the road.
    g.world.DestroyImmediate(&scene->carObject->object());
    const auto road = std::get<Road::Data::RoadDef>(
        Road::Data::LoadRoad(content.contentDir, Road::Data::RoadFileFor(level->levelScene)));
    const std::vector<eng::Vec2>& points = road.respawnPoints;
    for (int slot = 0; slot < slots; ++slot) {
      EXPECT_LT(StartDepth(*scene, slot, road.start, std::nullopt), 0)
          << level->levelScene << " start, slot " << slot;
      for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(StartDepth(*scene, slot, road.start, points[i]), 0)
            << level->levelScene << " respawn point " << i << " at " << points[i].x << ", "
            << points[i].y << ", slot " << slot;
    }
  }
}
