// Hand-made saves that share data by reference: each is refused, names its offset, and costs
// no more memory to refuse than a fixed multiple of its size (counted by AllocationCounter).
#include <gtest/gtest.h>

#include <utility>

#include "game/Scripts/LoaderStorage/CarDataFormat.h"
#include "tests/AllocationCounter.h"
#include "tests/DecodeBound.h"
#include "tests/game/LoaderStorage/HostileSaves.h"

namespace {

template <class F>
std::size_t AllocatedBy(F&& f) {
  // Forwarding keeps the callable's value category; it runs inside CountedBy, so the count covers
  // what the callable allocates and not the building of the test data.
  return allocation::CountedBy(std::forward<F>(f));
}

using decode_bound::kAllocatedBase;
using decode_bound::kAllocatedPerInputByte;

}  // namespace

TEST(HostileSave, EverySharedReferenceIsChargedNotExpanded) {
  for (const auto& [name, bytes] : hostile::All()) {
    SCOPED_TRACE(name + ", " + std::to_string(bytes.size()) + " bytes");
    // A larger file would be refused for its size alone, and the sharing inside it would never be
    // exercised.
    ASSERT_LT(bytes.size(), kMaxSaveBytes) << "small enough to be a save";
    // Declared outside the lambda so that the result can still be inspected once counting has
    // ended.
    eng::nrbf::Expected<CarData> car = eng::nrbf::Error{};
    const std::size_t used = AllocatedBy([&] { car = DecodeCarData(bytes); });
    EXPECT_FALSE(car.ok());
    if (!car.ok()) {
      // The offset has to lie strictly inside the file, which shows that decoding stopped at a
      // record part way through and not at the very start or end.
      EXPECT_GT(car.error().offset, 0u) << car.error().ToString();
      EXPECT_LT(car.error().offset, bytes.size()) << car.error().ToString();
    }
    // The limit grows linearly with the file, plus a fixed base for costs that do not depend on
    // its size. Copying shared data out per use would break it: 1000 parts sharing one 30,000-byte
    // string would come to about 30 MB from a file not much longer than the string.
    EXPECT_LE(used, kAllocatedPerInputByte * bytes.size() + kAllocatedBase)
        << used / bytes.size() << " bytes allocated per input byte";
  }
}

// The same builders with 10 parts instead of 1000 must decode, so the refusals above come from the
// amount of sharing and not from a malformed stream or a ban on references.
TEST(HostileSave, TheSameShapesDecodeWhenSmall) {
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> small = {
      {"shared_metadata", hostile::SharedMetadata(10)},
      {"shared_string", hostile::SharedString(10)},
      {"shared_screw_array", hostile::SharedScrewArray(10)},
      {"shared_parts_array", hostile::SharedPartsArray(10)}};
  for (const auto& [name, bytes] : small) {
    auto car = DecodeCarData(bytes);
    ASSERT_TRUE(car.ok()) << name << ": " << car.error().ToString();
    EXPECT_EQ(car->CarItems_body->size(), 10u) << name;
  }
  auto shared = DecodeCarData(hostile::SharedPartsArray(10));
  // All four arrays refer to one array record whose entries all refer to one part, so the first
  // body entry and the last wheel entry must be the same pointer. The loop's ASSERT has already
  // shown that this input decodes.
  EXPECT_EQ((*shared->CarItems_body)[0], (*shared->CarItems_wheel)[9]) << "one part, shared";
}

TEST(HostileSave, AnOrdinaryCarStaysFarBelowTheBound) {
  CarData car("car_red", "head_girl");
  for (int i = 0; i < 40; ++i) {
    CarItemData::Screws screws(std::in_place);
    for (int s = 0; s < 4; ++s) screws->push_back(std::make_shared<ScrewData>(s % 2 == 0));
    // The ids repeat after seven parts (part 7 is "part_0" again), while each part has its own
    // four screws, 160 in all.
    car.CarItems_body->push_back(std::make_shared<CarItemData>(
        "part_" + std::to_string(i % 7), Vec3{0.5f, 1, 0}, Vec3{2, 3, 0}, screws));
  }
  const auto bytes = *EncodeCarData(car);
  // A failing ASSERT returns from the lambda only, so the memory check below still runs.
  const std::size_t used = AllocatedBy([&] { ASSERT_TRUE(DecodeCarData(bytes).ok()); });
  EXPECT_LE(used, kAllocatedPerInputByte * bytes.size() + kAllocatedBase);
}

// Each cap is tried one past its limit, where decoding must fail with the matching message, and
// exactly at its limit, where it must succeed.
TEST(HostileSave, CapsOnPartsScrewsIdsAndSize) {
  struct Case {
    std::string name;
    CarData car;
    const char* message;
  };
  // Each call varies one quantity and keeps the others small, so a refusal can come from one cap
  // only. Every part and screw is a separate record, so no sharing is involved.
  auto withParts = [](std::size_t parts, std::size_t screws, std::size_t idBytes) {
    CarData car(std::string(idBytes, 'c'), "head");
    for (std::size_t i = 0; i < parts; ++i) {
      CarItemData::Screws s(std::in_place);
      for (std::size_t k = 0; k < screws; ++k) s->push_back(std::make_shared<ScrewData>(true));
      car.CarItems_wheel->push_back(std::make_shared<CarItemData>("w", Vec3{}, Vec3{}, s));
    }
    return car;
  };
  const std::vector<Case> cases = {
      {"parts", withParts(kMaxParts + 1, 0, 4), "parts a car may have"},
      {"screws", withParts(1, kMaxScrewsPerPart + 1, 4), "screws a part may have"},
      {"id", withParts(0, 0, kMaxIdBytes + 1), "an id may have"}};
  for (const Case& c : cases) {
    auto bytes = EncodeCarData(c.car);
    // The encoder does not enforce these caps; a car over a limit encodes, and it is decoding that
    // refuses it.
    ASSERT_TRUE(bytes.ok());
    auto decoded = DecodeCarData(*bytes);
    ASSERT_FALSE(decoded.ok()) << c.name;
    EXPECT_NE(decoded.error().message.find(c.message), std::string::npos)
        << decoded.error().ToString();
    EXPECT_GT(decoded.error().offset, 0u);
  }
  const std::vector<Case> fit = {{"parts", withParts(kMaxParts, 0, 4), ""},
                                 {"screws", withParts(1, kMaxScrewsPerPart, 4), ""},
                                 {"id", withParts(0, 0, kMaxIdBytes), ""}};
  for (const Case& c : fit) EXPECT_TRUE(DecodeCarData(*EncodeCarData(c.car)).ok()) << c.name;
  std::vector<std::uint8_t> big = *EncodeCarData(withParts(0, 0, 4));
  // Pads a small valid save with zero bytes to one byte past the limit, 262145, so its size is the
  // only cap it exceeds.
  big.resize(kMaxSaveBytes + 1);
  auto tooBig = DecodeCarData(big);
  ASSERT_FALSE(tooBig.ok());
  EXPECT_NE(tooBig.error().message.find("more than the 262144 a save may hold"), std::string::npos);
}
