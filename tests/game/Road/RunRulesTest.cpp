/*
 * Checks what ends a run and what follows: passing the finish, falling into a dead zone, crashing,
 * running dry and continuing from a respawn point, along with the engine and wheel-hit sounds.
 * Several tests call the controller or a component directly on the RoadWorld fixture, while those
 * on the finish and on start-up step frames. The events and the respawn choice are static and
 * outlast a test, so subscriptions are undone by Counter and the continue test sets the respawn
 * fields itself.
 */
#include "RoadWorld.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Scripts/Road/RoadDeadZone.h"
#include "Scripts/Road/RoadFinish.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"

using Road::Respawn::RespawnPoint;
using Road::Respawn::RespawnPointsHolder;

namespace {

// Subscribes for its own lifetime, with its address as the key. Without the removal in the
// destructor, the static event would keep a callback into a counter that no longer exists and call
// it in a later test.
struct Counter {
  eng::Event<>& event;
  int count = 0;
  explicit Counter(eng::Event<>& e) : event(e) {
    event.Add(this, [this] { ++count; });
  }
  ~Counter() { event.Remove(this); }
};

}  // namespace

struct RunRules : RoadWorld {
  // A null `watched` is allowed and leaves the finish with nothing to follow.
  eng::Object* Finish(float x, eng::Transform* watched) {
    auto* o = g.world.CreateObject("Finish");
    o->transform().SetPosition({x, 0, 0});
    o->AddComponent<Road::RoadFinish>()->carTransform = watched;
    return o;
  }
};

TEST_F(RunRules, TheFinishFiresOnceOnTheFirstFrameTheCarIsBeyondItNotLevelWithIt) {
  Counter finished(Road::RoadFinish::OnRoadFinishEvent);
  auto* marker = g.world.CreateObject("CarMarker");
  Finish(10, &marker->transform());
  marker->transform().SetPosition({10, 3, 0});
  g.Frames(2);
  EXPECT_EQ(finished.count, 0) << "an equal x does not finish";
  marker->transform().SetPosition({10.01f, 3, 0});
  g.Frames(1);
  EXPECT_EQ(finished.count, 1);
  EXPECT_TRUE(g.Logged("WE ARE FINISH"));
  marker->transform().SetPosition({20, 3, 0});
  g.Frames(3);
  EXPECT_EQ(finished.count, 1);
}

// The finish stands at -100 so that a missing transform mistaken for one at the origin would count
// as past it and show up in the counter.
TEST_F(RunRules, AFinishWatchingNothingSaysSoOnceAndNeverFires) {
  Counter finished(Road::RoadFinish::OnRoadFinishEvent);
  auto* finish = Finish(-100, nullptr)->GetComponent<Road::RoadFinish>();
  g.Frames(3);
  EXPECT_FALSE(finish->canUpdate);
  EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "Car transform not assign to Finish"), 1);
  EXPECT_EQ(finished.count, 0);
}

// Held, pitch climbs 0.3 and volume 0.03 a second: from 1 s to 3.5 s pitch goes from 1.25 to 2 and
// volume from 0.58 to 0.655. The updates are called by hand, so the time passed is exactly the
// number of calls over 60.
TEST_F(RunRules, TheEngineSoundRampsWithAHeldPedalAndFallsBackTwiceAsFast) {
  auto* source = g.world.CreateObject("Engine")->AddComponent<eng::AudioSource>();
  road->carStayAudioSource = source;
  source->pitch = road->minPitch;
  source->volume = road->minVolume;
  road->isMotorButtonOn = true;
  for (int i = 0; i < 60; ++i) road->UpdateEngineSound(1.f / 60);
  EXPECT_NEAR(source->pitch, 1.25f, 1e-4f);
  EXPECT_NEAR(source->volume, 0.58f, 1e-4f);
  for (int i = 0; i < 150; ++i) road->UpdateEngineSound(1.f / 60);  // 3.5 s in all
  EXPECT_NEAR(source->pitch, 2, 1e-4f);
  EXPECT_NEAR(source->volume, 0.655f, 1e-4f);
  // Ten more seconds run well past both limits, so exact equality checks the clamping.
  for (int i = 0; i < 600; ++i) road->UpdateEngineSound(1.f / 60);
  EXPECT_EQ(source->pitch, road->maxPitch);
  EXPECT_EQ(source->volume, road->maxVolume);
  road->isMotorButtonOn = false;
  // Falling at 0.6 a second, pitch loses 1.05 in 1.75 s, its whole range, while volume is still on
  // its way down.
  for (int i = 0; i < 105; ++i) road->UpdateEngineSound(1.f / 60);  // 1.75 s
  EXPECT_NEAR(source->pitch, road->minPitch, 1e-4f);
  EXPECT_NEAR(source->volume, 0.645f, 1e-4f) << "0.06 a second";
}

