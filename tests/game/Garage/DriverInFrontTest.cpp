// In the garage, the driver's face and the figure's screws draw in front of every part, even
// of parts dropped after the figure (each drop draws above everything before it): a child
// always sees the driver and whether he is fastened.
#include "../CarModel/OverTheDriver.h"
#include "GarageWorld.h"

namespace garage_test {
namespace {

using Car::Items::CarItem;

// A phone of a quarter of the usual pixels, so that each frame drawn is quick.
const eng::Screen kSmallPhone{1170, 540, 200, {}};

struct DriverInFrontTest : GarageWorld {
  eng::RenderSystem* render = nullptr;

  void SetUp() override {
    render = &g.world.AddSystem(
        std::make_unique<eng::RenderSystem>(kSmallPhone.width, kSmallPhone.height));
    render->SetDrawing(false);  // frames are drawn only where the test looks
    Enter(kSmallPhone);
  }
  // Dropped as a release over the car drops it: snapped, ordered above the car, screwed.
  CarItem* DropAt(const std::string& id, eng::Vec2 local) {
    const eng::Vec3 origin = garage->carObject->transform().position();
    CarItem* item = NewPart(id, {origin.x + local.x, origin.y + local.y, 0});
    garage->CorrectObjectPosition(item->object());
    return item;
  }
};

TEST_F(DriverInFrontTest, TheFaceAndTheFiguresScrewsShowOverPartsDroppedAfterThem) {
  std::vector<CarItem*> dropped;
  for (const PartOverTheDriver& p : kPartsOverTheDriver) dropped.push_back(DropAt(p.id, p.local));
  Seconds(1.2f);  // landed, screwed, the screw effects gone
  for (size_t i = 1; i < dropped.size(); ++i)
    EXPECT_GT(dropped[i]->GetSortOrder(), dropped[i - 1]->GetSortOrder())
        << "a later drop still draws above the earlier ones";

  FrameProbe probe{g.world, *render};
  Car::Dummy& figure = *garage->carObject->dummy;
  ExpectTheDriverSeen(probe, *eng::Camera::main(), figure, dropped);

  // A touch on the face still lifts a part by the parts' own orders, never the figure.
  CarItem* picked = Garage::ObjectDragger::GetTouchItem(FaceOf(figure), dragger->draggingLayerMask);
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked, dropped[4]) << "the accessory, the top class over the face";
}

}  // namespace
}  // namespace garage_test
