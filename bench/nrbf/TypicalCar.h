// The typical car of the round-trip bench: ten parts (a body, an engine, four accessories,
// four wheels) with their screws, as RoundTrip.cs builds it on the Mono side.
#pragma once

#include "game/Scripts/LoaderStorage/CarData.h"

inline CarData TypicalCar() {
  CarData car("car_green", "head_boy");
  auto screws = [](std::initializer_list<bool> states) {
    CarItemData::Screws s(std::in_place);
    for (bool b : states) s->push_back(std::make_shared<ScrewData>(b));
    return s;
  };
  auto part = [&](CarData::Items& items, const char* id, float x, float y,
                  std::initializer_list<bool> states) {
    items->push_back(
        std::make_shared<CarItemData>(id, Vec3{x, y, 0}, Vec3{x + 3.2f, y + 1, 0}, screws(states)));
  };
  car.dummyItem->screws = screws({true, true, false});
  part(car.CarItems_body, "body_jeep", 0, 0.5f, {true, true, true, false, true, false});
  part(car.CarItems_engine, "engine_v8", 1, 0.5f, {true, false});
  part(car.CarItems_accessory, "acc_spoiler", -1.5f, 1.5f, {true});
  part(car.CarItems_accessory, "acc_light", 1.5f, 1, {true});
  part(car.CarItems_accessory, "acc_flag", -1, 2, {false});
  part(car.CarItems_accessory, "acc_horn", 0.5f, 1.5f, {true, false});
  part(car.CarItems_wheel, "wheel_big", -1.5f, -0.5f, {true});
  part(car.CarItems_wheel, "wheel_big", 1.5f, -0.5f, {true});
  part(car.CarItems_wheel, "wheel_small", -0.5f, -0.5f, {false});
  part(car.CarItems_wheel, "wheel_small", 0.5f, -0.5f, {true});
  return car;
}
