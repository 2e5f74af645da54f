// A crane knocked down on the road never ends the run on the driver's head, whichever way its
// pieces fall: its beam dropped straight onto the head falls past it, where a plank of the same
// size and weight breaks the head.
#include "RoadSceneWorld.h"
#include "Scripts/Car/Road/RoadDummyHead.h"
#include "Scripts/Road/RoadObjects/Crane/DestroyableCrane.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kDropHeight = 1.6f;  // over the head's pivot: clear of its collider

}  // namespace

struct CraneOnTheDriver : RoadSceneWorld {
  Car::Road::RoadDummyHead* head = nullptr;

  // The meadow at its start, the car standing still; the point over the driver's head.
  eng::Vec2 OverTheHead() {
    Load("RoadMeadow");
    head = g.world.FindObjectOfType<Car::Road::RoadDummyHead>();
    EXPECT_TRUE(head);
    if (!head) return {};
    const eng::Vec3 p = head->transform().position();
    return {p.x, p.y + kDropHeight};
  }
  // Drops `body` from `at` and lets it fall for a second; where it came to.
  float DropFrom(eng::Rigidbody2D& body, eng::Vec2 at) {
    body.transform().SetPosition({at.x, at.y, 0});
    body.transform().SetEulerZ(0);
    body.SetVelocity({});
    body.SetAngularVelocity(0);
    Seconds(1);
    return body.transform().position().y;
  }
};

TEST_F(CraneOnTheDriver, ItsBeamFallsPastTheHeadWhereAPlankLikeItBreaksIt) {
  const eng::Vec2 over = OverTheHead();
  auto* crane = g.world.FindObjectOfType<Road::RoadObjects::DestroyableCrane>();
  ASSERT_TRUE(head && crane);
  crane->DestroyJoints();
  eng::Object* beam = g.world.FindObject("Beam");
  ASSERT_TRUE(beam);
  const eng::Vec2 size = beam->GetComponent<eng::BoxCollider2D>()->size;
  const float mass = beam->GetComponent<eng::Rigidbody2D>()->mass();
  const float landed = DropFrom(*beam->GetComponent<eng::Rigidbody2D>(), over);
  EXPECT_LT(landed, over.y - kDropHeight + 0.5f) << "the beam came down past the head";
  EXPECT_FALSE(head->isBroke);

  const eng::Vec2 again = OverTheHead();
  auto* plank = g.world.CreateObject("Plank");
  plank->AddComponent<eng::BoxCollider2D>()->size = size;
  auto* body = plank->AddComponent<eng::Rigidbody2D>();
  body->SetMass(mass);
  DropFrom(*body, again);
  EXPECT_TRUE(head->isBroke) << "a plank like the beam, not a crane's, breaks the head";
}
