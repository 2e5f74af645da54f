// The save path's fast lane, internal to the records library (CarDataFormat.cpp uses it).
//
// LeanEncode writes a CarData straight to bytes, the very bytes the graph route
// (Write(CarDataToGraph(car))) gives, into one buffer sized once from the car.
//
// LeanDecode reads the encodings that writers of this game's saves make (ours and Mono's:
// every record of the four classes with its exact member layout) straight into a CarData,
// keeping strings as views of the input until the car is built and the car's parts and
// screws in one block each. It accepts a file only when the graph route accepts it and gives
// the same car; anything else, a damaged file or merely an unusual encoding, returns none
// and the caller takes the graph route, which names what is wrong and where.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/Scripts/LoaderStorage/CarData.h"

std::vector<std::uint8_t> LeanEncode(const CarData& car);
std::optional<CarData> LeanDecode(std::span<const std::uint8_t> bytes);
