/*
 * Checks that a skeleton's slots turn into draw items and finally into pixels. The fixture sets up
 * a 100 by 100 render system, a camera with a blue background, and one object that carries both
 * the skeleton animation and its mesh renderer. Some tests call SubmitDrawItems directly and
 * inspect the list, which needs no drawing. Another draws whole frames and compares the captured
 * bytes.
 */
#include "engine/skeleton/SkeletonMeshRenderer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "SkeletonFiles.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

class SkeletonMeshRendererTest : public ::testing::Test {
 protected:
  SkeletonMeshRendererTest() {
    render = &world.AddSystem(std::make_unique<eng::RenderSystem>(100, 100));
    camera = world.CreateObject("camera")->AddComponent<eng::Camera>();
    camera->orthographicSize = 5;  // 10 pixels per unit
    camera->backgroundColor = {0, 0, 1, 1};
    eng::Object* part = world.CreateObject("engine part");
    skeleton = part->AddComponent<eng::SkeletonAnimation>();
    skeleton->SetSkeletonData(eng::SkeletonData::Load(skeleton_test::WriteArmSkeleton()));
    renderer = part->AddComponent<eng::SkeletonMeshRenderer>();
  }

  std::vector<uint8_t> Capture() {
    render->Draw(world);
    eng::SurfacePtr shot = render->Capture();
    // ASSERT macros cannot be used in a function that returns a value, so a failed capture is
    // reported here and an empty buffer is returned.
    EXPECT_TRUE(shot);
    if (!shot) return {};
    const auto* pixels = static_cast<const uint8_t*>(shot->pixels);
    // Copies whole rows by pitch, so any padding at the row ends is included.
    return {pixels, pixels + shot->h * shot->pitch};
  }

  eng::World world;
  eng::RenderSystem* render;
  eng::Camera* camera;
  eng::SkeletonAnimation* skeleton;
  eng::SkeletonMeshRenderer* renderer;
};

TEST_F(SkeletonMeshRendererTest, DrawsEverySlotInDrawOrderAtTheRenderersLayerAndOrder) {
  // Sorting layers are shared by the whole process, so the test puts them back at its end.
  eng::SortingLayers::Set({"Back", "Default", "Cars"});
  renderer->sortingLayerName = "Cars";
  renderer->sortingOrder = -300;
  skeleton->SetAnimation(0, "swing", false);
  skeleton->Advance(1);  // the arm turned a quarter turn up about its bone

  eng::DrawList list;
  renderer->SubmitDrawItems(list);

  ASSERT_EQ(list.items().size(), 2u);
  for (const eng::DrawItem& item : list.items()) {
    EXPECT_EQ(item.levels[0].layer, eng::SortingLayers::IndexOf("Cars"));
    EXPECT_EQ(item.levels[0].order, -300);
  }
  // Both items have the same layer and order, so only the sequence number keeps the arm in front
  // of the body.
  EXPECT_LT(list.items()[0].levels[0].sequence, list.items()[1].levels[0].sequence);
  // The arm sprite sits 0.5 to the right of its bone, and a quarter turn swings that offset to
  // point up. With the bone at (1, 0.25), the sprite lands at (1, 0.25 + 0.5).
  const eng::Affine& arm = list.items()[1].toWorld;
  EXPECT_NEAR(arm.tx, 1, 1e-5);
  EXPECT_NEAR(arm.ty, 0.75f, 1e-5) << "the arm hangs on the body's bone";
  eng::SortingLayers::Set({});
}

TEST_F(SkeletonMeshRendererTest, AnAnimatingSkeletonChangesTheFrameFromOneMomentToTheNext) {
  skeleton->SetAnimation(0, "swing", true);
  world.Step(0.05f);
  std::vector<uint8_t> before = Capture();
  // Swing turns 90 degrees a second, so a quarter second moves the arm about 22.5 degrees, enough
  // to change pixels.
  world.Step(0.25f);
  std::vector<uint8_t> after = Capture();

  ASSERT_EQ(before.size(), after.size());
  EXPECT_NE(before, after);
  // The body's square covers the middle of the screen in red.
  size_t middle = 50 * 100 * 4 + 50 * 4;
  // The index picks row 50, column 50 at 4 bytes per pixel. The first byte is red and the third is
  // blue, so the blue background would give 0 and 255 here.
  EXPECT_EQ(after[middle], 255);
  EXPECT_EQ(after[middle + 2], 0);
}

TEST_F(SkeletonMeshRendererTest, NothingIsDrawnWithoutData) {
  skeleton->SetSkeletonData(nullptr);
  eng::DrawList list;
  renderer->SubmitDrawItems(list);
  EXPECT_TRUE(list.items().empty());
}

}  // namespace
