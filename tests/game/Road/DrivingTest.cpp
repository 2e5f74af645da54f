/*
 * Runs the assembled car through fixed 0.02 s physics steps and checks its motors, fuel, tilt and
 * collision reports. The fixture loads and assembles the car before each test. Tests then either
 * write the race car's fields directly, to start from an exact state, or press the road's pedal
 * and tilt methods and read what reaches the race car. Events are watched through a listener that
 * lives as long as the test's scope. The race car and the road each have their own game-over flag,
 * and the tests set them separately.
 */
#include "RoadWorld.h"
#include "Scripts/Car/Road/RoadDummyHead.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace {

// Counts an event's raises and remembers the last argument, for as long as it lives.
template <class... Args>
struct Listener {
  eng::Event<Args...>& event;
  int count = 0;
  std::vector<float> values;
  explicit Listener(eng::Event<Args...>& e) : event(e) {
    // Registered under this object's address, the key the destructor removes it by; without that
    // removal the event would keep a callback into a dead listener. With no arguments only the
    // count changes and values stays empty.
    event.Add(this, [this](Args... a) {
      ++count;
      (values.push_back(float(a)), ...);
    });
  }
  ~Listener() { event.Remove(this); }
};

}  // namespace

struct Driving : RoadWorld {
  Car::RaceCar* raceCar = nullptr;
  void SetUp() override {
    RoadWorld::SetUp();
    car->LoadCar("car_red", true, true);
    road->AssembleLoadedCar();
    // Taken only after the assembly above, since the tests use this pointer unchecked.
    raceCar = road->RaceCar();
  }
  void Step() { g.world.Step(0.02f); }  // one physics step per frame
};

TEST_F(Driving, ThePedalsSetEveryWheelsMotorAndDragOnEachStep) {
  struct Case {
    const char* what;
    float direction, fuel;
    bool motorOn;
    // Fuel runs from 75 (full) to -75 (empty). An empty tank with a pedal held keeps the motor on
    // at speed 0, while no pedal turns it off and puts drag 5 on the wheels.
    float speed, drag;
  } cases[] = {{"gas", 1, 75, true, -1445, 0},
               {"brake", -1, 75, true, 1445, 0},
               {"no pedal", 0, 75, false, 0, 5},
               {"gas, tank empty", 1, -75, true, 0, 0},
               {"brake, tank empty", -1, -75, true, 0, 0}};
  for (const Case& c : cases) {
    raceCar->SetSpeedDirection(c.direction);
    raceCar->_currentFuelValue = c.fuel;
    raceCar->isGameOver = true;  // keeps the fuel where the case puts it
    Step();
    for (auto& joint : raceCar->WheelJoints) {
      EXPECT_EQ(joint->useMotor, c.motorOn) << c.what;
      EXPECT_NEAR(joint->motor.motorSpeed, c.speed, 0.01f) << c.what;
      EXPECT_FLOAT_EQ(joint->connectedBody->angularDrag(), c.drag) << c.what;
    }
  }
}

TEST_F(Driving, FuelLandingExactlyOnEmptyPublishesPlus75FirstAndRunsDryOneStepLater) {
  Listener<float> updates(Car::RaceCar::OnFuelUpdateEvent);
  Listener<> dry(Car::RaceCar::OnNoFuelEvent);
  raceCar->SetSpeedDirection(1);
  raceCar->_fuelUsedPerSecond = 25;  // 0.5 a step, exact in binary
  // One step of 0.5 takes -74.5 to exactly -75. The event carries the fuel negated, hence 75, and
  // the dry event waits for the step that begins at -75.
  raceCar->_currentFuelValue = -74.5f;
  Step();
  EXPECT_EQ(raceCar->_currentFuelValue, -75);
  ASSERT_FALSE(updates.values.empty());
  EXPECT_EQ(updates.values.back(), 75);
  EXPECT_EQ(dry.count, 0);
  EXPECT_FALSE(raceCar->isGameOver);
  Step();
  EXPECT_EQ(raceCar->WheelJoints[0]->motor.motorSpeed, 0) << "the motors already stop";
  EXPECT_EQ(dry.count, 1);
  EXPECT_TRUE(raceCar->isGameOver);
  Step();
  EXPECT_EQ(dry.count, 1) << "raised once";
}

