/*
 * Checks how the global counter turns into drawing order. Each part uses two consecutive values,
 * one for itself and one for its screws, so the screws draw directly above their part and below
 * the next one. The counter starts at the lowest 32-bit value, and the order read back is its low
 * 16 bits.
 */
#include "CarModelWorld.h"
#include "engine/render/SortingGroup.h"

using Scenes::GarageSceneManager;

struct SortOrder : CarModelWorld {};

TEST_F(SortOrder, AfterAResetTheFirstPartDrawsAtOneAndItsScrewsAtTwo) {
  GarageSceneManager::ResetGlobalSortOrder();
  EXPECT_EQ(GarageSceneManager::globalSortOrderItems, INT32_MIN);
  auto* body = Part("body_jeep");
  auto* group = body->screwsTransform->object().GetComponent<eng::SortingGroup>();
  EXPECT_FALSE(group->enabled());
  GarageSceneManager::CorrectSortOrder(body->object());
  EXPECT_EQ(GarageSceneManager::globalSortOrderItems, INT32_MIN + 2);
  // INT32_MIN + 1 is 0x80000001, whose low half is 0x0001.
  EXPECT_EQ(body->GetSortOrder(), 1) << "-2^31 + 1 keeps its low 16 bits";
  EXPECT_TRUE(group->enabled());
  EXPECT_EQ(group->sortingOrder, 2);
}

TEST_F(SortOrder, ThePartAfterALoadedCarOfNPartsGetsTwoNPlusOne) {
  GarageSceneManager::ResetGlobalSortOrder();
  LoadedCar("car_red");  // five parts
  auto* engine = Part("engine_v2");
  GarageSceneManager::CorrectSortOrder(engine->object());
  // Five parts use ten values, so this part gets 11 and its screws 12. The engine's skeleton mesh
  // must carry the part's order too.
  EXPECT_EQ(engine->GetSortOrder(), 11);
  EXPECT_EQ(engine->skeletonController->meshRenderer->sortingOrder, 11);
  EXPECT_EQ(engine->skeletonController->meshRenderer->sortingLayerName, "Car");
  EXPECT_EQ(engine->screwsTransform->object().GetComponent<eng::SortingGroup>()->sortingOrder, 12);
}

TEST_F(SortOrder, AnObjectWithoutAPartUsesNoCounterValues) {
  GarageSceneManager::ResetGlobalSortOrder();
  GarageSceneManager::CorrectSortOrder(*g.world.CreateObject("plain"));
  EXPECT_EQ(GarageSceneManager::globalSortOrderItems, INT32_MIN);
}

TEST_F(SortOrder, PartsLoadedLaterDrawAboveEarlierOnes) {
  auto* car = LoadedCar("car_blue");
  // Starting from 0 also demands that the first part's order is positive. The parents are walked
  // in the order body, engine, accessory, wheel.
  int last = 0;
  for (eng::Transform* parent : {car->bodyParent.get(), car->engineParent.get(),
                                 car->accessoryParent.get(), car->wheelParent.get()})
    for (auto* item : parent->object().GetComponentsInChildren<Car::Items::CarItem>()) {
      EXPECT_GT(item->GetSortOrder(), last);
      last = item->GetSortOrder();
    }
}
