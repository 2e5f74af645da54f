/*
 * Sets up a car from parts and screws, has the road assemble it and checks the physics bodies that
 * result. Positions and fastened screws are settled first, since AssembleLoadedCar works from
 * them. Parts linked to the figure by fastened screws, directly or through other parts, count as
 * on the car: they share the figure's body, except wheels, which normally keep a body of their own
 * on a joint. Parts with no such link become loose bodies under the road.
 */
#include "RoadWorld.h"
#include "Scripts/Car/Road/RoadCarItem.h"
#include "Scripts/Car/Road/WheelCarItem.h"
#include "engine/physics/WheelJoint2D.h"

using Car::Items::CarItem;

struct Assembly : RoadWorld {};

TEST_F(Assembly, AScrewedDefaultCarBecomesOneBodyWithTwoSprungWheels) {
  car->LoadCar("car_red", true, true);
  road->AssembleLoadedCar();
  Car::RaceCar* raceCar = road->RaceCar();
  ASSERT_TRUE(raceCar);
  ASSERT_EQ(raceCar->WheelJoints.size(), 2u);
  eng::Rigidbody2D* main = figure().object().GetComponent<eng::Rigidbody2D>();
  EXPECT_EQ(raceCar->mainRigidBody.get(), main);
  EXPECT_EQ(main->bodyType(), eng::RigidbodyType2D::Dynamic);
  for (CarItem* item : car->GetAllCarItems(true)) {
    EXPECT_TRUE(OnCar(*item)) << item->object().name();
    if (item->itemData->type == CarItemType::Wheel) continue;
    // Both sides are booleans, so this says that the figure has a body and that other joined parts
    // have none. Wheels were skipped above, as they need theirs for the joint.
    EXPECT_EQ(item->object().GetComponent<eng::Rigidbody2D>() != nullptr,
              &item->object() == &figure().object())
        << "a joined part keeps no body of its own: " << item->object().name();
  }
  for (auto& joint : raceCar->WheelJoints) {
    eng::Rigidbody2D* wheel = joint->connectedBody.get();
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->object().GetComponent<Car::Road::WheelCarItem>());
    EXPECT_EQ(wheel->sharedMaterial, road->wheelMaterial);
    // The joint sits on the figure and the wheel is the figure's child, so the wheel's local
    // position is already in the joint's space. Another parent for the wheel would break this
    // match.
    EXPECT_EQ(joint->anchor, wheel->transform().localPosition().xy())
        << "anchored where the wheel sits under the figure";
    EXPECT_EQ(&wheel->transform().parent()->object(), &figure().object());
    EXPECT_FLOAT_EQ(joint->suspension.frequency, 6);
    EXPECT_FLOAT_EQ(joint->suspension.dampingRatio, 0.6f);
  }
  EXPECT_FLOAT_EQ(main->angularDrag(), 3);
  EXPECT_TRUE(main->interpolate);
  EXPECT_GT(main->mass(), 2) << "the joined parts' colliders count, not the bare figure's";
  // The factor follows the finished mass, so it has to be worked out after the parts' colliders
  // have joined the body.
  EXPECT_FLOAT_EQ(raceCar->rotateAmplyfier, 30 * main->mass());
}

TEST_F(Assembly, OnlyTwoFastenedScrewsCloserThanTheThresholdJoin) {
  // The cases close in on a threshold of 0.4: 0.399 joins and 0.401 does not. The last two are
  // well within reach, but one screw of the pair is not fastened.
  struct Case {
    float distance;
    bool figureScrew, wheelScrew, joins;
  } cases[] = {{0.0f, true, true, true},  {0.399f, true, true, true}, {0.401f, true, true, false},
               {0.6f, true, true, false}, {0.1f, false, true, false}, {0.1f, true, false, false}};
  for (const Case& c : cases) {
    FreshCar();
    const eng::Vec2 at = FigureScrew(1, c.figureScrew);
    // The other figure screw is left open so that only the pair under test can join the wheel.
    FigureScrew(0, false);
    CarItem* wheel =
        PartWithScrewAt("wheel_small", 0, at + eng::Vec2{c.distance, 0}, {c.wheelScrew});
    road->AssembleLoadedCar();
    EXPECT_EQ(OnCar(*wheel), c.joins)
        << "distance " << c.distance << " figure " << c.figureScrew << " wheel " << c.wheelScrew;
    EXPECT_EQ(road->RaceCar()->WheelJoints.size(), c.joins ? 1u : 0u);
  }
}

TEST_F(Assembly, PartsScrewedToEachOtherButNotToTheFigureFallAsSeparateBodies) {
  FigureScrew(0, true);
  FigureScrew(1, true);
  CarItem* body = PartWithScrewAt("body_jeep", 0, {10, 5}, {true, true, true, true, true, true});
  // The lamp lies exactly on the jeep's first screw and both are fastened, so the two do match
  // each other; they are just far from the figure.
  CarItem* lamp = PartWithScrewAt("acc_lamp", 0, body->screwsList[0]->Position(), {true});
  road->AssembleLoadedCar();
  for (CarItem* part : {body, lamp}) {
    EXPECT_FALSE(OnCar(*part));
    EXPECT_TRUE(part->object().GetComponent<eng::Rigidbody2D>());
    EXPECT_EQ(part->transform().parent(), &road->transform()) << "out of the car";
  }
  EXPECT_NE(body->object().GetComponent<eng::Rigidbody2D>(),
            lamp->object().GetComponent<eng::Rigidbody2D>());
  // Being screwed together gives loose parts no joint, so they can drift apart.
  EXPECT_TRUE(body->object().GetComponentsInChildren<eng::Joint2D>().empty());
  EXPECT_FALSE(OnCar(*figure().carItem)) << "nothing reached the figure";
}

