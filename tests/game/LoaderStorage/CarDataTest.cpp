/*
 * Checks which parts of a car record may be none and which may not. The two-argument CarData
 * constructor fills everything: four empty part arrays and a dummyItem with its own empty screws.
 * A default-constructed CarData leaves gaps, and Validate then closes just the array gaps, without
 * touching arrays that already hold something, dummyItem or the ids.
 */
#include "game/Scripts/LoaderStorage/CarData.h"

#include <gtest/gtest.h>

TEST(CarData, ANewCarHasEmptyArraysAndTheDriverEntry) {
  CarData car("car_1", "head_1");
  EXPECT_EQ(car.carId, "car_1");
  EXPECT_EQ(car.headId, "head_1");
  for (const CarData::Items* items :
       {&car.CarItems_body, &car.CarItems_engine, &car.CarItems_accessory, &car.CarItems_wheel}) {
    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it holds
    // nothing.
    ASSERT_TRUE(items->has_value());
    EXPECT_TRUE((*items)->empty());
  }
  ASSERT_NE(car.dummyItem, nullptr);
  EXPECT_EQ(car.dummyItem->id, "dummy_item");
  EXPECT_EQ(car.dummyItem->localPosition, Vec3(0, 0, 0));
  EXPECT_EQ(car.dummyItem->globalPosition, Vec3(0, 0, 0));
  ASSERT_TRUE(car.dummyItem->screws.has_value());
  EXPECT_TRUE(car.dummyItem->screws->empty());
}

TEST(CarData, RecordConstructorsStoreTheirArguments) {
  CarItemData::Screws screws(std::in_place);
  screws->push_back(std::make_shared<ScrewData>(true));
  // A null entry is legal in a screws list and is stored like the others.
  screws->push_back(nullptr);
  CarItemData item("wheel_3", Vec3(1, 2, 3), Vec3(4, 5, 6), screws);
  EXPECT_EQ(item.id, "wheel_3");
  EXPECT_EQ(item.localPosition, Vec3(1, 2, 3));
  EXPECT_EQ(item.globalPosition, Vec3(4, 5, 6));
  EXPECT_EQ(item.screws, screws);  // the very same screw records
  EXPECT_TRUE(ScrewData(true).isActive);
  EXPECT_FALSE(ScrewData(false).isActive);
  // A part without a screws list stays none, which differs from the empty list that dummyItem
  // gets.
  EXPECT_FALSE(CarItemData(std::nullopt, {}, {}, std::nullopt).screws.has_value());
}

TEST(CarData, ValidateReplacesNoneArraysByEmptyOnes) {
  CarData car;
  car.Validate();
  EXPECT_TRUE(car.CarItems_body.has_value() && car.CarItems_body->empty());
  EXPECT_TRUE(car.CarItems_engine.has_value() && car.CarItems_engine->empty());
  EXPECT_TRUE(car.CarItems_accessory.has_value() && car.CarItems_accessory->empty());
  EXPECT_TRUE(car.CarItems_wheel.has_value() && car.CarItems_wheel->empty());
  EXPECT_EQ(car.dummyItem, nullptr);  // stays none
  EXPECT_FALSE(car.carId.has_value());
}

TEST(CarData, ValidateKeepsExistingArrays) {
  CarData car("c", "h");
  auto body = std::make_shared<CarItemData>("b", Vec3{}, Vec3{}, std::nullopt);
  car.CarItems_body->push_back(body);
  // Validate neither drops nor fills null entries, so the wheel array still has size 1 afterwards.
  car.CarItems_wheel->push_back(nullptr);
  car.dummyItem = nullptr;
  car.Validate();
  ASSERT_EQ(car.CarItems_body->size(), 1u);
  EXPECT_EQ((*car.CarItems_body)[0], body);
  ASSERT_EQ(car.CarItems_wheel->size(), 1u);
  EXPECT_EQ((*car.CarItems_wheel)[0], nullptr);
  EXPECT_EQ(car.dummyItem, nullptr);
}
