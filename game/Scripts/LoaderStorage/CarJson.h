// The JSON form of a saved car that carsave prints and reads:
//   {"carId": s, "headId": s, "dummyItem": item, "CarItems_body": [item...],
//    "CarItems_engine": [...], "CarItems_accessory": [...], "CarItems_wheel": [...]}
//   item = {"id": s, "localPosition": [x,y,z], "globalPosition": [x,y,z], "screws": [bool...]}
// None is null (a missing key reads as null too). Floats are printed in the shortest form that
// reads back to the same 32-bit value; the non-finite ones as the strings "NaN", "Infinity",
// "-Infinity" (a NaN's payload bits are not kept).
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/Scripts/LoaderStorage/CarData.h"

// Keys keep their order; numbers are 32-bit floats so that text and value convert exactly.
using CarJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                     std::int64_t, std::uint64_t, float>;

CarJson CarToJson(const CarData& car);
// Throws std::runtime_error naming the offending key when the JSON does not have the shape.
CarData CarFromJson(const CarJson& json);
