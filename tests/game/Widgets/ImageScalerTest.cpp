/*
 * Checks that pictures take their tabletScale on screens from 6.5 inches and scale 1 on smaller
 * ones, as soon as they are activated.
 */
#include <gtest/gtest.h>

#include "../Scenes/GameWorld.h"
#include "Utils/ImageScaler.h"
#include "engine/render/Screen.h"

namespace {

// A screen whose diagonal is `inches` at 100 dpi (a 4:3 screen, so the sides are exact).
void PoseDiagonal(float inches) {
  eng::Screen s;
  s.dpi = 100;
  // Sides of 80 and 60 pixels per inch give a diagonal of 100: 6.5 inches become 520 x 390, a
  // diagonal of 650.
  s.width = int(inches * 80 + 0.5f);
  s.height = int(inches * 60 + 0.5f);
  eng::Screen::Set(s);
}

TEST(ImageScaler, EnlargesOnTabletsAndResetsOnPhones) {
  struct Case {
    float inches;
    float tabletScale;
    float expected;
  };
  const Case cases[] = {
      {6.4f, 1.5f, 1},  // a phone
      {6.5f, 1.5f, 1.5f},
      {10.f, 2.f, 2.f},
  };
  GameWorld g;
  for (const Case& c : cases) {
    PoseDiagonal(c.inches);
    eng::Object* picture = g.world.CreateObject("picture");
    picture->SetActive(false);
    // The starting 0.8 shows that the scale is replaced and not multiplied: 1.5, not 1.2.
    picture->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    picture->AddComponent<Utils::ImageScaler>()->tabletScale = c.tabletScale;
    picture->SetActive(true);
    EXPECT_EQ(picture->transform().localScale(), eng::Vec3(c.expected, c.expected, c.expected))
        << c.inches << " inches";
  }
}

}  // namespace
