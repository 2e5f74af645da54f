// The real garage scene, built by its builder in a headless world on a phone (or a tablet):
// content loaded, a temp save folder, sound on a headless mixer whose voices a test can count
// by clip, the event system for the controls. Slot 0's car (car_red) is loaded on entry.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../CarModel/CarModelWorld.h"
#include "Scenes/GarageScene.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Garage/ObjectDragger.h"
#include "Scripts/Garage/Table/TableController.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "Utils/UIButtonScale.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace garage_test {

constexpr float kFrame = 1.f / 60;
inline const eng::Screen kPhone{2340, 1080, 400, {88, 0, 2164, 1080}};
inline const eng::Screen kTablet{2048, 1536, 264, {}};

struct GarageWorld : ::testing::Test {
  const GameContent& content = LoadedContent();
  std::filesystem::path dir = UniqueTempPath("garage");
  GameWorld g;
  eng::AudioSystem& audio = eng::AudioSystem::Create(g.world, /*headless=*/true);
  eng::Input* input = g.world.GetSystem<eng::Input>();
  Scenes::GarageSceneManager* garage = nullptr;
  Garage::ObjectDragger* dragger = nullptr;

  void Enter(const eng::Screen& screen = kPhone) {
    eng::Screen::Set(screen);
    std::filesystem::remove_all(dir);
    eng::AppData::SetFolder(dir);
    g.world.AddSystem(std::make_unique<eng::EventSystem>());
    CarSelect::CarSelectSceneManager::currentLevel = 0;
    g.world.RegisterScene("GarageScene", Builders::BuildGarageScene);
    g.world.LoadSceneNow("GarageScene");
    g.Frames(2);
    garage = Scenes::GarageSceneManager::Instance;
    dragger = Garage::ObjectDragger::Instance;
  }
  void SetUp() override { Enter(); }
  void TearDown() override {
    Garage::Table::TableController::isPointerOnTable = false;
    std::filesystem::remove_all(dir);
  }

  void Seconds(float s) { g.Frames(static_cast<int>(s / kFrame + 0.5f)); }
  int Playing(const eng::AudioClipPtr& clip) { return audio.Lock()->VoicesOf(clip.get()); }
  eng::AudioClipPtr Clip(const std::string& name) const { return content.Clip(name); }

  eng::Vec2 ScreenOf(eng::Vec3 world) const {
    return eng::Camera::main()->WorldToScreenPoint(world).xy();
  }
  void Down(eng::Vec2 p) { g.FingerDown(p); }
  void MoveTo(eng::Vec2 p) { g.FingerMove(p); }
  void Up(eng::Vec2 p) { g.FingerUp(p); }
  // A finger's tap on a control, as the event system delivers it.
  void Press(UIButtonScale& button) {
    const eng::Rect r = button.object().GetComponent<eng::RectTransform>()->screenRect();
    const eng::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    Down(centre);
    Up(centre);
  }
  std::vector<Car::Items::CarItem*> Parts(CarItemType type) {
    std::vector<Car::Items::CarItem*> out;
    for (auto* item : garage->carObject->GetAllCarItems(false))
      if (item->itemData->type == type && !item->object().isDestroyed()) out.push_back(item);
    return out;
  }
  // A fresh part from the catalogue, at a world point, outside every container.
  Car::Items::CarItem* NewPart(const std::string& id, eng::Vec3 at) {
    auto record = CarsManager::GetCarItem(id);
    eng::Object* o = g.world.Instantiate(*record->template_);
    o->transform().SetPosition(at);
    return o->GetComponent<Car::Items::CarItem>();
  }
};

}  // namespace garage_test
