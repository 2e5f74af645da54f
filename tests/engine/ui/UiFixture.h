// A headless world with input, the event system and a 1920 x 1080 screen, so canvas units
// are screen pixels (nothing is drawn unless a test adds a RenderSystem); helpers to lay out rects
// and to move fingers frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    input = &world.AddSystem(std::make_unique<eng::Input>());
    events = &world.AddSystem(std::make_unique<eng::EventSystem>());
    eng::Screen::Set({1920, 1080, 96, {}});
    canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<eng::RectTransform>();
    canvas = canvasObject->AddComponent<eng::Canvas>();
  }

  // A rect anchored at the canvas's bottom left, so `at` is its bottom left corner in pixels.
  eng::Object* Box(const std::string& name, eng::Rect at, eng::Object* parent = nullptr,
                   eng::Color color = {1, 1, 1, 1}) {
    auto* obj = world.CreateObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = obj->AddComponent<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {at.x, at.y};
    rt->sizeDelta = {at.width, at.height};
    obj->AddComponent<eng::Image>()->color = color;
    return obj;
  }

  void Down(eng::Vec2 p, int finger = 0) {
    input->FingerDown(finger, p);
    world.Step();
  }
  void MoveTo(eng::Vec2 p, int finger = 0) {
    input->FingerMove(finger, p);
    world.Step();
  }
  void Up(eng::Vec2 p, int finger = 0) {
    input->FingerMove(finger, p);
    input->FingerUp(finger, p);
    world.Step();
  }
  void Tap(eng::Vec2 p) {
    Down(p);
    Up(p);
  }

  eng::World world;
  eng::Input* input;
  eng::EventSystem* events;
  eng::Object* canvasObject;
  eng::Canvas* canvas;
};

}  // namespace ui_test
