/*
 * Checks what the render system puts on the screen by drawing small worlds and reading single
 * pixels back. Most tests use the shared fixture, whose camera shows 10 pixels to a unit with the
 * world's origin at pixel (50, 50). PixelAt draws the world afresh at each call, so a test can
 * change a component and read again without stepping. Sorting layers and the log sink are shared
 * by the whole program, so the tests that set them put them back.
 */
#include "engine/render/RenderSystem.h"

#include "tests/TempPath.h"

#include <SDL_image.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"

using eng::Color;
using eng::Vec3;
using render_test::Rgb;

namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

class RenderSystemTest : public render_test::RenderFixture {};

TEST_F(RenderSystemTest, DrawsASpriteThroughTheCameraAndSavesAScreenshot) {
  AddSquare("box", kRed, {0, 0, 0});  // 10 x 10 pixels around the centre of the screen
  world.Step();

  // The square covers pixels 45 to 55 each way, so 56 is just past its right side and 44 just
  // below it.
  EXPECT_EQ(PixelAt(50, 50), 0xff0000u);
  EXPECT_EQ(PixelAt(56, 50), Rgb(kBackground));
  EXPECT_EQ(PixelAt(50, 44), Rgb(kBackground));

  auto path = UniqueTempPath("render_shot.png");
  ASSERT_TRUE(render->Screenshot(path.string()));
  eng::SurfacePtr back(IMG_Load(path.string().c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 100);
  EXPECT_EQ(back->h, 100);
}

// Red is made first and green second in each case, so a full tie leaves green on top.
struct OrderCase {
  const char* name;
  const char* redLayer;
  int16_t redOrder;
  float redZ;
  const char* greenLayer;
  int16_t greenOrder;
  float greenZ;
  uint32_t onTop;
};

TEST_F(RenderSystemTest, DrawOrderIsLayerThenOrderThenDepthThenHierarchy) {
  // Layers are listed from back to front, so Front at order -5 covers Default at order 100.
  eng::SortingLayers::Set({"Back", "Default", "Front"});
  const OrderCase cases[] = {
      {"layer beats order", "Front", -5, 0, "Default", 100, 0, 0xff0000},
      {"order beats depth", "Default", 2, 9, "Default", 1, -9, 0xff0000},
      {"negative order below", "Default", -1, 0, "Default", 0, 0, 0x00ff00},
      {"nearer draws later", "Default", 0, -1, "Default", 0, 1, 0xff0000},
      {"ties keep creation order", "Default", 0, 0, "Default", 0, 0, 0x00ff00},
      {"unknown layer is Default", "Nowhere", 1, 0, "Default", 0, 0, 0xff0000},
  };
  for (const OrderCase& c : cases) {
    auto* red = AddSquare("red", kRed, {0, 0, c.redZ});
    auto* green = AddSquare("green", kGreen, {0, 0, c.greenZ});
    red->sortingLayerName = c.redLayer;
    red->sortingOrder = c.redOrder;
    green->sortingLayerName = c.greenLayer;
    green->sortingOrder = c.greenOrder;
    EXPECT_EQ(PixelAt(50, 50), c.onTop) << c.name;
    world.DestroyImmediate(&red->object());
    world.DestroyImmediate(&green->object());
  }
  eng::SortingLayers::Set({});
}

TEST_F(RenderSystemTest, SortingGroupDrawsItsChildrenAsOneUnitAtTheGroupsOrder) {
  auto* card = world.CreateObject("card");
  // The group meets the outside square with 5, whatever its children hold: 6 covers it and 4 does
  // not, though the child inside has 1000.
  card->AddComponent<eng::SortingGroup>()->sortingOrder = 5;
  auto* inside = AddSquare("inside", kRed, {0, 0, 0}, &card->transform());
  inside->sortingOrder = 1000;  // high, but only inside the group
  auto* outside = AddSquare("outside", kGreen, {0, 0, 0});
  outside->sortingOrder = 6;
  EXPECT_EQ(PixelAt(50, 50), 0x00ff00u);

  outside->sortingOrder = 4;
  EXPECT_EQ(PixelAt(50, 50), 0xff0000u);

  // Inside the group the children's own orders decide.
  auto* above = AddSquare("above", kGreen, {0, 0, 0}, &card->transform());
  // One below the red child's 1000, so this square stays beneath it; with equal orders, being made
  // later would put it on top.
  above->sortingOrder = 999;
  EXPECT_EQ(PixelAt(50, 50), 0xff0000u);
}

TEST_F(RenderSystemTest, MaskClipsRenderersVisibleInsideItAndLeavesOthersAlone) {
  auto* card = world.CreateObject("card");
  card->AddComponent<eng::SpriteMask>()->rect = {-1, -1, 2, 2};  // 20 x 20 pixels
  auto* car = AddSquare("car", kRed, {0, 0, 0}, &card->transform());
  car->object().transform().SetLocalScale({4, 4, 1});  // 40 x 40 pixels
  car->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
  auto* free = AddSquare("free", kGreen, {3, 0, 0});
  free->object().transform().SetLocalScale({0.5f, 4, 1});

  // The mask spans pixels 40 to 60 and the car 30 to 70, so 65 and 35 lie on the car but outside
  // the mask.
  EXPECT_EQ(PixelAt(50, 50), 0xff0000u);
  EXPECT_EQ(PixelAt(59, 59), 0xff0000u);
  EXPECT_EQ(PixelAt(65, 50), Rgb(kBackground)) << "outside the mask";
  EXPECT_EQ(PixelAt(50, 35), Rgb(kBackground)) << "outside the mask";
  EXPECT_EQ(PixelAt(80, 65), 0x00ff00u) << "a renderer that ignores masks draws in full";

  car->maskInteraction = eng::SpriteMaskInteraction::None;
  EXPECT_EQ(PixelAt(65, 50), 0xff0000u);
}

TEST_F(RenderSystemTest, RotationTurnsCounterClockwiseAboutThePivotAndMirrorsWithNegativeScale) {
  // The bar is 2 by 0.4 units with its pivot in the middle of the left edge, so unturned it runs
  // from pixel 50 to 70.
  auto bar = eng::Sprite::Load(render_test::WriteSvg("bar", 200, 40), 100, {0, 0.5f});
  auto* obj = world.CreateObject("bar");
  auto* r = obj->AddComponent<eng::SpriteRenderer>();
  r->sprite = bar;
  r->color = kRed;
  EXPECT_EQ(PixelAt(65, 50), 0xff0000u) << "reaches right from the pivot";
  EXPECT_EQ(PixelAt(35, 50), Rgb(kBackground));

  obj->transform().SetLocalEulerZ(90);
  EXPECT_EQ(PixelAt(50, 65), 0xff0000u) << "turned a quarter counter-clockwise: points up";
  EXPECT_EQ(PixelAt(65, 50), Rgb(kBackground));

  obj->transform().SetLocalEulerZ(0);
  obj->transform().SetLocalScale({-1, 1, 1});
  EXPECT_EQ(PixelAt(35, 50), 0xff0000u) << "mirrored: reaches left";
}

TEST_F(RenderSystemTest, CulledLayersAndInactiveObjectsDrawNothing) {
  auto* r = AddSquare("box", kRed, {0, 0, 0});
  r->object().SetLayer(5);
  camera->cullingMask = ~(1u << 5);
  EXPECT_EQ(PixelAt(50, 50), Rgb(kBackground));
  camera->cullingMask = ~0u;
  r->object().SetActive(false);
  EXPECT_EQ(PixelAt(50, 50), Rgb(kBackground));
}

// Adds a single green item of 20 x 20 pixels, larger than the red square, so a pixel at 58 shows
// the source alone.
struct SourceOfOne : eng::DrawSource {
  SDL_Texture* texture = nullptr;
  void SubmitDrawItems(eng::DrawList& list) override {
    eng::DrawItem item;
    item.texture = texture;
    item.local = {-1, -1, 2, 2};
    item.color = kGreen;
    list.Add(item, 0, 1, 0);
  }
};

TEST_F(RenderSystemTest, RegisteredSourcesSortWithSprites) {
  AddSquare("box", kRed, {0, 0, 0});
  SourceOfOne source;
  source.texture = render->textures().Get(*square, 10);
  render->AddDrawSource(&source);
  EXPECT_EQ(PixelAt(50, 50), 0x00ff00u) << "order 1 over order 0";
  EXPECT_EQ(PixelAt(58, 50), 0x00ff00u);
  // The source is a local, registered by pointer, so it has to be taken off before it goes out of
  // scope; the fixture's render system lives longer.
  render->RemoveDrawSource(&source);
  EXPECT_EQ(PixelAt(58, 50), Rgb(kBackground));
}

// A stand-in for a canvas: a plain band across the screen at its order.
struct Band : eng::ComponentT<Band>, eng::ScreenOverlay {
  int order = 0;
  Color color = kGreen;
  float bottom = 0, top = 100;
  int overlayOrder() const override { return order; }
  void DrawOverlay(eng::Painter& painter) override {
    eng::Quad q;
    // Positions are in pixels here, y up: bottom 80 and top 100 give a centre at 90 and a height
    // of 20.
    q.center = {50, (bottom + top) / 2};
    q.size = {100, top - bottom};
    q.color = color;
    painter.Draw(nullptr, q);
  }
};

TEST_F(RenderSystemTest, ACameraOverTheUiDrawsBetweenCanvasesByItsOrderWithoutClearing) {
  AddSquare("under the UI", kRed, {0, 0, 0});
  // Far from the main camera's view: only the camera over the UI sees it.
  auto* shown = AddSquare("in the panel", {1, 1, 0, 1}, {100, 0, 0});
  shown->transform().SetLocalScale({2, 2, 1});
  auto* over = world.CreateObject("panel camera")->AddComponent<eng::Camera>();
  over->transform().SetLocalPosition({100, 0, 0});
  over->orthographicSize = 5;
  over->drawOverUi = true;
  over->depth = -1;  // before the main camera by depth; the UI order still puts it on top
  world.CreateObject("canvas")->AddComponent<Band>();
  auto* upper = world.CreateObject("upper canvas")->AddComponent<Band>();
  upper->order = 1;
  upper->color = Color{1, 1, 1, 1};
  upper->bottom = 80;

  // The yellow square covers 40 to 60 each way here, so (50, 50) is on it and (20, 50) is beside
  // it, where the band must survive.
  EXPECT_EQ(PixelAt(50, 50), 0xffff00u) << "over the canvas of its order";
  EXPECT_EQ(PixelAt(20, 50), 0x00ff00u) << "what it does not see stays, uncleared";
  // Lowering the camera by 4 units raises the square 40 pixels, to rows 80 to 100, where the white
  // band lies.
  over->transform().SetLocalPosition({100, -4, 0});  // the square up at the top now
  EXPECT_EQ(PixelAt(50, 90), 0xffffffu) << "under the canvases above its order";
  over->uiOrder = 1;
  EXPECT_EQ(PixelAt(50, 90), 0xffff00u) << "over every canvas up to its order";
  over->drawOverUi = false;
  EXPECT_EQ(PixelAt(50, 90), 0xffffffu) << "an ordinary camera draws under the UI";
}

// The first frame each scene presents is logged once (a scene loaded again too); frames not
// presented (drawing off) do not count.
TEST_F(RenderSystemTest, LogsTheFirstFramePresentedOfEachScene) {
  std::vector<std::string> drawn;
  eng::Log::SetSink([&](eng::Log::Level, std::string_view line) {
    if (line.starts_with("Scene drawn: ")) drawn.emplace_back(line.substr(13));
  });
  world.RegisterScene("A", [](eng::World&) {});
  world.RegisterScene("B", [](eng::World&) {});
  world.LoadSceneNow("A");
  world.Step();
  world.Step();
  world.LoadSceneNow("B");
  // With drawing off, B's first step presents nothing, so its line waits for the first step after
  // drawing is back on.
  render->SetDrawing(false);
  world.Step();
  render->SetDrawing(true);
  world.Step();
  world.Step();
  world.LoadSceneNow("B");
  world.Step();
  // The sink holds a reference to drawn, so it is removed before that vector goes.
  eng::Log::SetSink({});
  EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B", "B"}));
}

}  // namespace

namespace {

TEST(RenderBackend, AWindowWithoutAcceleratedDriversFallsBackToSoftware) {
  // The last argument keeps a video driver already set in the environment; SDL reads the variable
  // when video starts, so this comes before the render system.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  eng::World world;
  auto& render = world.AddSystem(
      std::make_unique<eng::RenderSystem>(64, 48, eng::RenderSystem::Backend::Window));
  ASSERT_TRUE(render.ok());
  world.CreateObject("cam")->AddComponent<eng::Camera>()->backgroundColor = kGreen;
  render.Draw(world);
  eng::SurfacePtr shot = render.Capture();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 64);
  // Nothing is in the world but the camera, so the first pixel is its background, and byte 1 is
  // green.
  EXPECT_EQ(static_cast<const uint8_t*>(shot->pixels)[1], 255) << "green channel";
}

}  // namespace
