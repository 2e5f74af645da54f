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
//
// Decoding is bounded by the input. A file larger than kMaxSaveBytes is damaged by
// definition. The four part arrays together hold at most kMaxParts entries, a part at most
// kMaxScrewsPerPart screws, an id (carId, headId, a part's id) at most kMaxIdBytes bytes.
// Whatever the file shares by reference (an array, a string, an object) is either shared in
// the car or charged each time it is copied out: the car built holds at most
// kDecodedBytesPerByte bytes per input byte (plus kDecodedBaseBytes), and the MS-NRBF reader
// below it has its own bound (Reader.h). Running out of memory is a decoding error like any
// other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"
#include "game/Scripts/LoaderStorage/CarData.h"

inline constexpr std::size_t kMaxSaveBytes = 256 * 1024;
inline constexpr std::size_t kMaxParts = 100;
inline constexpr std::size_t kMaxScrewsPerPart = 64;
inline constexpr std::size_t kMaxIdBytes = 32 * 1024;
inline constexpr std::size_t kDecodedBytesPerByte = 32;
inline constexpr std::size_t kDecodedBaseBytes = 16 * 1024;

eng::nrbf::Graph CarDataToGraph(const CarData& car);
// `inputBytes` is the size of the stream the graph was read from; it sets the decoding bound.
eng::nrbf::Expected<CarData> CarDataFromGraph(const eng::nrbf::Graph& graph,
                                              std::size_t inputBytes = kMaxSaveBytes);

// The save path: straight between the records and the bytes where it can (CarDataLean.h),
// through the generic graph otherwise, with the same bytes, the same cars and the same errors.
eng::nrbf::Expected<std::vector<std::uint8_t>> EncodeCarData(const CarData& car);
eng::nrbf::Expected<CarData> DecodeCarData(std::span<const std::uint8_t> bytes);

// The graph route alone, what the save path must agree with (tests and the fuzzer compare).
eng::nrbf::Expected<std::vector<std::uint8_t>> EncodeCarDataViaGraph(const CarData& car);
eng::nrbf::Expected<CarData> DecodeCarDataViaGraph(std::span<const std::uint8_t> bytes);
