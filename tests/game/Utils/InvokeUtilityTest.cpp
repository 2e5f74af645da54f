/*
 * Checks that a delayed call runs once, on a later frame, in scaled game time, and is dropped when
 * its component's object is switched off.
 */
#include <gtest/gtest.h>

#include "../Scenes/GameWorld.h"
#include "Utils/InvokeUtility.h"

namespace {
class Host : public eng::ComponentT<Host> {};
}  // namespace

TEST(InvokeUtility, ZeroDelayRunsOnALaterFrame) {
  GameWorld g;
  auto* host = g.world.CreateObject("host")->AddComponent<Host>();
  int calls = 0;
  Utils::InvokeUtility::Invoke(
      host, [&] { ++calls; }, 0);
  // Even with no delay the call does not run inside Invoke itself.
  EXPECT_EQ(calls, 0);
  g.Frames(1);
  EXPECT_EQ(calls, 1);
  g.Frames(5);
  EXPECT_EQ(calls, 1);
}

TEST(InvokeUtility, CountsGameTimeAndDiesWithItsComponentsObject) {
  GameWorld g;
  auto* host = g.world.CreateObject("host")->AddComponent<Host>();
  auto* doomed = g.world.CreateObject("doomed")->AddComponent<Host>();
  int calls = 0, doomedCalls = 0;
  Utils::InvokeUtility::Invoke(
      host, [&] { ++calls; }, 0.5f);
  Utils::InvokeUtility::Invoke(
      doomed, [&] { ++doomedCalls; }, 0.5f);
  g.world.SetTimeScale(0);
  g.Frames(60);
  EXPECT_EQ(calls, 0) << "time scale 0 holds the wait";
  g.world.SetTimeScale(1);
  // Switched off while its call is still pending, since no game time has passed yet.
  doomed->object().SetActive(false);
  // 31 frames are about 0.517 s, just past the 0.5 s delay.
  g.Frames(31);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(doomedCalls, 0);
}
