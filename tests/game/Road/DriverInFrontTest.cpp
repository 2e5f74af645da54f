// On the road, the driver's face and the figure's screws draw in front of every part of the
// assembled car, even of parts loaded after the default car's (each loaded part draws above
// the ones before it).
#include "../CarModel/OverTheDriver.h"
#include "RoadWorld.h"

using Car::Items::CarItem;
using Car::Items::Screw;

struct DriverInFront : RoadWorld {};

TEST_F(DriverInFront, TheFaceAndTheFiguresScrewsShowOverTheAssembledCar) {
  auto& render = g.world.AddSystem(std::make_unique<eng::RenderSystem>(480, 480));
  render.SetDrawing(false);  // frames are drawn only where the test looks
  // The slot's default car (copied, the catalogue's stays as it is) with parts of every kind
  // saved over the driver after its own, every screw fastened so that they join the car.
  auto data = std::make_shared<CarData>(*CarsManager::DefaultCars()[0]->defaultCar);
  for (const PartOverTheDriver& p : kPartsOverTheDriver) {
    CarData::Items* list = &data->CarItems_accessory;
    switch (CarsManager::GetCarItem(p.id)->type) {
      case CarItemType::Body:
        list = &data->CarItems_body;
        break;
      case CarItemType::Engine:
        list = &data->CarItems_engine;
        break;
      case CarItemType::Wheel:
        list = &data->CarItems_wheel;
        break;
      default:
        break;
    }
    const auto record = CarsManager::GetCarItem(p.id);
    CarItemData::Screws screws(std::in_place);
    for (size_t i = 0; i < record->template_->GetComponentsInChildren<Screw>(true).size(); ++i)
      screws->push_back(std::make_shared<ScrewData>(true));
    (*list)->push_back(std::make_shared<CarItemData>(p.id, eng::Vec3{p.local.x, p.local.y, 0},
                                                     eng::Vec3{}, screws));
  }
  ASSERT_TRUE(store->SaveCar("car_red", data).ok);
  car->LoadCar("car_red", true, true);
  std::vector<CarItem*> over;
  for (CarItem* item : car->GetAllCarItems(false))
    for (const PartOverTheDriver& p : kPartsOverTheDriver)
      if (item->itemData->id == p.id && item->transform().localPosition().xy() == p.local)
        over.push_back(item);
  ASSERT_EQ(over.size(), std::size(kPartsOverTheDriver));
  road->AssembleLoadedCar();
  for (CarItem* item : over) EXPECT_TRUE(OnCar(*item)) << item->itemData->id;
  g.Frames(6);  // falling with the car

  auto* camera = g.world.CreateObject("Camera")->AddComponent<eng::Camera>();
  const eng::Vec2 face = FaceOf(figure());
  camera->transform().SetPosition({face.x, face.y - 0.3f, -10});
  camera->orthographicSize = 1;
  FrameProbe probe{g.world, render};
  ExpectTheDriverSeen(probe, *camera, figure(), over);
}
