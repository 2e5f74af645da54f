// Boxes, balls, cranes and flying objects, and the car's side of the contact.
#include "OnRoadWorld.h"
#include "Scenes/RoadObjectsBuilder.h"
#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Car/Road/RoadObjectDestroyer.h"
#include "Scripts/Road/RoadObjects/AuthoringObjects.h"
#include "Scripts/Road/RoadObjects/Ball.h"
#include "Scripts/Road/RoadObjects/Box.h"
#include "Scripts/Road/RoadObjects/Crane/Crane.h"
#include "Scripts/Road/RoadObjects/FlyingObject.h"
#include "Scripts/Road/RoadObjects/GroundObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace Road::RoadObjects;

// Contacts are built by hand and passed straight to the handlers, so the tests choose who touches
// whom and how fast without waiting for bodies to meet in a physics step.
struct Obstacles : OnRoadWorld {
  // A collision report as the physics engine gives it, from `other`'s collider.
  static eng::Collision2D From(eng::Collider2D& other, eng::Vec2 relativeVelocity = {}) {
    // Solid adds a collider but no rigidbody, so for its objects the rigidbody lookup finds
    // nothing. A handler tested this way has to tell what it touched from the collider's object.
    eng::Collision2D c;
    c.otherCollider = &other;
    c.otherRigidbody = other.object().GetComponent<eng::Rigidbody2D>();
    c.relativeVelocity = relativeVelocity;
    return c;
  }
  eng::Collider2D& Solid(const char* name) {
    auto* o = g.world.CreateObject(name);
    return *o->AddComponent<eng::BoxCollider2D>();
  }
  // The kind and position go in twice, as typed values and inside the raw JSON, where `extra` adds
  // or overrides keys. The ASSERT leaves only this helper when it fails, so the calling test still
  // runs on.
  void Place(const std::string& kind, eng::Vec2 at, nlohmann::json extra = {}) {
    nlohmann::json raw = {{"kind", kind}, {"at", {at.x, at.y}}};
    // The default `extra` is a JSON null, not an empty object, and update would throw on it.
    if (extra.is_object()) raw.update(extra);
    auto error = Builders::PlaceRoadObjects(g.world, {{kind, at, raw}}, nullptr);
    ASSERT_FALSE(error) << *error;
  }
};

TEST_F(Obstacles, ABallSurvivesItsLivesAndBurstsAtTheNextKnock) {
  Place("ball", {0, 5});
  Ball* ball = g.world.FindObjectOfType<Ball>();
  ASSERT_TRUE(ball);
  ASSERT_EQ(ball->livesCount, 3);
  ASSERT_TRUE(ball->particlesTemplate);
  // The three knocks take the lives to 2, 1 and 0. Zero lives still leaves a whole ball; only the
  // fourth knock, which brings the count to -1, starts the burst. The fifth must not lower it to
  // -2.
  for (int knock = 1; knock <= 3; ++knock) {
    ball->Explode();
    EXPECT_FALSE(ball->isDestroying) << "knock " << knock;
  }
  EXPECT_EQ(Count("Ball knocked"), 3);
  ball->Explode();
  EXPECT_TRUE(ball->isDestroying);
  ball->Explode();  // while breaking: nothing more
  EXPECT_EQ(ball->livesCount, -1);
  EXPECT_TRUE(g.world.FindObject("Ball")) << "0.05 s before it goes";
  Seconds(0.1f);
  EXPECT_FALSE(g.world.FindObject("Ball"));
  EXPECT_EQ(Count("Ball burst"), 1);
}

TEST_F(Obstacles, ABallHitByTheBodyAndAWheelAtOnceLosesTwoLives) {
  Place("ball", {0, 5}, {{"lives", 2}});
  Ball* ball = g.world.FindObjectOfType<Ball>();
  auto& body = Solid("Body");
  auto& wheel = Solid("Wheel");
  // Each side has its own destroyer and reports the same ball with no frame in between. Both
  // reports count, 2 to 1 to 0, so contacts in one moment are not merged into a single knock.
  for (eng::Collider2D* side : {&body, &wheel}) {
    auto* destroyer = side->object().AddComponent<Car::Road::RoadObjectDestroyer>();
    destroyer->OnCollisionEnter2D(From(*ball->object().GetComponent<eng::Collider2D>()));
  }
  EXPECT_EQ(ball->livesCount, 0);
}

TEST_F(Obstacles, ABoxIsOutOfTheSimulationForTwoSecondsThenBurstsOnce) {
  Place("box", {0, 5});
  Box* box = g.world.FindObjectOfType<Box>();
  auto* body = box->object().GetComponent<eng::Rigidbody2D>();
  g.Frames(1);
  EXPECT_FALSE(body->simulated());
  // One frame and 1.9 s stay just short of the two seconds; the further 0.2 s below passes them.
  Seconds(1.9f);
  EXPECT_FALSE(body->simulated()) << "cannot be hit yet";
  EXPECT_NEAR(box->transform().position().y, 5, 1e-4) << "nor does it fall";
  Seconds(0.2f);
  EXPECT_TRUE(body->simulated());
  box->Explode();
  // The second call comes before the first burst has run its course, and the single log line at
  // the end shows that it added nothing.
  box->Explode();
  Seconds(0.1f);
  EXPECT_FALSE(g.world.FindObject("Box"));
  EXPECT_EQ(Count("Box burst"), 1);
}

TEST_F(Obstacles, APlainBreakableGoesAtOnceAndOnlyOnce) {
  auto* o = g.world.CreateObject("Plain");
  auto* plain = o->AddComponent<DestroyableObject>();
  // No frame runs between this call and the lookup, so a plain breakable has to be gone when
  // Explode returns, unlike the ball with its short delay.
  plain->Explode();
  EXPECT_FALSE(g.world.FindObject("Plain"));
}

