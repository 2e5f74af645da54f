/*
 * Checks when two screws count as touching and how a screw tests itself against another part. Bare
 * screws placed at chosen points cover the distance rule, and real parts from the catalogue cover
 * the screw image, the part's screw list and its collider. The tests mainly separate closeness,
 * which depends on position alone, from the variants that also ask whether a screw is fastened.
 */
#include "CarModelWorld.h"

using Car::Items::CarItem;
using Car::Items::Screw;

namespace {

struct ScrewPair : CarModelWorld {
  // Creates a screw with no part and no image, so only its position and state take part in the
  // test.
  Screw* At(eng::Vec3 p, bool active) {
    auto* s = g.world.CreateObject("screw")->AddComponent<Screw>();
    s->transform().SetPosition(p);
    s->SetActive(active);
    return s;
  }
};

}  // namespace

TEST_F(ScrewPair, TwoScrewsCloserThanFourTenthsHoldTogether) {
  Screw* a = At({0, 0, 0}, true);
  Screw* b = At({0.39f, 0, 0}, true);
  EXPECT_TRUE(a->IsHitAnotherScrew(*b));
  EXPECT_TRUE(a->IsHitAnotherActiveScrew(*b));
}

// Distance is measured in x and y only. An offset of (0.2, 0.2) is about 0.28 away and close,
// (0.3, 0.3) is about 0.42 and not, while a z of 25 changes nothing. Exactly 0.4 is already too
// far.
TEST_F(ScrewPair, ClosenessIsStrictlyBelowFourTenthsInTheXYPlane) {
  struct Case {
    eng::Vec3 other;
    bool close;
  } cases[] = {{{0.39f, 0, 0}, true}, {{0.40f, 0, 0}, false},   {{0, 0.40f, 0}, false},
               {{0, 0, 25}, true},    {{0.2f, 0.2f, -9}, true}, {{0.3f, 0.3f, 0}, false}};
  for (const auto& c : cases) {
    // From the origin, so that 0.40 is exactly the float 0.4f apart.
    Screw* a = At({0, 0, 0}, false);
    Screw* b = At(c.other, false);
    EXPECT_EQ(a->IsHitAnotherScrew(*b), c.close)
        << c.other.x << "," << c.other.y << "," << c.other.z;
    EXPECT_EQ(a->IsCloseToPoint(c.other.xy()), c.close);
  }
}

// The calling screw is loose in both checks, so the differing results come from the other screw
// alone.
TEST_F(ScrewPair, OnlyTheOtherScrewsStateCountsForIsHitAnotherActiveScrew) {
  Screw* loose = At({0, 0, 0}, false);
  EXPECT_TRUE(loose->IsHitAnotherActiveScrew(*At({0.1f, 0, 0}, true)));
  EXPECT_FALSE(loose->IsHitAnotherActiveScrew(*At({0.1f, 0, 0}, false)));
}

TEST_F(ScrewPair, SetActiveShowsTheScrewImageExactlyWhenFastened) {
  CarItem* wheel = Part("wheel_small");
  Screw* screw = wheel->screwsList.at(0).get();
  ASSERT_TRUE(screw->screwImage);
  screw->Activate();
  EXPECT_TRUE(screw->screwImage->activeSelf());
  screw->Deactivate();
  EXPECT_FALSE(screw->screwImage->activeSelf());
}

TEST_F(ScrewPair, IsCloseToPointLogsTheDistance) {
  At({0, 0, 0}, false)->IsCloseToPoint({0.25f, 0});
  EXPECT_TRUE(g.Logged("screw distance 0.25"));
}

struct PartScrews : CarModelWorld {};

TEST_F(PartScrews, IsHitCarItemActiveScrewsNeedsThisScrewFastened) {
  // This offset puts the wheel's first screw within reach of the body's first screw, so only their
  // states change the answers below.
  CarItem* wheel = Part("wheel_small", {-1.60f, -0.15f, 0});
  CarItem* body = Part("body_jeep");
  body->screwsList[0]->Activate();
  Screw* hub = wheel->screwsList[0].get();
  EXPECT_FALSE(hub->IsHitCarItemActiveScrews(*body)) << "a loose screw holds nothing";
  hub->Activate();
  EXPECT_TRUE(hub->IsHitCarItemActiveScrews(*body));
  body->screwsList[0]->Deactivate();
  EXPECT_FALSE(hub->IsHitCarItemActiveScrews(*body));
}

TEST_F(PartScrews, IsHitCarItemScrewReturnsTheEarliestCloseScrewWhateverItsState) {
  CarItem* body = Part("body_buggy");
  // Both of the spoiler's screws lie within reach of a point between them.
  CarItem* spoiler = Part("acc_spoiler", {0, 0.18f, 0});
  Screw* probe = g.world.CreateObject("probe")->AddComponent<Screw>();
  probe->transform().SetPosition({0, 0, 0});
  // Fastening the second screw shows that state gives no preference: the first in list order is
  // still returned.
  spoiler->screwsList[1]->Activate();
  EXPECT_EQ(probe->IsHitCarItemScrew(*spoiler), spoiler->screwsList[0].get());
  probe->transform().SetPosition({5, 5, 0});
  EXPECT_EQ(probe->IsHitCarItemScrew(*body), nullptr);
}

TEST_F(PartScrews, IsHitAnotherCarItemTestsThePartsCollider) {
  CarItem* body = Part("body_jeep");
  Screw* probe = g.world.CreateObject("probe")->AddComponent<Screw>();
  probe->transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(probe->IsHitAnotherCarItem(*body));
  // Here the result depends on the collider's shape, not on any screw: 1.5 above the centre is
  // outside the jeep's body.
  probe->transform().SetPosition({0, 1.5f, 0});
  EXPECT_FALSE(probe->IsHitAnotherCarItem(*body));
}