TEST_F(Driving, AFullTankLastsSixtySecondsOfPhysicsTimeWithOrWithoutThePedals) {
  Listener<> dry(Car::RaceCar::OnNoFuelEvent);
  Listener<float> updates(Car::RaceCar::OnFuelUpdateEvent);
  for (int i = 0; i < 2999; ++i) Step();  // 59.98 s
  EXPECT_EQ(dry.count, 0);
  // 150 units over 60 s is 0.05 a step, so the first update is -(75 - 0.05) = -74.95.
  EXPECT_NEAR(updates.values.front(), -74.95f, 1e-4f) << "the fuel negated: -75 full";
  // Step 3000 reaches empty and the next one raises the event; the third leaves room for rounding.
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(dry.count, 1);
}

TEST_F(Driving, GasThenBrakeThenReleasingTheBrakeStopsDrivingThoughTheGasIsHeld) {
  road->GazButtonOn();
  EXPECT_EQ(raceCar->speedDirection, 1);
  road->BreakButtonOn();
  EXPECT_EQ(raceCar->speedDirection, -1);
  // Releasing the brake sets the direction to 0 and does not fall back to the gas pressed earlier.
  road->BreakButtonOff();
  EXPECT_EQ(raceCar->speedDirection, 0);
  EXPECT_FALSE(road->isMotorButtonOn);
}

TEST_F(Driving, AfterTheRunEndsPressesAreIgnoredButReleasesStillCount) {
  road->GazButtonOn();
  road->LeftButtonOn();
  road->IsGameOver = true;
  // Had these presses counted, the direction would be -1 and the rotation no longer 1.
  road->BreakButtonOn();
  road->RightButtonOn();
  EXPECT_EQ(raceCar->speedDirection, 1) << "a held pedal keeps its motor running";
  EXPECT_EQ(raceCar->rotateValue, 1);
  road->GazButtonOff();
  road->LeftButtonOff();
  EXPECT_EQ(raceCar->speedDirection, 0);
  EXPECT_EQ(raceCar->rotateValue, 0);
}

TEST_F(Driving, TiltTurnsTheCarTheWayItsButtonSays) {
  eng::Rigidbody2D& body = *raceCar->mainRigidBody;
  // Without gravity the car does not fall, so its spin comes from the tilt.
  body.SetGravityScale(0);
  road->LeftButtonOn();
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_GT(body.angularVelocity(), 1) << "tilt left: counter-clockwise";
  road->LeftButtonOff();
  // Clears the leftward spin, which would otherwise offset the turn to the right.
  body.SetAngularVelocity(0);
  road->RightButtonOn();
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_LT(body.angularVelocity(), -1);
}

TEST_F(Driving, AddFuelFillsUpToAFullTankAndNoFurther) {
  raceCar->_currentFuelValue = 50;
  // 50 + 40 = 90 is cut to 75; below, -20 + 40 = 20 fits and is kept whole.
  raceCar->AddFuel(40);
  EXPECT_EQ(raceCar->_currentFuelValue, 75);
  raceCar->_currentFuelValue = -20;
  raceCar->AddFuel(40);
  EXPECT_EQ(raceCar->_currentFuelValue, 20);
}

TEST_F(Driving, OnlyTheHeadsFirstCollisionIsReported) {
  auto* head = figure().HeadSpriteRenderer->object().AddComponent<Car::Road::RoadDummyHead>();
  Listener<> hits(Car::Road::RoadDummyHead::OnRoadHeadHit);
  eng::Collision2D collision;
  head->OnCollisionEnter2D(collision);
  head->OnCollisionEnter2D(collision);
  EXPECT_EQ(hits.count, 1);
  EXPECT_TRUE(head->isBroke);
  EXPECT_TRUE(g.Logged("Hit head"));
}

TEST_F(Driving, CollisionReportsSumTheContactImpulses) {
  Listener<float> hits(Car::RaceCar::OnCarHitObjectEvent);
  eng::Collision2D collision;
  // A collision without contacts is still reported, with 0. The second one sums 1.5 + 2.25 = 3.75,
  // exact in binary, so the values can be compared for equality.
  raceCar->OnCollisionEnter2D(collision);
  collision.contacts = {{{}, {}, 1.5f, 0}, {{}, {}, 2.25f, 0}};
  raceCar->OnCollisionEnter2D(collision);
  EXPECT_EQ(hits.values, (std::vector<float>{0, 3.75f}));
}