TEST_F(RunRules, TheClosestRespawnPointWinsAndOfTwoEquallyCloseTheFirst) {
  auto* holderObject = g.world.CreateObject("Points");
  // The holder is switched on only once its points exist, since it has to have gathered them by
  // the time the count is checked, with no frame in between.
  holderObject->SetActive(false);
  for (eng::Vec2 p : {eng::Vec2{0, 0}, {10, 2}, {20, 0}, {30, 0}}) {
    auto* point = g.world.CreateObject("Point", &holderObject->transform());
    point->transform().SetPosition({p.x, p.y, 0});
    point->AddComponent<RespawnPoint>();
  }
  auto* holder = holderObject->AddComponent<RespawnPointsHolder>();
  holderObject->SetActive(true);
  ASSERT_EQ(holder->points.size(), 4u);
  EXPECT_EQ(RespawnPointsHolder::Instance, holder);
  // The squared distance to (10, 2) is 4 + 9 = 13, against 89 to (20, 0). In the next call, x = 25
  // lies 5 from both 20 and 30.
  holder->GetClosest({12, 5});
  EXPECT_EQ(RespawnPointsHolder::currentPos, (eng::Vec2{10, 2}));
  holder->GetClosest({25, 0});
  EXPECT_EQ(RespawnPointsHolder::currentPos, (eng::Vec2{20, 0})) << "the earlier of a tie";
  holder->GetClosest({-50, 0});
  EXPECT_EQ(RespawnPointsHolder::currentPos, (eng::Vec2{0, 0}));
}

TEST_F(RunRules, ADeadZoneFiresOnceAndOnlyForTheDriverFigure) {
  car->LoadCar("car_red", true, true);
  road->AssembleLoadedCar();
  Counter dead(Road::RoadDeadZone::OnRoadDeadZonedHit);
  auto* zone = g.world.CreateObject("Zone")->AddComponent<Road::RoadDeadZone>();
  auto* wheelCollider =
      road->RaceCar()->WheelJoints[0]->connectedBody->object().GetComponent<eng::Collider2D>();
  Car::Items::CarItem* body = road->allCarItems.front().get();
  ASSERT_EQ(body->itemData->type, CarItemType::Body);
  // The trigger is called by hand and no frame is stepped, so these calls alone decide the count.
  // Body and wheel must be ignored without using up the zone's single shot, or the figure's hit
  // below would not count.
  zone->OnTriggerEnter2D(*body->_collider2D);
  zone->OnTriggerEnter2D(*wheelCollider);
  EXPECT_EQ(dead.count, 0) << "parts falling in do not end the run";
  eng::Collider2D* own = figure().object().GetComponent<eng::BoxCollider2D>();
  ASSERT_TRUE(own);
  zone->OnTriggerEnter2D(*own);
  zone->OnTriggerEnter2D(*own);
  EXPECT_EQ(dead.count, 1);
}

TEST_F(RunRules, OnlyTheFirstEndingCountsAndACrashChoosesWhereToContinueBeforeBreaking) {
  car->LoadCar("car_red", true, true);
  road->AssembleLoadedCar();
  auto* holderObject = g.world.CreateObject("Points");
  holderObject->SetActive(false);
  for (float x : {-20.f, 0.5f, 40.f}) {
    auto* p = g.world.CreateObject("Point", &holderObject->transform());
    p->transform().SetPosition({x, 1, 0});
    p->AddComponent<RespawnPoint>();
  }
  holderObject->AddComponent<RespawnPointsHolder>();
  holderObject->SetActive(true);
  Counter crashed(Car::RaceCar::OnCrashEvent);
  // Taking the middle of each range makes the crash repeatable.
  road->raceCar->randomRange = [](float lo, float hi) { return (lo + hi) / 2; };
  road->DestroyCar();
  // The car stands near x = 0, so the point at 0.5 is closer than those at -20 and 40. It has to
  // be picked while the car is whole, before its parts scatter.
  EXPECT_EQ(RespawnPointsHolder::currentPos, (eng::Vec2{0.5f, 1}));
  EXPECT_TRUE(road->IsGameOver);
  EXPECT_TRUE(road->RaceCar()->isGameOver);
  EXPECT_TRUE(road->RaceCar()->WheelJoints.empty()) << "the wheels fly free";
  EXPECT_EQ(crashed.count, 1);
  for (auto* item : figure().object().GetComponentsInChildren<Car::Items::CarItem>())
    EXPECT_TRUE(item->object().GetComponent<eng::Rigidbody2D>()) << item->object().name();
  // The figure's joints are checked after a frame, unlike the wheel joints, which are gone as soon
  // as DestroyCar returns.
  g.Frames(1);
  for (auto& joint : figure().jointsToBreak) EXPECT_FALSE(joint) << "the figure falls apart";
  road->DestroyCar();
  road->OnRoadLoseBenzoEvent();
  EXPECT_EQ(crashed.count, 1);
  EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "Car destroyed"), 1);
  EXPECT_FALSE(g.Logged("Out of fuel"));
}