TEST_F(Obstacles, ACranesLegsAreReleasedOnceAndFlyApart) {
  Place("crane", {0, 0});
  auto* crane = g.world.FindObjectOfType<DestroyableCrane>();
  ASSERT_TRUE(crane);
  EXPECT_TRUE(crane->isEnable);
  ASSERT_EQ(crane->jointsToDestroy.size(), 2u);
  auto& part = Solid("CarPart");
  part.object().AddComponent<Car::Items::CarItem>();
  crane->OnCollisionEnter2D(From(part));
  // The same contact again, as a car with several parts would give it. The break is logged once,
  // so the second report finds the crane already broken.
  crane->OnCollisionEnter2D(From(part));
  EXPECT_TRUE(crane->isDestroy);
  EXPECT_EQ(Count("Crane broken"), 1);
  // The list keeps its entries after the break; it is the references in it that turn empty, so
  // code walking the list has to test each one.
  for (auto& joint : crane->jointsToDestroy) EXPECT_FALSE(joint) << "destroyed";
  g.Frames(2);
  EXPECT_LT(crane->leftLeg->velocity().x, 0);
  EXPECT_GT(crane->rightLeg->velocity().x, 0);
  EXPECT_GT(crane->leftLeg->angularVelocity(), 0) << "both turn the same way";
  EXPECT_GT(crane->rightLeg->angularVelocity(), 0);
}

TEST_F(Obstacles, AGroundLandingSoundsAsLoudAsItLandsAndOnlyOnADestroyableCrane) {
  // The volume is the squared speed over 1000: 10 * 10 / 1000 = 0.1, and 30, 40 gives 2500 / 1000
  // = 2.5. Five times the speed is therefore 25 times as loud.
  EXPECT_FLOAT_EQ(DestroyableCrane::GroundSoundVolume({10, 0}), 0.1f);
  EXPECT_FLOAT_EQ(DestroyableCrane::GroundSoundVolume({30, 40}), 2.5f) << "uncapped";
  auto& ground = Solid("Ground");
  ground.object().AddComponent<GroundObject>();
  auto& part = Solid("CarPart");
  part.object().AddComponent<Car::Items::CarItem>();
  Place("crane", {0, 0}, {{"destroyable", false}});
  auto* still = g.world.FindObjectOfType<DestroyableCrane>();
  EXPECT_FALSE(still->isEnable);
  // With `destroyable` false, both kinds of contact are ignored: the ground makes no sound and the
  // car part breaks nothing.
  still->OnCollisionEnter2D(From(ground, {10, 0}));
  still->OnCollisionEnter2D(From(part));
  EXPECT_FALSE(still->isDestroy);
  EXPECT_EQ(Count("Crane Collide"), 0);
  // FindObjectOfType looks by type alone, so the first crane has to go at once or the next lookup
  // could return it again.
  g.world.DestroyImmediate(&still->object());
  Place("crane", {20, 0});
  auto* crane = g.world.FindObjectOfType<DestroyableCrane>();
  // A speed of 10 straight down the other axis gives the same 0.1, as only the length counts. The
  // log line carries it with six decimals.
  crane->OnCollisionEnter2D(From(ground, {0, 10}));
  EXPECT_EQ(Count("Crane Collide - 0.100000"), 1);
}

TEST_F(Obstacles, AFlyingObjectDriftsAtItsSpeedForEverAndFacesItsWay) {
  Place("flying", {0, 6}, {{"direction", "left"}, {"speed", 2}});
  auto* flier = g.world.FindObjectOfType<FlyingObject>();
  EXPECT_EQ(flier->directionX, -1);
  EXPECT_LT(flier->transform().localScale().x, 0);
  Seconds(3);
  // Two units a second to the left for 3 s is -6 from a start at 0. The tolerance allows for whole
  // frames not adding up to exactly 3 s.
  EXPECT_NEAR(flier->transform().position().x, -6, 0.05f);
  EXPECT_FLOAT_EQ(flier->transform().position().y, 6);
  EXPECT_FLOAT_EQ(flier->transform().position().z, 0);
  flier->SetFlyDirection(FlyDirection::ToRight);
  EXPECT_GT(flier->transform().localScale().x, 0);
}

TEST_F(Obstacles, AFlierMovesByItsStoredDirectionNotTheOneChosen) {
  auto* o = g.world.CreateObject("Flier");
  auto* flier = o->AddComponent<FlyingObject>();
  flier->flyDirection = FlyDirection::ToLeft;  // chosen, but directionX was stored as +1
  Seconds(1);
  // The flier ends near +1, not -1: setting the field alone turns nothing, while SetFlyDirection
  // above also flips the picture.
  EXPECT_NEAR(o->transform().position().x, 1, 0.05f);
}

TEST_F(Obstacles, AuthoringPiecesAreGoneWhenTheRoadRuns) {
  g.world.CreateObject("Arrow")->AddComponent<FlyObjectArrow>();
  g.world.CreateObject("Palette")->AddComponent<ObjectsPallete>();
  EXPECT_TRUE(g.world.FindObject("Palette")) << "until its first frame";
  g.Frames(2);
  EXPECT_FALSE(g.world.FindObject("Arrow"));
  EXPECT_FALSE(g.world.FindObject("Palette"));
}

TEST_F(Obstacles, AnUnknownKindIsLoggedAndLeftOut) {
  // Place asserts that the builder returned no error, so an unknown kind must not fail the whole
  // placement; it leaves just a log line.
  Place("rocket", {0, 0});
  EXPECT_EQ(Count("Road object of unknown kind left out: rocket"), 1);
}
