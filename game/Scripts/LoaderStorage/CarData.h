// CarData: the saved car of one slot. Members are in declaration order, the
// order of the save file. None is nullopt for strings and arrays, nullptr for dummyItem and
// array elements. A CarData owns its entries (shared only with copies of the record).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/LoaderStorage/CarItemData.h"

struct CarData {
  using Items = std::optional<std::vector<std::shared_ptr<CarItemData>>>;

  std::optional<std::string> carId;        // the slot's car id
  std::optional<std::string> headId;       // the driver's head id
  std::shared_ptr<CarItemData> dummyItem;  // the driver figure; only its screws are used
  Items CarItems_body;
  Items CarItems_engine;
  Items CarItems_accessory;
  Items CarItems_wheel;

  // An all-none record, what a file without members decodes to.
  CarData() = default;
  // carId and headId as given, four empty part arrays and a dummyItem with id "dummy_item",
  // both positions zero and no screws.
  CarData(std::string _id, std::string _headId);

  // Replaces each part array that is none by an empty array; changes nothing else.
  void Validate();
};
