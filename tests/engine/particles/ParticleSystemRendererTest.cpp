/*
 * Checks how particles become sprites on screen, at two levels. Some tests call SubmitDrawItems
 * and inspect the items in the DrawList; another steps the world, draws a frame and reads a pixel
 * from the capture. The fixture sets up the camera, the particle system and its renderer in one
 * world, and each test emits its own particles.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "tests/TempPath.h"

namespace {

// The image is white so that a particle's colour shows unchanged, and twice as high as wide so
// that a lost aspect ratio is noticed. The stream is a temporary that closes at the end of its
// statement, so the file is complete before the path is returned.
std::string WritePuff() {
  auto path = UniqueTempPath("particles_puff.svg");
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='100'>"
                         "<rect width='50' height='100' fill='#ffffff'/></svg>";
  return path.string();
}

class ParticleSystemRendererTest : public ::testing::Test {
 protected:
  ParticleSystemRendererTest() {
    render = &world.AddSystem(std::make_unique<eng::RenderSystem>(100, 100));
    world.CreateObject("camera")->AddComponent<eng::Camera>()->backgroundColor = {0, 0, 0, 1};
    eng::Object* obj = world.CreateObject("smoke");
    // The object stays inactive until both components are configured, so it becomes active with
    // its final settings and sprite.
    obj->SetActive(false);
    system = obj->AddComponent<eng::ParticleSystem>();
    system->playOnAwake = false;
    system->randomSeed = 3;
    system->startSpeed = {0, 0};
    system->startSize = {2, 2};
    system->startColor = {1, 0, 0, 1};
    system->endColor = {1, 0, 0, 0};
    renderer = obj->AddComponent<eng::ParticleSystemRenderer>();
    renderer->sprite = eng::Sprite::Load(WritePuff());
    obj->SetActive(true);
  }

  // The world owns the render system and the components; the pointers below only borrow them and
  // are valid as long as it lives.
  eng::World world;
  eng::RenderSystem* render;
  eng::ParticleSystem* system;
  eng::ParticleSystemRenderer* renderer;
};

TEST_F(ParticleSystemRendererTest, EveryParticleIsADrawItemAtTheRenderersLayerAndOrder) {
  eng::SortingLayers::Set({"Default", "Effects"});
  renderer->sortingLayerName = "Effects";
  renderer->sortingOrder = -12;
  system->transform().SetPosition({1, 2, 0});
  system->Emit(3);
  system->Simulate(0.5f);

  eng::DrawList list;
  renderer->SubmitDrawItems(list);

  ASSERT_EQ(list.items().size(), 3u);
  for (const eng::DrawItem& item : list.items()) {
    EXPECT_EQ(item.levels[0].layer, eng::SortingLayers::IndexOf("Effects"));
    EXPECT_EQ(item.levels[0].order, -12);
    EXPECT_NEAR(item.color.a, system->ColorAt(system->particles()[0]).a, 1e-5);
    // Local size times matrix scale is the size in the world. A start size of 2 sets the width,
    // and the 50 by 100 sprite then makes the height 4.
    EXPECT_NEAR(item.local.width * item.toWorld.a, 2, 1e-4) << "drawn start size wide";
    EXPECT_NEAR(item.local.height * item.toWorld.d, 4, 1e-4) << "keeping the sprite's shape";
    EXPECT_NEAR(item.toWorld.tx, 1, 1e-4);
    EXPECT_NEAR(item.toWorld.ty, 2, 1e-4);
  }
  // Sorting layers are global, so they are cleared for the tests that run after this one.
  eng::SortingLayers::Set({});
}

TEST_F(ParticleSystemRendererTest, ParticlesShowInTheFrame) {
  system->Emit(1);
  world.Step();
  render->Draw(world);
  eng::SurfacePtr shot = render->Capture();
  ASSERT_TRUE(shot);
  // Row 50, column 50 at four bytes per pixel is the middle of the 100 by 100 frame, where the
  // unmoving particle sits.
  const auto* middle = static_cast<const uint8_t*>(shot->pixels) + 50 * shot->pitch + 50 * 4;
  // Red may fall a little short of 255, as the particle fades towards alpha 0 while it ages. Green
  // is exactly 0 because neither the tint nor the background has any.
  EXPECT_GT(middle[0], 200);
  EXPECT_EQ(middle[1], 0);
}

TEST_F(ParticleSystemRendererTest, NoSpriteDrawsNothing) {
  renderer->sprite = nullptr;
  system->Emit(2);
  eng::DrawList list;
  renderer->SubmitDrawItems(list);
  EXPECT_TRUE(list.items().empty());
}

}  // namespace
