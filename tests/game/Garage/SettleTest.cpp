// Nothing the player builds is lost: a tap leaves a part where it was, every way out of the
// garage saves what the player sees (a drop still gliding lands first, a part in the finger
// is dropped), and the car never grows past what a save can hold.
#include "GarageWorld.h"
#include "Scripts/Garage/Table/TableItem.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "engine/core/Application.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"

namespace garage_test {
namespace {

using Car::Items::CarItem;
using Scenes::GarageSceneManager;

constexpr uint32_t kParts = eng::LayerMask::Of(0);

struct Placed {
  std::string id;
  eng::Vec2 local;
  std::vector<bool> screws;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p) {
  os << p.id << " at (" << p.local.x << ", " << p.local.y << ") screws";
  for (bool s : p.screws) os << ' ' << s;
  return os;
}

std::vector<Placed> Snapshot(Car::CarObject& car) {
  std::vector<Placed> out;
  for (CarItem* item : car.GetAllCarItems(true)) {
    Placed p{item->itemData ? item->itemData->id : "", item->transform().localPosition().xy(), {}};
    for (const auto& s : item->screwsList) p.screws.push_back(s && s->IsActive());
    out.push_back(std::move(p));
  }
  return out;
}

struct SettleTest : GarageWorld {
  std::shared_ptr<CarData> Saved() {
    auto car = CarsManager::Instance->LoadCar(garage->carObject->carId);
    EXPECT_TRUE(car) << (car ? "" : car.error().ToString());
    return car ? car.value() : nullptr;
  }
  // A screen point where a touch picks `item` (no part of a higher class or order over it).
  std::optional<eng::Vec2> PointPicking(CarItem& item) {
    const eng::Vec3 c = item.transform().position();
    for (float r = 0; r < 2; r += 0.05f)
      for (float dx : {0.f, r, -r})
        for (float dy : {0.f, r, -r})
          if (Garage::ObjectDragger::GetTouchItem({c.x + dx, c.y + dy}, kParts) == &item)
            return ScreenOf({c.x + dx, c.y + dy, 0});
    return std::nullopt;
  }
  // A new part carried by the finger to `local` in the car's frame, then let go.
  CarItem* DragNewTo(const std::string& id, eng::Vec2 local, bool release = true) {
    const eng::Vec3 to = garage->carObject->transform().TransformPoint({local.x, local.y, 0});
    CarItem* item = NewPart(id, to);
    // The finger comes from the table, as a pulled part's does: nothing on the car is lifted.
    Garage::Table::TableController::isPointerOnTable = true;
    Down(ScreenOf(to));
    Garage::Table::TableController::isPointerOnTable = false;
    dragger->SetDragObject(item->object(), item->itemData);
    MoveTo(ScreenOf(to));
    if (release) Up(ScreenOf(to));
    return item;
  }
  CarItem* Wheel(eng::Vec2 local) {
    for (CarItem* w : Parts(CarItemType::Wheel))
      if (w->transform().localPosition().xy() == local) return w;
    return nullptr;
  }
};

TEST_F(SettleTest, ATapOnEveryPartOfEveryDefaultCarMovesNothing) {
  const int slots = int(CarsManager::DefaultCars().size());
  ASSERT_GE(slots, 6);
  for (int slot = 0; slot < slots; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    CarSelect::CarSelectSceneManager::currentLevel = slot;
    g.world.LoadSceneNow("GarageScene");
    g.Frames(2);
    garage = GarageSceneManager::Instance;
    dragger = Garage::ObjectDragger::Instance;
    const auto before = Snapshot(*garage->carObject);
    for (CarItem* item : garage->carObject->GetAllCarItems(false)) {
      const auto at = PointPicking(*item);
      ASSERT_TRUE(at) << item->itemData->id << " cannot be touched";
      Down(*at);
      Up(*at);
      Seconds(0.4f);
    }
    EXPECT_EQ(Snapshot(*garage->carObject), before);
  }
  CarSelect::CarSelectSceneManager::currentLevel = 0;
}

struct WayOut {
  const char* name;
  std::function<void(GarageSceneManager&)> leave;
};

TEST_F(SettleTest, EveryWayOutJustAfterADropSavesThePartOnItsCellAndFastened) {
  const WayOut ways[] = {
      {"back", [](GarageSceneManager& g) { g.OnBackClick(); }},
      {"finish", [](GarageSceneManager& g) { g.OnFinishClick(); }},
      {"app quit", [](GarageSceneManager&) { eng::Application::quitting.Raise(); }},
      {"app background", [](GarageSceneManager&) { eng::Application::pausing.Raise(true); }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    Enter();
    // A second rear wheel dropped a little beside the red car's own: it lands on the same
    // cell and replaces it, in the save too.
    ASSERT_NE(Wheel({-0.25f, -0.75f}), nullptr);
    DragNewTo("wheel_big", {-0.3f, -0.6f});
    Seconds(0.05f);
    way.leave(*garage);
    const auto car = Saved();
    ASSERT_TRUE(car);
    ASSERT_TRUE(car->CarItems_wheel);
    const auto& wheels = *car->CarItems_wheel;
    ASSERT_EQ(wheels.size(), 2u);
    const auto& put = *wheels.back();
    EXPECT_EQ(put.localPosition.x, -0.25f);
    EXPECT_EQ(put.localPosition.y, -0.75f);
    ASSERT_TRUE(put.screws && put.screws->size() == 1);
    EXPECT_TRUE((*put.screws)[0]->isActive) << "saved before its screw test";
    g.Frames(2);
  }
}

TEST_F(SettleTest, TwinsBothOnTheirCellWhenTheCarIsSavedLeaveOne) {
  DragNewTo("acc_horn", {2.2f, 0.3f});
  DragNewTo("acc_horn", {2.3f, 0.4f});
  Seconds(0.22f);  // both rest on the cell; neither has had its screw test
  garage->SaveCar();
  const auto car = Saved();
  ASSERT_TRUE(car && car->CarItems_accessory);
  const auto& parts = *car->CarItems_accessory;
  EXPECT_EQ(
      std::count_if(parts.begin(), parts.end(), [](const auto& p) { return p->id == "acc_horn"; }),
      1);
}

TEST_F(SettleTest, APartInTheFingerWhenTheAppGoesIsDroppedAndSaved) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"app quit", [] { eng::Application::quitting.Raise(); }},
      {"app background", [] { eng::Application::pausing.Raise(true); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    Enter();
    DragNewTo("acc_horn", {2.2f, 0.3f}, /*release=*/false);
    ASSERT_TRUE(dragger->IsDragging());
    leave();
    EXPECT_FALSE(dragger->IsDragging());
    const auto car = Saved();
    ASSERT_TRUE(car);
    ASSERT_TRUE(car->CarItems_accessory);
    ASSERT_EQ(car->CarItems_accessory->size(), 2u);
    const auto& horn = *car->CarItems_accessory->back();
    EXPECT_EQ(horn.id, "acc_horn");
    EXPECT_EQ(horn.localPosition.x, 2.25f);
    EXPECT_EQ(horn.localPosition.y, 0.25f);
    Up({0, 0});
  }
}

TEST_F(SettleTest, AFullCarGetsNoMorePartFromTheTableAndItsSaveLoads) {
  auto& lamps = *garage->carObject->accessoryParent;
  const auto lamp = CarsManager::GetCarItem("acc_lamp");
  while (garage->carObject->GetAllCarItems(false).size() < kMaxParts - 1)
    g.world.Instantiate(*lamp->template_, &lamps);
  EXPECT_TRUE(garage->HasRoomForAnotherPart());

  eng::Object* card = nullptr;
  for (auto* t : g.world.FindObjectsOfType<Garage::Table::TableItem>())
    if (t->object().name() == "Card body_jeep") card = &t->object();
  ASSERT_NE(card, nullptr);
  // Pulls the card up out of the table; `during` looks at the card while the finger is up.
  auto pull = [&](const std::function<void()>& during) {
    const eng::Rect r = card->GetComponent<eng::RectTransform>()->screenRect();
    const eng::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    Down(at);
    MoveTo(at + eng::Vec2{0, 30});
    MoveTo(at + eng::Vec2{0, 60});
    const bool pulled = dragger->IsDragging();
    MoveTo(at + eng::Vec2{0, 600});
    during();
    Up(at + eng::Vec2{0, 600});
    Seconds(0.5f);
    return pulled;
  };
  EXPECT_TRUE(pull([] {})) << "the last part a save can hold";
  EXPECT_FALSE(garage->HasRoomForAnotherPart());
  g.log.clear();
  EXPECT_FALSE(pull([&] {
    EXPECT_TRUE(g.Logged("Garage: the car is full, the table gives no more parts"));
    EXPECT_EQ(Playing(Clip("boop")), 1) << "the card's gentle no";
    EXPECT_NE(card->transform().localEulerZ(), 0) << "the card shakes its head";
  })) << "a part past the limit";
  EXPECT_EQ(card->transform().localEulerZ(), 0) << "the shake ends where it started";
  EXPECT_EQ(garage->carObject->GetAllCarItems(false).size(), kMaxParts);

  garage->OnBackClick();
  const auto car = Saved();
  ASSERT_TRUE(car);
  std::size_t saved = 0;
  for (const auto* items :
       {&car->CarItems_body, &car->CarItems_engine, &car->CarItems_accessory, &car->CarItems_wheel})
    saved += *items ? (*items)->size() : 0;
  EXPECT_EQ(saved, kMaxParts);
}

}  // namespace
}  // namespace garage_test
