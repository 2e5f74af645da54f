// A headless garage-like world: content loaded, the event system and a canvas on a phone
// screen, a main camera, sound with level-coded clips (so a test can tell which sound played
// from the mixed peak), the garage controller (its start-up held back, the mode settable),
// the dragger and the parts table built as the garage builds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../CarModel/CarModelWorld.h"
#include "Scenes/GarageTable.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Garage/ObjectDragger.h"
#include "Scripts/Garage/Table/TableController.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/Managers/SoundManagerBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace garage_table_test {

constexpr float kFrame = 1.f / 60;

inline eng::AudioClipPtr Level(float level, const char* name, float seconds = 0.05f) {
  const int frames = static_cast<int>(seconds * eng::AudioClip::kSampleRate);
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(frames * 2, level));
}

inline const eng::Screen kPhone{2340, 1080, 400, {}};
inline const eng::Screen kTablet{2048, 1536, 264, {}};

struct GarageTableWorld : ::testing::Test {
  const GameContent& content = LoadedContent();
  GameWorld g;
  eng::AudioSystem& audio = eng::AudioSystem::Create(g.world, /*headless=*/true);
  eng::Input* input = g.world.GetSystem<eng::Input>();
  eng::AudioClipPtr click = Level(0.1f, "click");
  eng::Camera* camera = nullptr;
  eng::Object* canvas = nullptr;
  Scenes::GarageSceneManager* garage = nullptr;
  Garage::ObjectDragger* dragger = nullptr;
  std::vector<eng::Ref<eng::Object>> dropped;

  explicit GarageTableWorld(const eng::Screen& screen = kPhone) {
    eng::Screen::Set(screen);
    g.world.AddSystem(std::make_unique<eng::EventSystem>());
    BuildSoundManager(g.world, click);
    auto* camObj = g.world.CreateObject("Main Camera");
    camObj->transform().SetPosition({0, 0, -10});
    camera = camObj->AddComponent<eng::Camera>();
    camera->isMainCamera = true;
    canvas = Builders::MakeCanvas(g.world, "Canvas", 0);

    auto* control = g.world.CreateObject("GarageSceneManager");
    garage = control->AddComponent<Scenes::GarageSceneManager>();
    garage->SetEnabled(false);  // the mode alone; no car loading start-up
    auto* drag = g.world.CreateObject("Dragger");
    dragger = drag->AddComponent<Garage::ObjectDragger>();
    dragger->dragParent = &g.world.CreateObject("DragParent")->transform();
    Garage::ObjectDragger::OnObjectDragEnded.Add(
        this, [this](eng::Object& o) { dropped.emplace_back(&o); });
  }
  ~GarageTableWorld() override { Garage::ObjectDragger::OnObjectDragEnded.Remove(this); }

  Builders::PartsTable BuildTable() {
    auto table = Builders::BuildPartsTable(g.world, canvas->transform());
    table.controller->audioTableChange = Level(0.2f, "change");
    table.controller->audioTableScroll = Level(0.4f, "scroll");
    return table;
  }

  void Seconds(float s) { g.Frames(static_cast<int>(s / kFrame + 0.5f)); }
  float Peak() const { return audio.headless()->lastPeak(); }

  void Down(eng::Vec2 p) { g.FingerDown(p); }
  void MoveTo(eng::Vec2 p) { g.FingerMove(p); }
  void Up(eng::Vec2 p) { g.FingerUp(p); }

  static eng::Vec2 CentreOf(const eng::Object& o) {
    const eng::Rect r = o.GetComponent<eng::RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

}  // namespace garage_table_test
