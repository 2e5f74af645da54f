// A headless game world with the event system and a canvas on a 1920 x 1080 screen, so
// canvas units are screen pixels; helpers to place buttons and move a finger frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Scenes/GameWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace widgets_test {

inline eng::SpritePtr FakeSprite(const std::string& name) {
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->path = name;
  return sprite;
}

class WidgetWorld : public ::testing::Test {
 protected:
  WidgetWorld() {
    eng::Screen::Set({1920, 1080, 96, {}});
    input = game.world.GetSystem<eng::Input>();
    game.world.AddSystem(std::make_unique<eng::EventSystem>());
    canvasObject = game.world.CreateObject("Canvas");
    canvasObject->AddComponent<eng::RectTransform>();
    canvasObject->AddComponent<eng::Canvas>();
  }

  // An inactive image at `at` (bottom left corner and size, pixels), so that components can be
  // added and set up before their creation step runs on SetActive(true).
  eng::Object* Box(const std::string& name, eng::Rect at) {
    auto* obj = game.world.CreateObject(name, &canvasObject->transform());
    obj->SetActive(false);
    auto* rt = obj->AddComponent<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {at.x, at.y};
    rt->sizeDelta = {at.width, at.height};
    obj->AddComponent<eng::Image>();
    return obj;
  }

  void Down(eng::Vec2 p) {
    input->FingerDown(0, p);
    game.world.Step();
  }
  void MoveTo(eng::Vec2 p) {
    input->FingerMove(0, p);
    game.world.Step();
  }
  void Up(eng::Vec2 p) {
    input->FingerMove(0, p);
    input->FingerUp(0, p);
    game.world.Step();
  }
  void Tap(eng::Vec2 p) {
    Down(p);
    Up(p);
  }

  GameWorld game;
  eng::Input* input;
  eng::Object* canvasObject;
};

}  // namespace widgets_test
