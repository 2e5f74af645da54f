/*
 * Starts a record with part lists that are present but empty; Validate gives a decoded record with
 * missing lists the same shape, so they can be walked without a none check.
 */
#include "game/Scripts/LoaderStorage/CarData.h"

CarData::CarData(std::string _id, std::string _headId)
    : carId(std::move(_id)),
      headId(std::move(_headId)),
      dummyItem(std::make_shared<CarItemData>("dummy_item", Vec3{0, 0, 0}, Vec3{0, 0, 0},
                                              CarItemData::Screws(std::in_place))),
      CarItems_body(std::in_place),
      CarItems_engine(std::in_place),
      CarItems_accessory(std::in_place),
      CarItems_wheel(std::in_place) {}

void CarData::Validate() {
  for (Items* items : {&CarItems_body, &CarItems_engine, &CarItems_accessory, &CarItems_wheel}) {
    if (!items->has_value()) items->emplace();
  }
}
