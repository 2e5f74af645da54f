/*
 * Checks the help that turns a leaning car upright, first as a plain torque function and then as a
 * component on a real car. The function tests feed in lean angles in degrees and look at the
 * torque's sign, size and zero range. The car tests assemble a car already leaning, attach the
 * component to the road's object and step the physics without gravity, so that the spin or the
 * near-flip event shows the effect. A positive lean is nose up, and a positive torque or spin is
 * counter-clockwise.
 */
#include "RoadWorld.h"
#include "Scripts/Road/EasyDriving.h"

using Road::UprightHelp;
using Road::UprightTorque;

TEST(UprightTorque, PushesBackAgainstALeanPastTheThresholdAndNeverHarderThanTheTiltButtons) {
  const UprightHelp help;  // 25 degrees free, strongest at 70
  const float tilt = 120;
  struct Case {
    float lean;
    float sign;  // of the torque: against the lean
  } cases[] = {{30, -1}, {50, -1}, {70, -1}, {150, -1}, {-30, 1}, {-50, 1}, {-70, 1}, {-150, 1}};
  for (const Case& c : cases) {
    const float torque = UprightTorque(c.lean, false, tilt, help);
    EXPECT_EQ(torque > 0 ? 1.0f : torque < 0 ? -1.0f : 0.0f, c.sign) << "lean " << c.lean;
    // The cap is the tilt torque scaled by the help's strength, with a little room for rounding;
    // the next check keeps it strictly below a tilt button's own 120.
    EXPECT_LE(std::abs(torque), help.strength * tilt + 1e-3f) << "lean " << c.lean;
    EXPECT_LT(std::abs(torque), tilt) << "lean " << c.lean;
  }
  EXPECT_LT(std::abs(UprightTorque(30, false, tilt, help)),
            std::abs(UprightTorque(50, false, tilt, help)))
      << "gentle at first, growing with the lean";
}

TEST(UprightTorque, NoneWithinTheLeanThreshold) {
  const UprightHelp help;
  // The threshold itself still counts as free: a lean of exactly 25 either way gives no torque.
  for (float lean : {0.0f, 5.0f, -5.0f, 20.0f, -20.0f, help.leanThreshold, -help.leanThreshold})
    EXPECT_EQ(UprightTorque(lean, false, 120, help), 0) << "lean " << lean;
}

TEST(UprightTorque, NoneWhileATiltButtonIsHeld) {
  const UprightHelp help;
  for (float lean : {30.0f, 60.0f, 120.0f, -30.0f, -60.0f, -120.0f})
    EXPECT_EQ(UprightTorque(lean, true, 120, help), 0) << "lean " << lean;
}

// The red car in the air (no ground under it), its nose turned up: after one physics step its
// spin shows what the help did.
struct EasyDrivingCar : RoadWorld {
  float SpinAfterAStep(float lean, bool on, float tilt) {
    // Each call starts from a new car, so two calls in one comparison share no spin or lean.
    FreshCar();
    car->LoadCar("car_red", true, true);
    // The lean is set before the assembly, so the car is put together already tilted.
    car->transform().SetEulerZ(lean);
    road->AssembleLoadedCar();
    Car::RaceCar* raceCar = road->RaceCar();
    auto* easy = road->object().AddComponent<Road::EasyDriving>();
    easy->roadSceneManager = road;
    easy->on = on;
    // The same value the tilt buttons set: 1 is tilt left, 0 is no button held.
    raceCar->SetRotateValue(tilt);
    raceCar->mainRigidBody->SetGravityScale(0);
    g.world.Step(0.02f);
    return raceCar->mainRigidBody->angularVelocity();
  }
};

TEST_F(EasyDrivingCar, TurnsALeaningCarBackOnlyWhenOnAndNoTiltButtonIsHeld) {
  // The car drifts a little by itself (its wheels on their springs): compared with easy off.
  EXPECT_LT(SpinAfterAStep(50, true, 0), SpinAfterAStep(50, false, 0) - 1)
      << "nose up: turned clockwise";
  EXPECT_GT(SpinAfterAStep(-50, true, 0), SpinAfterAStep(-50, false, 0) + 1)
      << "nose down: turned counter-clockwise";
  EXPECT_NEAR(SpinAfterAStep(10, true, 0), SpinAfterAStep(10, false, 0), 0.01f)
      << "a small lean: left alone";
  // Both runs hold tilt left at a lean of 50, where the help would turn the car right; equal spins
  // show that it stays out.
  const float heldOff = SpinAfterAStep(50, false, 1), heldOn = SpinAfterAStep(50, true, 1);
  EXPECT_GT(heldOff, SpinAfterAStep(50, false, 0) + 1) << "the tilt button turns it";
  EXPECT_NEAR(heldOn, heldOff, 0.01f) << "a held tilt button has full control";
}

TEST_F(EasyDrivingCar, CountsANearFlipOncePerLeanPastThePointOfNoReturn) {
  FreshCar();
  car->LoadCar("car_red", true, true);
  car->transform().SetEulerZ(80);
  road->AssembleLoadedCar();
  auto* easy = road->object().AddComponent<Road::EasyDriving>();
  easy->roadSceneManager = road;
  // With the help off, the near flip must still be counted.
  easy->on = false;
  std::vector<std::pair<int, int>> raised;
  // The callback writes to a local vector, so it is removed before the test returns.
  easy->onNearFlip.Add(this, [&](int tilt, int count) { raised.emplace_back(tilt, count); });
  road->RaceCar()->mainRigidBody->SetGravityScale(0);
  g.world.Step(0.02f);
  // The second step finds the car still past the limit and must not raise the event again.
  g.world.Step(0.02f);
  ASSERT_EQ(raised.size(), 1u) << "still leaning: the same near flip";
  EXPECT_EQ(raised[0], std::make_pair(-1, 1)) << "nose up: tilt right helps";
  easy->onNearFlip.Remove(this);
}
