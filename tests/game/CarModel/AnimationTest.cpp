/*
 * Steps the world frame by frame and checks animations against the clock, at 60 frames a second.
 * One test watches an animated screw shrink, turn and vanish. The others follow track 1 of an
 * engine's skeleton controller, where the idle animation loops, pauses and resumes.
 */
#include "CarModelWorld.h"
#include "Scripts/Car/Items/ScrewAnimated.h"

struct Animations : CarModelWorld {};

TEST_F(Animations, AnimatedScrewShrinksFromFourTimesWhileTurningTwiceThenGoes) {
  eng::Object* screw = g.world.Instantiate(*content.screwAnimatedTemplate);
  // The Ref turns false once the object is destroyed, which the raw pointer cannot show.
  eng::Ref<eng::Object> ref = screw;
  g.Frames(1);
  EXPECT_NEAR(screw->transform().localScale().x, 4, 0.2f);
  g.Frames(39);  // 0.66 s
  ASSERT_TRUE(ref);
  EXPECT_NEAR(screw->transform().localScale().x, 1, 0.02f);
  EXPECT_NEAR(screw->transform().localEulerZ(), -720, 3) << "two turns clockwise";
  g.Frames(4);  // past 0.7 s
  EXPECT_FALSE(ref) << "gone once the turn completes";
}

TEST_F(Animations, SetAnimationWithoutAnimationLogsAndKeepsTrackOne) {
  auto* engine = Part("engine_v2");
  auto* controller = engine->skeletonController.get();
  controller->PlayIdleAnimation(true);
  // Holding the entry lets the pointer comparison prove that the same animation stays on the
  // track, not a restarted one.
  auto before = controller->skeletonAnimation->GetCurrent(1);
  controller->SetAnimation(nullptr, true);
  EXPECT_TRUE(g.Logged("Error! Animation not found !"));
  EXPECT_EQ(controller->skeletonAnimation->GetCurrent(1).get(), before.get());
  EXPECT_TRUE(before->loop);
}

TEST_F(Animations, RandomPauseCyclePausesFourToTenSecondsAndPlaysTwoToThree) {
  auto* controller = Part("engine_v2")->skeletonController.get();
  std::vector<std::pair<float, float>> asked;
  // Fixed answers replace chance: 5 s of pause, then 2.5 s of play. Frame 297 (4.95 s) is still
  // paused, frame 303 (5.05 s) plays, and frame 456 (7.6 s) is paused again.
  controller->randomRange = [&](float lo, float hi) {
    asked.emplace_back(lo, hi);
    return asked.size() == 1 ? 5.f : 2.5f;
  };
  controller->PlayIdleAnimationWithRandomPause();
  auto entry = [&] { return controller->skeletonAnimation->GetCurrent(1); };
  EXPECT_EQ(entry()->timeScale, 0) << "the cycle starts paused";
  g.Frames(60 * 5 - 3);
  EXPECT_EQ(entry()->timeScale, 0);
  g.Frames(6);
  EXPECT_EQ(entry()->timeScale, 1);
  EXPECT_EQ(asked, (std::vector<std::pair<float, float>>{{4.f, 10.f}, {2.f, 3.f}}));
  g.Frames(60 * 2.5 + 3);
  EXPECT_EQ(entry()->timeScale, 0);
}

TEST_F(Animations, TheEngineLoopsItsIdleAnimationWhenTheCarLoads) {
  auto* car = LoadedCar("car_red");
  auto* engine = car->engineParent->GetChild(0)->object().GetComponent<Car::Items::CarItem>();
  auto current = engine->skeletonController->skeletonAnimation->GetCurrent(1);
  ASSERT_TRUE(current);
  EXPECT_TRUE(current->loop);
}
