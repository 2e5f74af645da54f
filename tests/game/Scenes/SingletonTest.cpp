/*
 * Checks how a SingletonClass instance comes to be, outlives a scene load, wins over later copies
 * and ends. The state is static and shared by both tests, so each resets it before making its
 * world.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Utils/SingletonClass.h"

namespace Utils::Ads {
// Sits in a namespace so that the name check shows only the bare type name reaching the object.
class FakeAdsController : public SingletonClass<FakeAdsController> {};
}  // namespace Utils::Ads
using Utils::Ads::FakeAdsController;

TEST(SingletonClass, CreatesAnObjectNamedAfterTheTypeThatSurvivesSceneLoads) {
  FakeAdsController::ResetForNewRun();
  GameWorld g;
  g.world.RegisterScene("next", [](eng::World& w) { w.CreateObject("next"); });
  auto* first = FakeAdsController::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().name(), "FakeAdsController");
  g.world.LoadSceneNow("next");
  EXPECT_EQ(FakeAdsController::Instance(), first);
}

TEST(SingletonClass, FindsAPlacedOneAndLaterCopiesRemoveThemselves) {
  FakeAdsController::ResetForNewRun();
  GameWorld g;
  auto* placed = g.world.CreateObject("placed")->AddComponent<FakeAdsController>();
  auto* second = g.world.CreateObject("copy");
  second->AddComponent<FakeAdsController>();
  EXPECT_EQ(FakeAdsController::Instance(), placed);
  // The copy removes itself within this frame, while the instance stays the placed one.
  g.Frames(1);
  EXPECT_EQ(g.world.FindObject("copy"), nullptr);
  EXPECT_EQ(FakeAdsController::Instance(), placed) << "the copy's removal is not the app quitting";
  g.world.DestroyImmediate(&placed->object());
  EXPECT_EQ(FakeAdsController::Instance(), nullptr) << "none once the app is quitting";
}
