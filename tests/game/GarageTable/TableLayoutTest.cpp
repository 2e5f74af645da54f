// Every control of the parts table is at least 12 mm across on the phone and the tablet,
// whatever the canvas's width/height match; the cards stay off the layers the garage's tools
// pick parts on. The garage's own round buttons are measured in the built garage
// (tests/game/Garage/ControlSizeTest.cpp).
#include <gtest/gtest.h>

#include "Content/GameContent.h"
#include "GarageTableWorld.h"
#include "Scripts/Garage/Table/DummySelector.h"
#include "Scripts/Garage/Table/TableItem.h"
#include "engine/physics/LayerMask.h"

namespace garage_table_test {
namespace {

// A screen to lay the table out on, with the smallest control size allowed there.
struct Device {
  const char* name;
  eng::Screen screen;
  // Worked out as dpi * 12 / 25.4 and rounded up: 400 dpi gives 188.98, so 189, and 264 dpi gives
  // 124.7, so 125.
  float minPixels;  // 12 mm at its dpi
};

// The parameter pairs a device with a canvas match value. The world is not the base class here,
// because its screen depends on the parameter.
class TableLayoutTest : public testing::TestWithParam<std::tuple<Device, float>> {};

// Measures in screen pixels, after canvas scaling, and names the object on failure as many are
// checked in one test.
void ExpectAtLeast(const eng::Object& o, float pixels) {
  const eng::Rect r = o.GetComponent<eng::RectTransform>()->screenRect();
  EXPECT_GE(r.width, pixels) << o.name();
  EXPECT_GE(r.height, pixels) << o.name();
}

TEST_P(TableLayoutTest, EveryButtonAndCardIsAtLeast12mmAcross) {
  const auto& [device, match] = GetParam();
  // A world made inside the test body so that it can take the device's screen. The empty TestBody
  // is needed because gtest leaves it pure virtual.
  struct World : GarageTableWorld {
    explicit World(const eng::Screen& s) : GarageTableWorld(s) {}
    void TestBody() override {}
  } w(device.screen);
  // Set before the table is built and frames run, so the sizes measured below come from this match
  // value.
  w.canvas->GetComponent<eng::Canvas>()->matchWidthOrHeight = match;
  auto table = w.BuildTable();
  w.Seconds(0.6f);

  int buttons = 0, cards = 0;
  // True includes inactive objects here and in the searches below; the tables not on show are
  // measured too.
  for (auto* b : w.canvas->GetComponentsInChildren<UIButtonScale>(true)) {
    ExpectAtLeast(b->object(), device.minPixels);
    ++buttons;
  }
  EXPECT_EQ(buttons, 5) << "the five categories";
  auto& panel = table.controller->object();
  // A mask with layer 0 alone; a part picture on that layer could be picked up by a tool.
  const uint32_t toolLayers = eng::LayerMask::Of(0);
  for (auto* card : panel.GetComponentsInChildren<Garage::Table::TableItem>(true)) {
    ExpectAtLeast(card->object(), device.minPixels);
    for (auto* part : card->object().GetComponentsInChildren<Car::Items::CarItem>(true)) {
      EXPECT_FALSE(eng::LayerMask::Contains(toolLayers, part->object().layer()));
      EXPECT_EQ(part->screwsTransform.get(), nullptr) << "cards show no screw points";
    }
    ++cards;
  }
  for (auto* card : panel.GetComponentsInChildren<Garage::Table::DummySelector>(true)) {
    ExpectAtLeast(card->object(), device.minPixels);
    ++cards;
  }
  // The expected count comes from the loaded catalogue, so new parts or heads need no change here
  // but must get a card.
  const Catalogue& catalogue = GameContent::Current()->catalogue;
  size_t expected = catalogue.heads->items->size();
  for (const auto& list :
       {catalogue.bodies, catalogue.engines, catalogue.wheels, catalogue.accessories})
    expected += list->items->size();
  EXPECT_EQ(cards, static_cast<int>(expected)) << "every part and head of the catalogue";
}

INSTANTIATE_TEST_SUITE_P(Devices, TableLayoutTest,
                         testing::Combine(testing::Values(Device{"phone", kPhone, 189},
                                                          Device{"tablet", kTablet, 125}),
                                          testing::Values(0.f, 0.5f, 1.f)),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, hence the
                           // match times ten: 0.5 becomes "phone_match5".
                           return std::string(std::get<0>(info.param).name) + "_match" +
                                  std::to_string(int(std::get<1>(info.param) * 10));
                         });

}  // namespace
}  // namespace garage_table_test
