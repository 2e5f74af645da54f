// The garage camera: zoom steps and limits on the phone and the tablet, one zoom at a time,
// and the one-finger pan with its open limits and its respect for UI controls.
#include <gtest/gtest.h>

#include "GarageTableWorld.h"
#include "Scenes/GarageCameras.h"
#include "engine/physics/LayerMask.h"

namespace garage_table_test {
namespace {

using Garage::GarageCamera;

// The peak expected of an accepted press; a refused one must give exactly 0.
constexpr float kClickLevel = 0.1f;

struct ZoomCase {
  const char* device;
  eng::Screen screen;
  float entry;
  // The last entry of each list is the limit, and the test reads it with back(), so neither list
  // may be empty.
  std::vector<float> out, in;  // sizes after each press until the limit
};

class GarageCameraZoomTest : public testing::TestWithParam<ZoomCase> {};

struct CameraWorld : GarageTableWorld {
  explicit CameraWorld(const eng::Screen& screen = kPhone) : GarageTableWorld(screen) {
    // The object stays inactive while the component is added and given its camera, so that it
    // starts up with the field already filled.
    camera->object().SetActive(false);
    cam = camera->object().AddComponent<GarageCamera>();
    cam->camera = camera;
    camera->object().SetActive(true);
    g.Frames(1);
  }
  float Size() const { return camera->orthographicSize; }
  eng::Vec2 Centre() const {
    return {eng::Screen::Current().width / 2.f, eng::Screen::Current().height / 2.f};
  }
  GarageCamera* cam = nullptr;
};

TEST_P(GarageCameraZoomTest, StepsByHalfAUnitBetweenTheDevicesLimits) {
  const ZoomCase& c = GetParam();
  // The screen comes from the test parameter and must reach the constructor, so the world is built
  // by hand here. TestBody is pure virtual in the test base and needs a body, and nobody calls
  // SetUp on this object.
  struct World : CameraWorld {
    explicit World(const eng::Screen& s) : CameraWorld(s) {}
    void TestBody() override {}
  } w(c.screen);
  EXPECT_FLOAT_EQ(w.Size(), c.entry);
  for (bool zoomOut : {true, false}) {
    const auto& steps = zoomOut ? c.out : c.in;
    // Runs one press past the list. On the phone, zooming out gives 6, 6.5, 7 and 7 again: the
    // press at the limit still clicks but changes nothing.
    for (size_t i = 0; i <= steps.size(); ++i) {
      SCOPED_TRACE(testing::Message() << (zoomOut ? "out" : "in") << " press " << i + 1);
      zoomOut ? w.cam->OnZoomMinus() : w.cam->OnZoomPlus();
      w.g.Frames(1);
      EXPECT_NEAR(w.Peak(), kClickLevel, 1e-4) << "every accepted press clicks";
      // Longer than a zoom lasts; a press made sooner would be ignored and put the steps out of
      // line.
      w.Seconds(0.55f);
      EXPECT_FALSE(w.cam->animated);
      EXPECT_FLOAT_EQ(w.Size(), i < steps.size() ? steps[i] : steps.back());
    }
    // Back to the entry size for the other direction.
    while (w.Size() != c.entry) {
      // The loop compares floats exactly, which works because sizes in steps of a half have no
      // rounding error. The phone goes from 7 back to 5.5 in three presses.
      zoomOut ? w.cam->OnZoomPlus() : w.cam->OnZoomMinus();
      w.Seconds(0.55f);
    }
  }
}

// The device becomes part of the test's name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Devices, GarageCameraZoomTest,
    testing::Values(ZoomCase{"phone", kPhone, 5.5f, {6, 6.5f, 7}, {5, 4.5f, 4}},
                    ZoomCase{
                        "tablet", kTablet, 7, {7.5f, 8, 8.5f, 9, 9.5f, 10}, {6.5f, 6, 5.5f, 5}}),
    [](const auto& info) { return std::string(info.param.device); });

struct GarageCameraTest : CameraWorld {};

TEST_F(GarageCameraTest, APressDuringAZoomDoesNothingNotEvenAClick) {
  cam->OnZoomMinus();
  // Late enough for silence, early enough that the zoom still runs; both are needed for the zero
  // peak below to mean that the presses were refused.
  g.Frames(10);  // the first click has played out
  EXPECT_TRUE(cam->animated);
  cam->OnZoomPlus();
  cam->OnZoomMinus();
  g.Frames(1);
  EXPECT_EQ(Peak(), 0);
  // Time for the zoom to end and for any press wrongly kept waiting to show: 5.5 plus one step is
  // 6.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Size(), 6) << "only the first press zoomed";
}

TEST_F(GarageCameraTest, APanThatWouldCrossALimitLeavesThatAxisStill) {
  // Turns world units into pixels, so that the finger's path can be given in the units of the
  // camera's limits.
  const float ppu = camera->pixelsPerUnit();
  const eng::Vec2 c = Centre();
  Down(c);
  // The content follows the finger: a finger moved left and down takes the camera right and up.
  MoveTo(c - eng::Vec2{0.5f * ppu, 0.25f * ppu});
  EXPECT_NEAR(camera->transform().position().x, 0.5f, 1e-3);
  EXPECT_NEAR(camera->transform().position().y, 0.25f, 1e-3);
  MoveTo(c - eng::Vec2{1.05f * ppu, 0.5f * ppu});  // x would be 1.05: outside (-1, 1)
  EXPECT_NEAR(camera->transform().position().x, 0.5f, 1e-3) << "x stays, not clamped to 1";
  EXPECT_NEAR(camera->transform().position().y, 0.5f, 1e-3) << "y still follows";
  MoveTo(c - eng::Vec2{0.9f * ppu, 1.2f * ppu});  // now y would leave, x may move
  // x goes from 0.5 straight to 0.9, so the pan is measured from where the touch began. Adding up
  // the finger's last step, from 1.05 back to 0.9, would have given 0.35.
  EXPECT_NEAR(camera->transform().position().x, 0.9f, 1e-3);
  EXPECT_NEAR(camera->transform().position().y, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
  Up(c);
}

TEST_F(GarageCameraTest, ATouchThatBeganOnAButtonNeverPansButTheNextTouchDoes) {
  auto* button = Builders::MakeImage(g.world, "Button", canvas->transform(),
                                     Builders::Placement::Centred({0, 0}, {100, 300}), nullptr);
  const float ppu = camera->pixelsPerUnit();
  const eng::Vec2 c = Centre();
  const eng::Rect onScreen = button->rectTransform()->screenRect();
  // Near enough that a pan from the button would stay inside the limits.
  const eng::Vec2 off{onScreen.x + onScreen.width + 0.2f * ppu, c.y};
  // Keeps the whole slide, with the 0.1 added below, under one unit. The camera's stillness is
  // then due to the button and not to the pan limit.
  ASSERT_LT(off.x - c.x, 0.9f * ppu);
  Down(c);
  MoveTo(off);  // slid off the button
  MoveTo(off + eng::Vec2{0.1f * ppu, 0});
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0);
  Up(off);

  // Starts where the last touch ended, now on no control, so the block must have ended with that
  // touch.
  Down(off);
  MoveTo(off - eng::Vec2{0.3f * ppu, 0});
  EXPECT_NEAR(camera->transform().position().x, 0.3f, 1e-3) << "the next touch pans";
  Up(off);
}

TEST_F(GarageCameraTest, MovingALiftedPartDoesNotPanButTheFirstTouchAfterTheDropDoes) {
  auto record = content.catalogue.bodies->GetItem("body_jeep");
  ASSERT_TRUE(record);
  eng::Object* part = g.world.Instantiate(*record->template_);
  part->transform().SetPosition({0, 0, 0});
  // The dragger picks only from the layers in its mask; without the part's layer the touch would
  // lift nothing and pan the view.
  dragger->draggingLayerMask = eng::LayerMask::Of(part->layer());
  g.Frames(1);
  const float ppu = camera->pixelsPerUnit();
  const eng::Vec2 c = Centre();
  Down(c);
  // Without a lifted part the stillness checked next would prove nothing.
  ASSERT_EQ(dragger->_dragObject.get(), part);
  MoveTo(c - eng::Vec2{0.5f * ppu, 0});
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0) << "the part moved, not the view";
  Up(c - eng::Vec2{0.5f * ppu, 0});

  // Three units above the centre: inside the view, which reaches 5.5 up, and away from the part
  // just dropped half a unit to the left.
  const eng::Vec2 empty = c + eng::Vec2{0, 3.f * ppu};
  Down(empty);
  MoveTo(empty - eng::Vec2{0.5f * ppu, 0});
  EXPECT_NEAR(camera->transform().position().x, 0.5f, 1e-3);
  Up(empty);
}

TEST_F(GarageCameraTest, TheBuilderPlacesTheMainCameraWithTheContentValues) {
  auto cams = Builders::BuildGarageCameras(g.world);
  g.Frames(1);
  EXPECT_TRUE(cams.camera->isMainCamera);
  // The size and both limits are those of the phone's zoom case, as this fixture runs on the
  // phone's screen by default.
  EXPECT_FLOAT_EQ(cams.camera->orthographicSize, 5.5f);
  EXPECT_FLOAT_EQ(cams.garageCamera->minValue, 4);
  EXPECT_FLOAT_EQ(cams.garageCamera->maxValue, 7);
  EXPECT_FLOAT_EQ(cams.camera->transform().position().z, -10);
}

}  // namespace
}  // namespace garage_table_test
