// A headless world with a TweenSystem, stepped in frames of 1/8 s (exact in binary, so that
// loop boundaries fall exactly on frames).
#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace eng {

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  TweenFixture() { EnsureTweens(world); }

  void Run(float seconds) {
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) world.Step(kFrame);
  }
  Transform& NewTransform(const char* name = "thing") {
    return world.CreateObject(name)->transform();
  }

  World world;
};

}  // namespace eng
