/*
 * Follows a part from its release to its fastened state: it glides to the centre of a half-unit
 * cell, takes a draw order above the car, and about a third of a second later its screws are
 * tested against those they meet. DropAt starts this and Seconds moves it on, so the waits between
 * checks are part of what is tested. Tests that count joints call Empty first, leaving the figure
 * as the only thing to fasten to.
 */
#include "GarageWorld.h"
#include "Scripts/Car/Items/ScrewAnimated.h"
#include "engine/render/SortingGroup.h"

namespace garage_test {
namespace {

using Car::Items::CarItem;
using Scenes::GarageSceneManager;
// Looked up by name, so a renamed probe would make the "gone" checks pass for nothing; the probe
// test therefore first checks that it is found.
constexpr const char* kProbe = "ScrewProbe(Clone)";

struct PlacementTest : GarageWorld {
  size_t AnimatedScrews() { return g.world.FindObjectsOfType<Car::Items::ScrewAnimated>().size(); }
  // A new part dropped so that it lands on `local` in its container.
  CarItem* DropAt(const std::string& id, eng::Vec2 local) {
    // Offsets count from the car's parent, or from the world's zero point if it has none. The part
    // is still gliding on return, so run some frames before reading its position.
    auto* holder = garage->carObject->transform().parent();
    const eng::Vec3 origin = holder ? holder->position() : eng::Vec3{};
    CarItem* item = NewPart(id, {origin.x + local.x, origin.y + local.y, 0});
    garage->CorrectObjectPosition(item->object());
    return item;
  }
  // Destroys at once, so a drop right after it meets no old part. Passing false leaves the figure
  // out of the list, and so in the world.
  void Empty() {
    for (CarItem* item : garage->carObject->GetAllCarItems(false))
      g.world.DestroyImmediate(&item->object());
  }
};

TEST_F(PlacementTest, ALocalPositionSnapsToTheCentreOfTheCellItLiesIn) {
  // A cell includes its lower edge on both sides of zero: 0.5 goes up to 0.75, while -0.5 belongs
  // to the cell from -0.5 to 0 and gives -0.25. Rounding toward zero would send -0.3 to 0.25
  // instead. A centre must map to itself, or parts would creep each time they are put down.
  const std::pair<float, float> cases[] = {
      {0, 0.25f},       {0.25f, 0.25f},   {0.49f, 0.25f},   {0.5f, 0.75f},    {0.7f, 0.75f},
      {1.99f, 1.75f},   {-0.01f, -0.25f}, {-0.25f, -0.25f}, {-0.3f, -0.25f},  {-0.5f, -0.25f},
      {-0.51f, -0.75f}, {-0.7f, -0.75f},  {-1.2f, -1.25f},  {-1.25f, -1.25f}, {-2.49f, -2.25f},
  };
  for (auto [in, out] : cases) {
    EXPECT_FLOAT_EQ(GarageSceneManager::SnapToCell(in), out) << in;
    EXPECT_FLOAT_EQ(GarageSceneManager::SnapToCell(out), out) << "centre " << out << " moved";
  }
  // No point is further than half a cell from its centre; the small extra allows for float
  // rounding.
  for (float v = -3; v <= 3; v += 0.01f)
    EXPECT_LE(std::abs(GarageSceneManager::SnapToCell(v) - v), 0.25f + 1e-5f) << v;

  CarItem* lamp = DropAt("acc_lamp", {-0.3f, 0.7f});
  CarItem* horn = DropAt("acc_horn", {-0.7f, -1.2f});
  Seconds(0.25f);
  EXPECT_EQ(lamp->transform().parent(), garage->carObject->accessoryParent.get());
  EXPECT_EQ(lamp->transform().localPosition(), (eng::Vec3{-0.25f, 0.75f, 10}));
  EXPECT_EQ(horn->transform().localPosition(), (eng::Vec3{-0.75f, -1.25f, 10}));
}

TEST_F(PlacementTest, ADroppedPartDrawsAboveTheLoadedCar) {
  const size_t n = garage->carObject->GetAllCarItems(false).size();
  CarItem* lamp = DropAt("acc_lamp", {5, 5});
  // Two orders go to each part, one for itself and the next for its screws: with the five parts of
  // car_red the lamp gets 11 and its screws 12.
  EXPECT_EQ(lamp->GetSortOrder(), int(2 * n + 1));
  auto* group = lamp->screwsTransform->object().GetComponent<eng::SortingGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->sortingOrder, int(2 * n + 2));
}

TEST_F(PlacementTest, TheScrewTestRunsAThirdOfASecondAfterTheDrop) {
  Empty();
  CarItem* body = DropAt("body_jeep", {0.7f, -0.3f});    // lands on (0.75, -0.25)
  CarItem* wheel = DropAt("wheel_big", {-0.3f, -0.9f});  // on the rear arch
  // 0.25 s is 15 frames and the next wait adds 6, so the two checks stand on either side of the 20
  // frames that make a third of a second.
  Seconds(0.25f);
  EXPECT_FALSE(wheel->screwsList[0]->IsActive());
  Seconds(0.1f);
  EXPECT_TRUE(wheel->screwsList[0]->IsActive());
  EXPECT_TRUE(body->screwsList[4]->IsActive()) << "the arch's own screw is fastened too";
  EXPECT_TRUE(body->screwsList[1]->IsActive()) << "the body is screwed to the figure";
  // Each side of a joint keeps its own screw state, so the figure's is checked as well as the
  // body's.
  EXPECT_TRUE(garage->carObject->dummy->carItem->screwsList[1]->IsActive());
}

TEST_F(PlacementTest, SeveralScrewsPlayOneScrewSound) {
  Empty();
  DropAt("body_jeep", {0.7f, -0.3f});
  Seconds(0.35f);
  ASSERT_EQ(Playing(Clip("screw")), 1);  // the body and the figure: one point
  Seconds(1.0f);                         // that sound and its screw are over
  ASSERT_EQ(Playing(Clip("screw")), 0);
  ASSERT_EQ(AnimatedScrews(), 0u);
  // The spoiler's two screws meet the body's rear screw and the rear wheel's: two points.
  DropAt("wheel_big", {-0.3f, -0.9f});
  // Lets the wheel's own sound and screw effect end, so that the counts below belong to the
  // spoiler alone.
  Seconds(1.0f);
  DropAt("acc_spoiler", {-0.7f, -0.3f});
  Seconds(0.35f);
  EXPECT_EQ(Playing(Clip("screw")), 1);
  EXPECT_EQ(AnimatedScrews(), 2u);
}

TEST_F(PlacementTest, AnIdenticalPartDroppedOnTheSameCellReplacesIt) {
  Empty();
  // Held by a Ref, which turns false once the part is destroyed; a plain pointer would dangle.
  // Both drop points snap to (-0.75, -1.25).
  eng::Ref<CarItem> first = DropAt("wheel_big", {-0.7f, -1.2f});
  Seconds(0.4f);
  CarItem* second = DropAt("wheel_big", {-0.6f, -1.1f});   // the same cell
  CarItem* other = DropAt("wheel_small", {-0.6f, -1.1f});  // not identical: stays
  Seconds(0.4f);
  EXPECT_FALSE(first) << "the twin is still there";
  const auto wheels = Parts(CarItemType::Wheel);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_NE(std::find(wheels.begin(), wheels.end(), second), wheels.end());
  EXPECT_NE(std::find(wheels.begin(), wheels.end(), other), wheels.end());
}

TEST_F(PlacementTest, TheScrewProbeFastensUnderTheTapAndIsGoneSoonAfter) {
  Empty();
  CarItem* body = DropAt("body_jeep", {0.7f, -0.3f});
  Seconds(0.4f);
  // The drop has already fastened this joint, so both sides are loosened to give the probe
  // something to do.
  body->DeactivateAllScrews();
  garage->carObject->dummy->carItem->DeactivateAllScrews();
  const eng::Vec3 joint = body->screwsList[1]->transform().position();
  garage->OnAddScrew(joint.xy());
  EXPECT_NE(g.world.FindObject(kProbe), nullptr);
  // Five frames, about 0.083 s; the six that follow bring it to about 0.183 s, past the probe's
  // 0.15 s.
  Seconds(0.08f);
  EXPECT_TRUE(body->screwsList[1]->IsActive());
  EXPECT_TRUE(garage->carObject->dummy->carItem->screwsList[1]->IsActive());
  EXPECT_NE(g.world.FindObject(kProbe), nullptr) << "gone before 0.15 s";
  Seconds(0.1f);
  EXPECT_EQ(g.world.FindObject(kProbe), nullptr);
  EXPECT_EQ(garage->carObject->GetAllCarItems(true).size(), 2u) << "the probe is no part";
}

TEST_F(PlacementTest, AScrewToolTapAwayFromEveryScrewDoesNothing) {
  // Far from the loaded car, which is kept here so that there are screws the tap could wrongly
  // reach.
  garage->OnAddScrew({40, 40});
  Seconds(0.2f);
  EXPECT_EQ(Playing(Clip("screw")), 0);
  EXPECT_EQ(AnimatedScrews(), 0u);
  EXPECT_EQ(g.world.FindObject(kProbe), nullptr);
}

}  // namespace
}  // namespace garage_test
