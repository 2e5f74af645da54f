// The house advert: a card over everything in the running world, a close button only after
// 5 s, the reward at the end of the picture and always before the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/HouseAds.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

using namespace eng::ads;

// Runs the advert in a real world with AdsDispatch and tweens. The tests never drain the queue
// themselves: reports arrive as the world steps.
struct HouseAdvert : ::testing::Test {
  eng::World world;
  std::vector<std::string> events;
  int pictures = 0;

  void SetUp() override {
    world.AddSystem(std::make_unique<AdsDispatch>());
    eng::EnsureTweens(world);
    HouseAdvertLook look;
    // Draws nothing and only counts, which is enough to show that the picture is built once per
    // showing.
    look.buildPicture = [this](eng::World&, eng::Transform&) { ++pictures; };
    look.waitDot = std::make_shared<eng::Sprite>();
    UseProvider(std::make_unique<HouseAds>(look));
  }
  void TearDown() override { UseProvider(nullptr); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so float error cannot lose one: 4.9 s is 294 steps
    // and 1/60 s is 1.
    for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) world.Step(1.f / 60);
  }
  // Follows the card's hierarchy down to the close button and gives null if a level is missing. A
  // button that exists but is inactive is still found.
  eng::Object* Close() const {
    eng::Object* card = world.FindObject(HouseAds::kCardName);
    eng::Transform* inner = card ? card->transform().Find("Card") : nullptr;
    eng::Transform* safe = inner ? inner->Find("Safe") : nullptr;
    eng::Transform* close = safe ? safe->Find(HouseAds::kCloseName) : nullptr;
    return close ? &close->object() : nullptr;
  }

  // One step delivers the load. Show is not followed by a step, so on return the card is there but
  // "opened" is not yet reported.
  RewardedAdPtr ShownAd() {
    RewardedAdPtr loaded;
    Sdk()->LoadRewarded("house", {}, [&](RewardedAdPtr ad, auto) { loaded = ad; });
    Seconds(1.f / 60);
    EXPECT_TRUE(loaded);
    loaded->OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
    loaded->OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
    loaded->Show([this](const Reward&) { events.push_back("reward"); });
    return loaded;
  }
};

TEST_F(HouseAdvert, TheCloseButtonComesAfterFiveSecondsWithTheRewardAndClosingEndsIt) {
  RewardedAdPtr ad = ShownAd();
  ASSERT_TRUE(world.FindObject(HouseAds::kCardName));
  EXPECT_EQ(pictures, 1);
  // 294 frames, just short of the 300 that make 5 s; the 0.2 s below adds 12 and passes it.
  Seconds(4.9f);
  EXPECT_EQ(events, std::vector<std::string>{"opened"});
  ASSERT_TRUE(Close());
  EXPECT_FALSE(Close()->activeInHierarchy()) << "no way out before 5 s";
  Seconds(0.2f);
  EXPECT_TRUE(Close()->activeInHierarchy());
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward"}));
  // Raises the click directly, without a pointer; the close is reported on the next step.
  Close()->GetComponent<eng::Button>()->onClick.Raise();
  Seconds(1.f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
  EXPECT_FALSE(world.FindObject(HouseAds::kCardName));
  EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(HouseAdvert, ItCountsRealTimeSoAPausedGameDoesNotHoldItUp) {
  // Scaled time stands still at 0, so only unscaled time can bring the button.
  world.SetTimeScale(0);
  ShownAd();
  Seconds(5.1f);
  ASSERT_TRUE(Close());
  EXPECT_TRUE(Close()->activeInHierarchy());
}

TEST_F(HouseAdvert, DestroyingTheAdvertTakesTheCardAway) {
  RewardedAdPtr ad = ShownAd();
  ad->Destroy();
  // Runs past the 5 s wait, so a reward or close that outlived the advert would show up in the
  // log.
  Seconds(6);
  EXPECT_FALSE(world.FindObject(HouseAds::kCardName));
  EXPECT_EQ(events, std::vector<std::string>{}) << "even the open report is dropped";
}

// The wait shows: a ring of dots around the close's place fills clockwise over the 5 s.
TEST_F(HouseAdvert, TheRingAroundTheClosesPlaceFillsOverTheWait) {
  world.SetTimeScale(0);  // counted in real time, as the close
  ShownAd();
  // Returns the lit dots and all dots; activeSelf adds 1 for a lit dot and 0 for a dark one.
  auto lit = [this] {
    int n = 0, all = 0;
    eng::Transform* safe =
        world.FindObject(HouseAds::kCardName)->transform().Find("Card")->Find("Safe");
    for (eng::Transform* dot : safe->children())
      if (dot->object().name() == HouseAds::kWaitDotName) {
        ++all;
        n += dot->object().activeSelf();
      }
    return std::pair{n, all};
  };
  // 16 dots over 5 s is one each 0.3125 s, so 2.5 s lights 8.
  EXPECT_EQ(lit(), (std::pair{0, 16}));
  Seconds(2.5f);
  EXPECT_EQ(lit(), (std::pair{8, 16})) << "half way, half the ring";
  Seconds(2.6f);
  EXPECT_EQ(lit(), (std::pair{16, 16}));
  EXPECT_TRUE(Close()->activeInHierarchy());
}
