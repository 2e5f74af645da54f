// A headless world with a render system and a camera, white square art written to a temp
// folder, and pixel read-back in screen coordinates (y up).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/TempPath.h"

namespace render_test {

inline std::string WriteSvg(const std::string& name, int width, int height,
                            const std::string& fill = "#ffffff") {
  auto path = UniqueTempPath("render_" + name + ".svg");
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='"
                      << height << "'><rect width='" << width << "' height='" << height
                      << "' fill='" << fill << "'/></svg>";
  return path.string();
}

inline uint32_t Rgb(const eng::Color& c) {
  auto byte = [](float v) { return uint32_t(v * 255.f + 0.5f); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr eng::Color kBackground{0, 0, 1, 1};

  explicit RenderFixture(int width = 100, int height = 100) {
    render = &world.AddSystem(std::make_unique<eng::RenderSystem>(width, height));
    camera = world.CreateObject("camera")->AddComponent<eng::Camera>();
    camera->orthographicSize = 5;  // 10 pixels per unit on a 100 pixel high screen
    camera->backgroundColor = kBackground;
    square = eng::Sprite::Load(WriteSvg("square", 100, 100));  // one unit at 100 px per unit
  }

  eng::SpriteRenderer* AddSquare(const char* name, eng::Color color, eng::Vec3 at,
                                 eng::Transform* parent = nullptr) {
    auto* obj = world.CreateObject(name, parent);
    obj->transform().SetLocalPosition(at);
    auto* r = obj->AddComponent<eng::SpriteRenderer>();
    r->sprite = square;
    r->color = color;
    return r;
  }

  // 0xRRGGBB of the pixel at screen point (x, y), y up, in the frame drawn last.
  uint32_t PixelAt(int x, int y) {
    render->Draw(world);
    eng::SurfacePtr shot = render->Capture();
    EXPECT_TRUE(shot);
    if (!shot) return 0;
    const auto* row = static_cast<const uint8_t*>(shot->pixels) + (shot->h - 1 - y) * shot->pitch;
    const uint8_t* p = row + x * 4;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }

  eng::World world;
  eng::RenderSystem* render;
  eng::Camera* camera;
  eng::SpritePtr square;
};

}  // namespace render_test
