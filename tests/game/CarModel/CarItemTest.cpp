/*
 * Checks how a single car part behaves once built: its screws, busy flag, particle effects,
 * skeleton and clean-up. Most tests take a part from the catalogue through Part, which has already
 * called InitScrews, then change it, step frames where time matters and read its fields back. The
 * test without a collider builds a bare object by hand instead.
 */
#include "CarModelWorld.h"
#include "Scripts/Car/Items/EngineParticle.h"
#include "engine/render/SortingGroup.h"

using Car::Items::CarItem;

namespace {

// Lists, in screwsList order, whether each screw's image is active.
std::vector<bool> Shown(const CarItem& item) {
  std::vector<bool> out;
  for (const auto& s : item.screwsList) out.push_back(s->screwImage->activeSelf());
  return out;
}

}  // namespace

struct PartWorld : CarModelWorld {};

TEST_F(PartWorld, APartBuiltFromSavedStatesShowsThemAndAFreshPartShowsNone) {
  CarItem* saved = Part("acc_spoiler");
  saved->SetScrewData(States({true, false}));
  CarItem* fresh = Part("acc_spoiler");
  g.Frames(1);  // the first frame sets the screws up again, with the same result
  EXPECT_EQ(Shown(*saved), (std::vector<bool>{true, false}));
  EXPECT_EQ(Shown(*fresh), (std::vector<bool>{false, false}));
}

TEST_F(PartWorld, SavedStatesBeyondTheScrewListAreIgnoredAndLoggedOnce) {
  CarItem* lamp = Part("acc_lamp");
  // Drops earlier lines so the count covers only this call and the frames after it.
  g.log.clear();
  // The lamp has one screw: the first state is used and the two beyond it are ignored.
  lamp->SetScrewData(States({true, false, true}));
  g.Frames(2);
  EXPECT_EQ(Shown(*lamp), (std::vector<bool>{true}));
  EXPECT_EQ(lamp->screwsList.size(), 1u);
  EXPECT_EQ(
      std::count_if(g.log.begin(), g.log.end(),
                    [](const std::string& l) { return l.find("saved screw states") != l.npos; }),
      1);
}

TEST_F(PartWorld, APartWithoutColliderSaysSoAndIsNeverHit) {
  auto* o = g.world.CreateObject("bare");
  o->AddComponent<eng::SpriteRenderer>();
  auto* item = o->AddComponent<CarItem>();
  EXPECT_TRUE(g.Logged("CarItem bare needs Collider2D"));
  EXPECT_FALSE(item->IsPointOnMe({0, 0}));
}

TEST_F(PartWorld, SetBusyIsClearedByTheEarliestRoutine) {
  CarItem* wheel = Part("wheel_big");
  wheel->SetBusy(0.5f);
  g.Frames(6);  // 0.1 s
  // A later, longer call does not extend the first one. The first ends at 0.5 s, or frame 30, and
  // clears the flag, though the second would run to 2.1 s. Frame 29 is still busy, frame 32 is
  // not.
  wheel->SetBusy(2);
  g.Frames(23);  // 0.48 s after the first call
  EXPECT_TRUE(wheel->GetBusy());
  g.Frames(3);  // 0.53 s
  EXPECT_FALSE(wheel->GetBusy());
}

TEST_F(PartWorld, EachParticleEffectCallAddsACopyDrawnJustAboveThePart) {
  CarItem* engine = Part("engine_v2");
  engine->SetSortOrder(7);
  engine->PlayParticleEffect(true, 2);
  engine->PlayParticleEffect(false, 2);
  auto effects =
      engine->_particlesParent->object().GetComponentsInChildren<Car::Items::EngineParticle>();
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_TRUE(effects[0]->particles->looping);
  EXPECT_FALSE(effects[1]->particles->looping);
  EXPECT_EQ(effects[0]->_particleSystemRenderer->sortingOrder, 8);
  EXPECT_EQ(effects[0]->transform().localScale(), (eng::Vec3{2, 2, 2}));
  engine->RemoveParticles();
  // After RemoveParticles a further call does not bring the parent back.
  engine->PlayParticleEffect(true, 1);
  EXPECT_FALSE(engine->_isParticleParentNotNull);
}

TEST_F(PartWorld, APartWithoutEffectTemplateOrParticlesParentShowsNoEffect) {
  CarItem* wheel = Part("wheel_big");
  // Counting root objects catches an effect that was created without a parent.
  const size_t before = g.world.rootObjects().size();
  wheel->PlayParticleEffect(true, 1);
  EXPECT_EQ(wheel->object().transform().childCount(), 1) << "only its screws";
  EXPECT_EQ(g.world.rootObjects().size(), before);
}

TEST_F(PartWorld, DisableSkeletonShowsThePlainSpriteAndSilencesAnimationCalls) {
  CarItem* engine = Part("engine_v2");
  ASSERT_TRUE(engine->hasSkeletonController);
  EXPECT_FALSE(engine->_spriteRenderer->enabled()) << "the skeleton draws the engine";
  engine->DisableSkeleton();
  EXPECT_TRUE(engine->_spriteRenderer->enabled());
  EXPECT_FALSE(engine->skeletonController->object().activeSelf());
  // The call is still allowed with the skeleton off, and it leaves track 1 empty.
  engine->PlaySkeletonAnimation(true);
  EXPECT_FALSE(engine->skeletonController->skeletonAnimation->GetCurrent(1));
}

TEST_F(PartWorld, DeleteScrewsRemovesTheGroupAtOnce) {
  CarItem* body = Part("body_jeep");
  body->DeleteScrews();
  EXPECT_FALSE(body->screwsTransform);
  // Checked without stepping a frame, since the group has to be gone as soon as the call returns.
  EXPECT_EQ(body->object().transform().childCount(), 0);
  body->SetScrewsSortOrder(3);  // no group: nothing happens
  body->InitScrews();
  EXPECT_EQ(body->screwsList.size(), 6u) << "the list is not cleared";
}
