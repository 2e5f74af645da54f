/*
 * Checks that taps reach objects in the world through a raycaster on the camera, and that UI in
 * front of them takes the tap first. Tapped counts the clicks it receives, and Card returns that
 * counter for a box placed in world units, so a test taps in screen pixels and reads the counts.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/PointerEvents.h"

namespace {

class Tapped : public eng::ComponentT<Tapped>, public eng::IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(eng::PointerEventData&) override { ++clicks; }
};

// A camera showing 19.2 x 10.8 units at 100 pixels a unit, centred on the origin.
struct WorldPointer : ui_test::UiFixture {
  WorldPointer() {
    world.AddSystem(std::make_unique<eng::PhysicsSystem>());
    auto* cam = world.CreateObject("camera");
    // orthographicSize is half the visible height, so 5.4 shows 10.8 units over 1080 pixels.
    cam->AddComponent<eng::Camera>()->orthographicSize = 5.4f;
    cam->AddComponent<eng::Physics2DRaycaster>();
  }
  Tapped* Card(const std::string& name, eng::Vec3 at, int16_t order) {
    auto* obj = world.CreateObject(name);
    obj->transform().SetLocalPosition(at);
    obj->AddComponent<eng::BoxCollider2D>()->size = {2, 2};
    obj->AddComponent<eng::SpriteRenderer>()->sortingOrder = order;
    return obj->AddComponent<Tapped>();
  }
};

}  // namespace

TEST_F(WorldPointer, TapsReachTheTopmostColliderUnderTheFinger) {
  auto* back = Card("back", {0, 0, 0}, 1);
  auto* front = Card("front", {0.5f, 0, 0}, 5);
  Tap({960 + 120, 540});  // 1.2 units right of centre: inside both
  EXPECT_EQ(front->clicks, 1);
  EXPECT_EQ(back->clicks, 0);
  // 80 pixels are 0.8 units left of centre: within back, which spans -1 to 1, and short of front's
  // left edge at -0.5.
  Tap({960 - 80, 540});  // only the back card is there
  EXPECT_EQ(back->clicks, 1);
}

TEST_F(WorldPointer, UiOverTheWorldTakesTheTap) {
  auto* card = Card("card", {0, 0, 0}, 1);
  // Spans 900 to 1020 by 500 to 580, which covers the card's centre at (960, 540). It has no
  // pointer handler; its Image alone is enough to stop the tap.
  Box("panel", {900, 500, 120, 80});
  Tap({960, 540});
  EXPECT_EQ(card->clicks, 0);
}
