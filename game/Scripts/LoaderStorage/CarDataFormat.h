// The save-file form of a CarData: the mapping between
// the records and an MS-NRBF object graph, and the bytes of a whole file.
//
// Encoding: classes "CarData", "CarItemData", "ScrewData" of the game library and the
// 3-vector of the engine library (Vector3SerializationSurrogate), members in declaration
// order with the member types of the Part. A record object shared by two places (the same
// shared_ptr) is written once and referenced twice; so is a string equal to an earlier one.
//
// Decoding takes any graph whose root is a class named "CarData": classes and members match
// by name whatever library the file names, a missing member reads as none (or zero / false),
// members of the wrong kind, elements of the wrong class, arrays of rank other than 1 and
// reference cycles fail with the offset of the offending record. Objects shared in the file
// come back as one shared_ptr. Decoding does not Validate.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"
#include "game/Scripts/LoaderStorage/CarData.h"

eng::nrbf::Graph CarDataToGraph(const CarData& car);
eng::nrbf::Expected<CarData> CarDataFromGraph(const eng::nrbf::Graph& graph);

eng::nrbf::Expected<std::vector<std::uint8_t>> EncodeCarData(const CarData& car);
eng::nrbf::Expected<CarData> DecodeCarData(std::span<const std::uint8_t> bytes);