TEST_F(Assembly, TheSixthAndSeventhJoinedEnginesLoseTheirEffectAndLooseOnesAlways) {
  const eng::Vec2 at = FigureScrew(1, true);
  std::vector<CarItem*> engines;
  // All seven share one figure screw, so a screw can hold more than one part. Five effects are
  // kept, in the order the engines were added.
  for (int i = 0; i < 7; ++i) {
    engines.push_back(PartWithScrewAt("engine_v2", 0, at, {true, false}));
    engines.back()->PlayParticleEffect(true, 1);
  }
  CarItem* loose = PartWithScrewAt("engine_v2", 0, {20, 20}, {true, true});
  loose->PlayParticleEffect(true, 1);
  road->AssembleLoadedCar();
  std::vector<bool> kept;
  // True needs both the join and the effect, so the first five entries also prove that those
  // engines are on the car.
  for (CarItem* e : engines) kept.push_back(OnCar(*e) && e->_isParticleParentNotNull);
  EXPECT_EQ(kept, (std::vector<bool>{true, true, true, true, true, false, false}));
  EXPECT_FALSE(loose->_isParticleParentNotNull) << "a loose engine loses its effect, first or not";
}

TEST_F(Assembly, ALooseWheelGetsAPlainBodyAndNoReporterNorJoint) {
  FigureScrew(1, true);
  CarItem* wheel = PartWithScrewAt("wheel_big", 0, {6, 0}, {true});
  road->AssembleLoadedCar();
  EXPECT_TRUE(wheel->object().GetComponent<eng::Rigidbody2D>());
  EXPECT_FALSE(wheel->object().GetComponent<Car::Road::WheelCarItem>());
  EXPECT_TRUE(road->RaceCar()->WheelJoints.empty());
  EXPECT_TRUE(figure().object().GetComponents<eng::WheelJoint2D>().empty());
}

TEST_F(Assembly, AWheelReachedThroughABodyHangsOnTheMainBody) {
  const eng::Vec2 at = FigureScrew(1, true);
  // The flags go by screw index: 1 meets the figure and 4 carries the wheel. The wheel has no
  // direct link to the figure.
  CarItem* body = PartWithScrewAt("body_jeep", 1, at, {false, true, false, false, true, false});
  CarItem* wheel = PartWithScrewAt("wheel_small", 0, body->screwsList[4]->Position(), {true});
  road->AssembleLoadedCar();
  EXPECT_TRUE(OnCar(*body));
  EXPECT_TRUE(OnCar(*wheel));
  EXPECT_TRUE(OnCar(*figure().carItem)) << "marked through the body's walk";
  ASSERT_EQ(road->RaceCar()->WheelJoints.size(), 1u);
  auto* joint = road->RaceCar()->WheelJoints[0].get();
  // The jeep has no body of its own after joining, so the joint goes on the figure, and the anchor
  // is measured from there too.
  EXPECT_EQ(&joint->object(), &figure().object());
  EXPECT_EQ(joint->anchor, wheel->transform().localPosition().xy());
}

TEST_F(Assembly, WithNothingJoinedTheBareFigureIsTheMainBodyAndLeavesTheCar) {
  // FigureScrew gives the screw's position even when it is not fastened, so the wheel is at
  // distance 0 and only the open screw keeps it off.
  CarItem* wheel = PartWithScrewAt("wheel_big", 0, FigureScrew(1, false), {true});
  road->AssembleLoadedCar();
  EXPECT_FALSE(OnCar(*wheel));
  EXPECT_EQ(road->RaceCar()->mainRigidBody.get(),
            figure().object().GetComponent<eng::Rigidbody2D>());
  EXPECT_EQ(figure().object().GetComponents<eng::Rigidbody2D>().size(), 1u) << "keeps its one";
  EXPECT_EQ(figure().transform().parent(), &road->transform());
}

TEST_F(Assembly, AJoinedWheelThatAlreadyHasABodyStaysAFreeWheelWithoutJoint) {
  CarItem* wheel = PartWithScrewAt("wheel_small", 0, FigureScrew(1, true), {true});
  // The body has to be there before assembly. The wheel still counts as on the car, but a body it
  // already owns means no joint and no WheelCarItem.
  wheel->object().AddComponent<eng::Rigidbody2D>();
  road->AssembleLoadedCar();
  EXPECT_TRUE(OnCar(*wheel));
  EXPECT_TRUE(road->RaceCar()->WheelJoints.empty());
  EXPECT_FALSE(wheel->object().GetComponent<Car::Road::WheelCarItem>());
}
