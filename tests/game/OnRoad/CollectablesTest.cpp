// Coins and fuel cans, and the car's collector with its pooled sparkles.
#include "OnRoadWorld.h"
#include "Scripts/Car/ItemsCollector.h"
#include "Scripts/Car/RaceCar.h"
#include "Scripts/Road/Collectables/ItemCoin.h"
#include "Scripts/Road/Collectables/ItemFuel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace Road::Collectables;

// Holds a collector with its own body and a race car that serves only as the fuel tank. Tests
// either move the collector onto an item and let the physics report the contact, or call Touch to
// run the collector's handler directly.
struct Collect : OnRoadWorld {
  Car::ItemsCollector* collector = nullptr;
  Car::RaceCar* raceCar = nullptr;

  void SetUp() override {
    OnRoadWorld::SetUp();
    auto* carObject = g.world.CreateObject("RaceCar");
    raceCar = carObject->AddComponent<Car::RaceCar>();
    raceCar->isGameOver = true;  // no burning: the tank changes only by the cans
    auto* o = g.world.CreateObject("Collector");
    // Inactive until the three effects are assigned, so the collector does not wake without them.
    o->SetActive(false);
    auto* body = o->AddComponent<eng::Rigidbody2D>();
    body->SetGravityScale(0);
    auto* circle = o->AddComponent<eng::CircleCollider2D>();
    circle->radius = 0.1f;
    circle->offset = {0, -50};  // out of the way: the two boxes below do the touching
    collector = o->AddComponent<Car::ItemsCollector>();
    collector->coinEffect = Effect("Sparkle");
    collector->coinEffect_silver = Effect("SilverSparkle");
    collector->fuelEffect = Effect("Splash");
    o->SetActive(true);
  }
  // Builds an inactive effect for the collector to play. It emits five particles at once, each
  // living 0.3 s, and does not loop, so it has ended well within the second that the pool test
  // waits.
  eng::ParticleSystem* Effect(const char* name) {
    auto* o = g.world.CreateObject(name);
    o->SetActive(false);
    auto* ps = o->AddComponent<eng::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 5}};
    ps->startLifetime = {0.3f, 0.3f};
    ps->maxParticles = 5;
    return ps;
  }
  // Returns the item still inactive, so a test can set its value, type or icon before Wake
  // activates it.
  template <class T>
  T* Item(eng::Vec2 at) {
    auto* o = g.world.CreateObject("Item");
    o->SetActive(false);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* trigger = o->AddComponent<eng::CircleCollider2D>();
    trigger->radius = 0.4f;
    trigger->isTrigger = true;
    auto* item = o->AddComponent<T>();
    return item;
  }
  static void Wake(CollectableItem* item) { item->object().SetActive(true); }
  void Touch(CollectableItem* item) {
    collector->OnTriggerEnter2D(*item->object().GetComponent<eng::Collider2D>());
  }
};

TEST_F(Collect, ACoinIsTakenOnceWhenTwoOfTheCarsCollidersTouchItInTheSameStep) {
  // Two boxes to the left and right of the collector's centre both overlap the coin once the
  // collector jumps to its place, so one step reports two contacts.
  for (float x : {-0.2f, 0.2f})
    collector->object().AddComponent<eng::BoxCollider2D>()->offset = {x, 0};
  auto* coin = Item<ItemCoin>({5, 0});
  Wake(coin);
  g.Frames(2);
  collector->transform().SetPosition({5, 0, 0});
  g.Frames(3);
  EXPECT_EQ(Count("Collected coin"), 1);
  // One sparkle means the second contact was dropped before the effect, not only before the log
  // line.
  EXPECT_EQ(collector->_coinEffects.size(), 1u);
  EXPECT_FALSE(g.world.FindObject("Item")) << "gone";
}

// The tank runs from -75, empty, to 75, full. 70 + 40 would be 110 and stops at 75. A can whose
// value is zero or negative gives the default 40 instead, so -75 becomes -35 in both of those
// rows, while a value of 10 is used as it is.
TEST_F(Collect, ACanFillsTheTankButNeverPastFull) {
  struct Case {
    float fuel, value, after;
  } cases[] = {{0, 40, 40},   {70, 40, 75},   {74.9f, 40, 75}, {-75, 40, -35},
               {-75, 0, -35}, {-75, -5, -35}, {0, 10, 10}};
  for (const Case& c : cases) {
    raceCar->_currentFuelValue = c.fuel;
    auto* can = Item<ItemFuel>({0, 0});
    can->valueFloat = c.value;
    Wake(can);
    EXPECT_EQ(can->type, CollectableItemType::Fuel);
    Touch(can);
    Touch(can);  // a second collider in the same step adds nothing
    EXPECT_FLOAT_EQ(raceCar->_currentFuelValue, c.after) << c.fuel << " + " << c.value;
    g.Frames(1);
  }
}

TEST_F(Collect, ATakenCanRemovesItsIconFromTheBarAndACanWithoutOneIsFine) {
  auto* icon = g.world.CreateObject("FuelIcon");
  auto* can = Item<ItemFuel>({0, 0});
  can->progressbarIcon = icon;
  Wake(can);
  auto* bare = Item<ItemFuel>({3, 0});
  Wake(bare);
  // The first can has an icon to remove and the second has none; both must still count as
  // collected.
  Touch(can);
  Touch(bare);
  g.Frames(1);
  EXPECT_FALSE(g.world.FindObject("FuelIcon"));
  EXPECT_EQ(Count("Collected fuel"), 2);
}

TEST_F(Collect, SparklesComeFromAPoolThatGrowsOnlyWhileAllArePlaying) {
  // All three start in the same frame, so none is free for reuse and each call has to add one.
  for (int i = 0; i < 3; ++i) collector->PlayEffect(CollectableItemType::Coin, {float(i), 0, 0});
  EXPECT_EQ(collector->_coinEffects.size(), 3u) << "three at once";
  eng::ParticleSystem* oldest = collector->_coinEffects.front().get();
  Seconds(1);
  EXPECT_FALSE(oldest->isPlaying());
  collector->PlayEffect(CollectableItemType::Coin, {9, 1, 0});
  EXPECT_EQ(collector->_coinEffects.size(), 3u) << "reused";
  // The list is kept in order of use: a reused effect moves from the front to the back, which
  // leaves the one played longest ago at the front.
  EXPECT_EQ(collector->_coinEffects.back().get(), oldest);
  EXPECT_TRUE(oldest->isPlaying());
  EXPECT_FLOAT_EQ(oldest->transform().position().x, 9);
  collector->PlayEffect(CollectableItemType::CoinSilver, {0, 0, 0});
  collector->PlayEffect(CollectableItemType::Fuel, {0, 0, 0});
  EXPECT_EQ(collector->_coinEffects_silver.size(), 1u);
  EXPECT_EQ(collector->_fuelEffects.size(), 1u);
}

TEST_F(Collect, AnItemOfNoKnownKindIsLeftAlone) {
  auto* odd = Item<ItemCoin>({0, 0});
  // The type is set to a value outside the enum before waking. The collector logs the number and
  // leaves the item uncollected.
  odd->type = CollectableItemType(7);
  Wake(odd);
  Touch(odd);
  g.Frames(1);
  EXPECT_FALSE(odd->isCollected);
  EXPECT_EQ(Count("Collectable type out of range: 7"), 1);
}
