// The cost of one fixed step on a road-sized scene: a ground strip of many pieces, coins as
// static triggers, and a car of one body with wheels on wheel joints driving along.
#include <benchmark/benchmark.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace {

using namespace eng;

// Each piece is 10 units wide and starts where the last one ended in x: piece 3 runs from 30 to
// 40. Its top edge has 21 points half a unit apart.
void BuildRoad(World& world, int pieces, int coins) {
  for (int i = 0; i < pieces; ++i) {
    auto* strip = world.CreateObject("ground")->AddComponent<PolygonCollider2D>();
    std::vector<Vec2> top, points;
    for (int k = 0; k <= 20; ++k) top.push_back({i * 10 + k * 0.5f, 0.3f * std::sin(k * 0.4f)});
    points = top;
    // The lower edge is walked back from right to left, so the 42 points go round the strip once
    // without crossing.
    for (int k = 20; k >= 0; --k) points.push_back({top[k].x, top[k].y - 0.2f});
    strip->SetPoints(points);
  }
  for (int i = 0; i < coins; ++i) {
    Object* coin = world.CreateObject("coin");
    coin->transform().SetPosition({i * 1.5f, 1.5f, 0});
    auto* c = coin->AddComponent<CircleCollider2D>();
    c->isTrigger = true;
    c->radius = 0.3f;
  }
}

// Builds the car's body with a wheel on either side, each wheel with a body of its own. The joints
// are components of the car and reach the wheels through connectedBody.
Rigidbody2D* BuildCar(World& world) {
  Object* car = world.CreateObject("car");
  car->transform().SetPosition({2, 1.2f, 0});
  auto* body = car->AddComponent<Rigidbody2D>();
  car->AddComponent<BoxCollider2D>()->size = {2, 0.5f};
  for (float dx : {-0.8f, 0.8f}) {
    Object* wheel = world.CreateObject("wheel", &car->transform());
    wheel->transform().SetLocalPosition({dx, -0.5f, 0});
    wheel->AddComponent<CircleCollider2D>()->radius = 0.35f;
    auto* joint = car->AddComponent<WheelJoint2D>();
    joint->connectedBody = wheel->AddComponent<Rigidbody2D>();
    // The same offset as the wheel's local position, so the wheel starts out right on its anchor.
    joint->anchor = {dx, -0.5f};
    joint->SetMotor({-1445, 10000});
  }
  return body;
}

void BM_RoadStep(benchmark::State& state) {
  World world;
  world.AddSystem(std::make_unique<PhysicsSystem>());
  BuildRoad(world, static_cast<int>(state.range(0)), 200);
  BuildCar(world);
  // One step outside the timing, so that work done only on the first step is not counted.
  world.Step(World::kFixedDeltaTime);
  for (auto _ : state) world.Step(World::kFixedDeltaTime);
}
// The coins stay at 200 for both sizes, so the difference comes from the ground pieces.
BENCHMARK(BM_RoadStep)->Arg(20)->Arg(60);

// The point is the centre of coin 20 (20 * 1.5 = 30), which exists with 50 coins and with 300. Its
// neighbours are 1.5 away with a radius of 0.3, so more coins add to the search but not to the
// hits.
void BM_OverlapPointAll(benchmark::State& state) {
  World world;
  world.AddSystem(std::make_unique<PhysicsSystem>());
  BuildRoad(world, 20, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPointAll({30, 1.5f}));
}
BENCHMARK(BM_OverlapPointAll)->Arg(50)->Arg(300);

}  // namespace
