/*
 * Checks how parts in the garage are picked, lifted, dropped, thrown away and deleted. Most tests
 * press, move and lift a finger at a part's place on screen, then look at the dragger, the part's
 * parent and order, its screws and the sounds playing; the picking order is tested by calling the
 * pick function directly. A listener counts finished drags, which tells a drop on the car from one
 * on the table. The pointer-on-table flag is a static that tests set by hand, and whether it is
 * set before or after the press decides what is being tested.
 */
#include "GarageWorld.h"
#include "Scripts/Car/Items/ScrewAnimated.h"
#include "Scripts/Garage/ItemsDeleter.h"
#include "engine/physics/LayerMask.h"

namespace garage_test {
namespace {

using Car::Items::CarItem;
using Garage::GarageMode;
using Garage::ObjectDragger;

// The mask for layer 0, the layer the direct picks search.
constexpr uint32_t kParts = eng::LayerMask::Of(0);

struct DraggerTest : GarageWorld {
  int drops = 0;
  void SetUp() override {
    GarageWorld::SetUp();
    // The event is static and outlives the fixture while the handler holds this, so TearDown must
    // remove it or a later drag would count into a destroyed object.
    ObjectDragger::OnObjectDragEnded.Add(this, [this](eng::Object&) { ++drops; });
  }
  void TearDown() override {
    ObjectDragger::OnObjectDragEnded.Remove(this);
    GarageWorld::TearDown();
  }
  // Parts under test sit far from the car, where nothing else is.
  CarItem* Lone(const std::string& id, int16_t order, eng::Vec3 at = {30, 30, 0}) {
    // The default place matches the point {30, 30} that the pick test asks about.
    CarItem* item = NewPart(id, at);
    item->SetSortOrder(order);
    return item;
  }
};

struct PickCase {
  const char* name;
  // The position in this list is also the order of creation, which settles the case of two equal
  // orders.
  std::vector<std::pair<const char*, int16_t>> parts;  // made in this order, all on one point
  int picked;                                          // index into parts; -1 none
};

TEST_F(DraggerTest, PickPrefersAccessoryWheelEngineBodyThenTheHighestOrder) {
  // The kind of part decides first and the order only within a kind: a wheel at order 1 beats an
  // engine at 9, while of two bodies 7 beats 5.
  const PickCase cases[] = {
      {"an accessory under a wheel drawn above it", {{"acc_lamp", 1}, {"wheel_big", 9}}, 0},
      {"a wheel over an engine", {{"engine_v2", 9}, {"wheel_big", 1}}, 1},
      {"an engine over a body", {{"body_jeep", 9}, {"engine_v2", 1}}, 1},
      {"two bodies: the higher order", {{"body_jeep", 5}, {"body_buggy", 7}}, 1},
      {"two bodies, equal orders: the earlier hit", {{"body_buggy", 4}, {"body_jeep", 4}}, 0},
      {"an order of -1000 is never picked", {{"body_jeep", -1000}}, -1},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CarItem*> made;
    for (const auto& [id, order] : c.parts) made.push_back(Lone(id, order));
    CarItem* got = ObjectDragger::GetTouchItem({30, 30}, kParts);
    EXPECT_EQ(got, c.picked < 0 ? nullptr : made[c.picked]);
    // Removed at once, because the next case puts its parts on the same point.
    for (CarItem* item : made) g.world.DestroyImmediate(&item->object());
  }
}

TEST_F(DraggerTest, TheFigureIsNeverPickedNorDeleted) {
  eng::Object& figure = garage->carObject->dummy->object();
  const eng::Vec2 at = figure.transform().position().xy();
  // With the car's parts gone, a hit at this point could only come from the figure, so nullptr
  // shows that it is passed over and not merely covered.
  for (CarItem* item : garage->carObject->GetAllCarItems(false))
    g.world.DestroyImmediate(&item->object());
  EXPECT_EQ(ObjectDragger::GetTouchItem(at, kParts), nullptr);
  Press(*garage->buttonDelete);
  Down(ScreenOf(figure.transform().position()));
  Up(ScreenOf(figure.transform().position()));
  g.Frames(1);
  EXPECT_FALSE(figure.isDestroyed());
}

TEST_F(DraggerTest, ADroppedPartIsBusyForAThirdOfASecond) {
  CarItem* wheel = Parts(CarItemType::Wheel)[0];
  // Places the wheel without a finger and starts its busy time. At 0.22 s it already rests on its
  // cell, so the position read next holds for both presses, the refused one and the accepted one.
  garage->CorrectObjectPosition(wheel->object());
  Seconds(0.22f);  // settled on its cell
  const eng::Vec2 at = ScreenOf(wheel->transform().position());
  Down(at);
  EXPECT_FALSE(dragger->IsDragging()) << "a busy part was lifted";
  Up(at);
  Seconds(0.1f);  // 0.34 s after the drop
  Down(at);
  EXPECT_EQ(dragger->_dragObject.get(), &wheel->object());
  Up(at);
}

TEST_F(DraggerTest, LiftingAPartClearsItsOwnScrewsOnly) {
  CarItem* wheel = Parts(CarItemType::Wheel)[0];
  CarItem* body = Parts(CarItemType::Body)[0];
  // The screw has to be fastened beforehand, or finding it loose after the lift would prove
  // nothing.
  ASSERT_TRUE(wheel->screwsList[0]->IsActive());
  const int bodyFastened = std::count_if(body->screwsList.begin(), body->screwsList.end(),
                                         [](auto& s) { return s->IsActive(); });
  Down(ScreenOf(wheel->transform().position()));
  EXPECT_FALSE(wheel->screwsList[0]->IsActive());
  EXPECT_EQ(std::count_if(body->screwsList.begin(), body->screwsList.end(),
                          [](auto& s) { return s->IsActive(); }),
            bodyFastened);
}

TEST_F(DraggerTest, ADropOnTheTableThrowsThePartAwayWithNoPlacementOrScrewTest) {
  // A Ref and not a plain pointer, because it is tested after the part is destroyed and has to
  // read as empty then.
  eng::Ref<CarItem> wheel = Parts(CarItemType::Wheel)[0];
  const eng::Vec2 at = ScreenOf(wheel->transform().position());
  Down(at);
  MoveTo(at + eng::Vec2{5, -5});
  ASSERT_TRUE(dragger->IsDragging());
  // Set only once the part is in the air; set before the press it would keep the part from being
  // lifted at all.
  Garage::Table::TableController::isPointerOnTable = true;
  Up(at + eng::Vec2{5, -5});
  g.Frames(1);
  EXPECT_FALSE(wheel) << "the part is still there";
  // Throwing a part away does not count as a finished drag, so listeners to that event are not
  // told.
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(Playing(Clip("delete")), 1);
  EXPECT_EQ(Playing(Clip("place_wheel")), 0);
  // Screws would come with a delay after a placement, so their absence is checked only after
  // waiting.
  Seconds(0.4f);
  EXPECT_EQ(Playing(Clip("screw")), 0);
  EXPECT_TRUE(g.world.FindObjectsOfType<Car::Items::ScrewAnimated>().empty());
}

TEST_F(DraggerTest, APressOnTheTableNeverLiftsAPartBehindIt) {
  CarItem* wheel = Parts(CarItemType::Wheel)[0];
  const eng::Vec2 at = ScreenOf(wheel->transform().position());
  Garage::Table::TableController::isPointerOnTable = true;  // the panel over the wheel
  Down(at);
  EXPECT_FALSE(dragger->IsDragging());
  Up(at);
  g.Frames(1);
  EXPECT_EQ(Parts(CarItemType::Wheel).size(), 2u);
}

TEST_F(DraggerTest, ADropOnTheCarPlacesThePartWithItsPlaceSound) {
  CarItem* wheel = Parts(CarItemType::Wheel)[0];
  const eng::Vec2 at = ScreenOf(wheel->transform().position());
  // Both clips have to be assigned, or the counts of playing sounds below would not speak for this
  // part.
  ASSERT_EQ(wheel->itemData->audioItemTake, Clip("take_wheel"));
  ASSERT_EQ(wheel->itemData->audioItemPlace, Clip("place_wheel"));
  Down(at);
  EXPECT_EQ(Playing(Clip("take_wheel")), 1);
  for (CarItem* other : garage->carObject->GetAllCarItems(true)) {
    // The wheel is in the list as well and cannot be above itself.
    if (other == wheel) continue;
    EXPECT_GT(wheel->GetSortOrder(), other->GetSortOrder()) << "carried on top";
  }
  MoveTo(at + eng::Vec2{3, 0});
  Up(at + eng::Vec2{3, 0});
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(wheel->GetSortOrder(), 11) << "after the five loaded parts' ten orders";
  EXPECT_EQ(Playing(Clip("place_wheel")), 1);
  EXPECT_EQ(wheel->transform().parent(), garage->carObject->wheelParent.get());
}

TEST_F(DraggerTest, SwitchingModeMidDragDropsAndPlacesWithoutAPlaceSound) {
  CarItem* engine = Parts(CarItemType::Engine)[0];
  const eng::Vec2 at = ScreenOf(engine->transform().position());
  Down(at);
  MoveTo(at + eng::Vec2{40, 30});
  ASSERT_TRUE(dragger->IsDragging());
  // The finger is still down: the mode change alone ends the drag, and the drop is counted before
  // the finger lifts.
  garage->ChangeGarageMode(GarageMode::Delete);
  EXPECT_FALSE(dragger->IsDragging());
  EXPECT_EQ(drops, 1);
  Seconds(0.25f);
  EXPECT_EQ(engine->transform().parent(), garage->carObject->engineParent.get());
  const eng::Vec3 p = engine->transform().localPosition();
  // Snapping a coordinate that is already on a cell leaves it as it is, so equality shows that the
  // engine was placed on the grid.
  EXPECT_FLOAT_EQ(p.x, Scenes::GarageSceneManager::SnapToCell(p.x));
  // Shows that the silence checked next is not for want of a clip.
  ASSERT_EQ(engine->itemData->audioItemPlace, Clip("place_engine"));
  EXPECT_EQ(Playing(Clip("place_engine")), 0);
  Up(at + eng::Vec2{40, 30});
}

TEST_F(DraggerTest, TheDeleteToolRemovesTheTopClassFirstAndOnlyInItsMode) {
  CarItem* lamp = Parts(CarItemType::Accessories)[0];
  // Asks for the lamp's position at each tap, since the first one lifts and drops it. After the
  // tap in delete mode the lamp is gone and the pointer must not be used again.
  auto tap = [&] {
    const eng::Vec2 at = ScreenOf(lamp->transform().position());
    Down(at);
    Up(at);
    g.Frames(1);
  };
  tap();  // Build: the lamp is lifted and dropped, never deleted
  EXPECT_EQ(Parts(CarItemType::Accessories).size(), 1u);
  // Longer than the third of a second for which a dropped part is busy.
  Seconds(0.4f);
  garage->ChangeGarageMode(GarageMode::Delete);
  tap();
  EXPECT_TRUE(Parts(CarItemType::Accessories).empty());
  EXPECT_EQ(Parts(CarItemType::Engine).size(), 1u) << "one tap deletes one part";
}

}  // namespace
}  // namespace garage_test