// The reverse order of the test above: fuel ends the run first, so the crash that follows finds
// the game over and leaves both wheel joints alone.
TEST_F(RunRules, RunningDryLosesTheRunWithoutBreakingTheCar) {
  car->LoadCar("car_red", true, true);
  road->AssembleLoadedCar();
  road->OnRoadLoseBenzoEvent();
  road->DestroyCar();
  EXPECT_TRUE(road->IsGameOver);
  EXPECT_EQ(road->RaceCar()->WheelJoints.size(), 2u) << "a later head hit breaks nothing";
}

TEST_F(RunRules, AWheelHitSoundsByItsImpulseAndWaitsForTheLastOneToEnd) {
  auto* source = g.world.CreateObject("Hit")->AddComponent<eng::AudioSource>();
  road->carHitWheelAudioSource = source;
  // Returning the upper bound pins the random pitch at 1.05.
  road->randomRange = [](float, float hi) { return hi; };
  // Volume is 0.02 per unit of impulse, silent below 2 and capped at 0.2: 5 gives 0.1, 10 reaches
  // the cap, and 40 would give 0.8 without it.
  struct Case {
    float impulse, volume;
  } cases[] = {{1.9f, 0}, {2, 0.04f}, {5, 0.1f}, {10, 0.2f}, {40, 0.2f}};
  for (const Case& c : cases) {
    road->WheelHitObject(c.impulse);
    EXPECT_FLOAT_EQ(source->volume, c.volume) << c.impulse;
    EXPECT_FLOAT_EQ(source->pitch, 1.05f);
    // A hit waits for the previous sound to end, so without this stop the next case would leave
    // the volume unchanged.
    source->Stop();
  }
}

TEST_F(RunRules, AContinueStartsTheCarAtTheChosenPointOnceAndARestartAtTheRoadsStart) {
  RespawnPointsHolder::isRespawn = true;
  RespawnPointsHolder::currentPos = {42, 7};
  auto* holder = Builders::PlaceCarRig(g.world, "Continued");
  holder->transform().SetPosition({0, 2, 3});
  auto* controllerObject = g.world.CreateObject("Road");
  // The controller stays inactive until its car holder is set, because start-up is what moves the
  // holder and loads the car.
  controllerObject->SetActive(false);
  controllerObject->AddComponent<Scenes::RoadSceneManager>()->carObject = holder;
  controllerObject->SetActive(true);
  g.Frames(1);
  // Only x and y come from the respawn point; the holder keeps its z of 3.
  EXPECT_EQ(holder->transform().position(), (eng::Vec3{42, 7, 3}));
  EXPECT_FALSE(RespawnPointsHolder::isRespawn);
  EXPECT_TRUE(controllerObject->GetComponent<Scenes::RoadSceneManager>()->RaceCar())
      << "the slot's car is assembled there";
  // The flag was cleared by the first controller, so this start ignores the stored (42, 7) and
  // leaves the holder where it was placed.
  auto* restarted = Builders::PlaceCarRig(g.world, "Restarted");
  auto* again = g.world.CreateObject("Road");
  again->SetActive(false);
  again->AddComponent<Scenes::RoadSceneManager>()->carObject = restarted;
  again->SetActive(true);
  g.Frames(1);
  EXPECT_EQ(restarted->transform().position(), (eng::Vec3{0, 0, 0}));
}
