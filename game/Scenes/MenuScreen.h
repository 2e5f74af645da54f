// The furniture every menu-like screen shares: a camera, a full-screen backdrop, a safe-area
// frame for controls, the music toggle, big round buttons and titles.
#pragma once

#include <functional>
#include <string>

#include "Scenes/UiBuilder.h"
#include "Utils/UIButtonScale.h"
#include "engine/core/World.h"

namespace Builders {

struct MenuScreen {
  eng::Object* canvas = nullptr;
  eng::Transform* safeArea = nullptr;  // lay controls out in here
};

// matchWidthOrHeight as the canvas takes it: 0 lays out against the width (carousels whose
// neighbours must show on narrow screens), 1 against the height.
MenuScreen BuildMenuScreen(eng::World& world, const std::string& backdrop,
                           float matchWidthOrHeight = 0.5f);
UIButtonScale* MakeRoundButton(eng::World& world, const std::string& name, eng::Transform& parent,
                               const Placement& at, const std::string& art,
                               std::function<void()> onClick);
void PlaceMusicButton(eng::World& world, eng::Transform& safeArea);
eng::SpritePtr Art(const std::string& path);
// A picture of the content's art that keeps its shape and lets presses through to what is under it.
eng::Image* MakeArtPicture(eng::World& world, const std::string& name, eng::Transform& parent,
                           const Placement& at, const std::string& art);
void PlaceBackdrop(eng::World& world, eng::Transform& canvas, eng::SpritePtr art);
// The menus' full-screen backdrops are soft skies and hills: at half the screen's density they
// look the same and hold a quarter of the pixels (12 MB a backdrop at a phone's size otherwise).
constexpr float kBackdropDensity = 0.5f;

}  // namespace Builders
