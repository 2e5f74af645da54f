// A headless world with the game's content loaded and a car store over a temp save folder,
// plus small helpers to make parts and cars.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "../Scenes/GameWorld.h"
#include "Content/GameContent.h"
#include "Scenes/CarRig.h"
#include "Scenes/Services.h"
#include "Scripts/Car/CarObject.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "engine/services/AppData.h"
#include "tests/TempPath.h"

// Content loads once per process, before any world, so its templates outlive every test.
inline const GameContent& LoadedContent() {
  static const bool loaded = [] {
    auto error =
        GameContent::Load(GameContent::DefaultContentDir(), GameContent::DefaultSoundsDir());
    EXPECT_FALSE(error) << *error;
    return true;
  }();
  (void)loaded;
  return *GameContent::Current();
}

struct CarModelWorld : ::testing::Test {
  const GameContent& content = LoadedContent();
  GameWorld g;
  std::filesystem::path dir = UniqueTempPath("cars");
  CarsManager* store = nullptr;

  void SetUp() override {
    std::filesystem::remove_all(dir);
    eng::AppData::SetFolder(dir);
    store = Builders::PlaceCarsManager(g.world, content.catalogue);
    g.Frames(1);
    Scenes::GarageSceneManager::ResetGlobalSortOrder();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Car::Items::CarItem* Part(const std::string& id, eng::Vec3 at = {}) {
    auto record = CarsManager::GetCarItem(id);
    eng::Object* o = g.world.Instantiate(*record->template_);
    o->transform().SetPosition(at);
    auto* item = o->GetComponent<Car::Items::CarItem>();
    item->InitScrews();
    return item;
  }
  Car::CarObject* LoadedCar(const std::string& carId) {
    auto* car = Builders::PlaceCarRig(g.world, "Car");
    car->LoadCar(carId, true, false);
    return car;
  }
  static CarItemData::Screws States(std::initializer_list<bool> states) {
    CarItemData::Screws out(std::in_place);
    for (bool s : states) out->push_back(std::make_shared<ScrewData>(s));
    return out;
  }
};
