// The SDK surface through the scripted provider: what the game calls and the order in which
// the answers come back, always through the main-thread queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ScriptedAds.h"

using namespace eng::ads;

// Logs each callback as a word in `events`, so a test can compare whole sequences. `sdk` is only
// borrowed: UseProvider takes ownership of the provider.
struct Ads : ::testing::Test {
  std::vector<std::string> events;
  ScriptedAds* sdk = nullptr;

  void Use(AdsScript script) {
    auto provider = std::make_unique<ScriptedAds>(script);
    // Taken before the move, which leaves `provider` null.
    sdk = provider.get();
    UseProvider(std::move(provider));
  }
  // The callbacks capture this fixture, so the provider is dropped while `events` still exists.
  void TearDown() override { UseProvider(nullptr); }

  // Returns null when the load fails. The callback writes to locals by reference, which works
  // because the queue is drained before this returns.
  RewardedAdPtr Load() {
    RewardedAdPtr loaded;
    Sdk()->LoadRewarded("unit", {}, [&](RewardedAdPtr ad, std::optional<AdError> error) {
      events.push_back(ad ? "loaded" : "load error: " + error->message);
      loaded = ad;
    });
    DrainMainThread();
    return loaded;
  }
  void Listen(RewardedAd& ad) {
    ad.OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
    ad.OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
    ad.OnAdFullScreenContentFailed = [this](const AdError&) { events.push_back("failed"); };
  }
  void Show(RewardedAd& ad) {
    ad.Show([this](const Reward&) { events.push_back("reward"); });
  }
};

TEST_F(Ads, AWatchedAdvertOpensRewardsAndClosesInThatOrderAfterTheCall) {
  Use({});
  bool initialised = false;
  Sdk()->Initialize([&] { initialised = true; });
  EXPECT_FALSE(initialised) << "never inside the call";
  DrainMainThread();
  EXPECT_TRUE(initialised);
  RewardedAdPtr ad = Load();
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  Listen(*ad);
  Show(*ad);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"}) << "nothing reported inside Show";
  DrainMainThread();
  // One drain delivers all three reports of a watched advert.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));
  EXPECT_FALSE(ad->CanShowAd()) << "an advert shows once";
  EXPECT_EQ(sdk->adUnits, std::vector<std::string>{"unit"});
}

TEST_F(Ads, TheScriptedFailuresAndTheEarlyClose) {
  struct Case {
    AdsScript script;
    std::vector<std::string> expected;
  } cases[] = {
      {{.failLoads = 1}, {"load error: No fill (scripted)."}},
      {{.failShow = true}, {"loaded", "failed"}},
      {{.closeEarly = true}, {"loaded", "opened", "closed"}},
  };
  // The fixture is shared by all rows, so the log is cleared and a new provider chosen for each.
  for (const Case& c : cases) {
    events.clear();
    Use(c.script);
    // A failed load gives null and skips the showing, so the first row ends with its load error
    // alone.
    if (RewardedAdPtr ad = Load()) {
      Listen(*ad);
      Show(*ad);
      DrainMainThread();
    }
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(Ads, AFailedInitialisationNeverCompletesAndLimitedLoadFailuresRunOut) {
  // With failLoads at 2 the first two loads return null and the third gives an advert.
  Use({.failInitialize = true, .failLoads = 2});
  bool initialised = false;
  Sdk()->Initialize([&] { initialised = true; });
  DrainMainThread();
  EXPECT_FALSE(initialised);
  EXPECT_FALSE(Load());
  EXPECT_FALSE(Load());
  EXPECT_TRUE(Load()) << "the third load succeeds";
}

TEST_F(Ads, AHeldAdvertEndsWhenTold) {
  // With endAtOnce off, draining stops at "opened"; the reward and the close need EndShowing and a
  // second drain.
  Use({.endAtOnce = false});
  RewardedAdPtr ad = Load();
  Listen(*ad);
  Show(*ad);
  DrainMainThread();
  EXPECT_EQ(events.back(), "opened");
  sdk->EndShowing();
  DrainMainThread();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));
}

TEST_F(Ads, ADestroyedAdvertReportsNothingMoreAndCannotShow) {
  Use({});
  RewardedAdPtr ad = Load();
  Listen(*ad);
  Show(*ad);
  // Destroyed between Show and the drain, while the reports of the showing are still queued.
  ad->Destroy();
  DrainMainThread();
  EXPECT_EQ(events, std::vector<std::string>{"loaded"}) << "queued reports are dropped";
  EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(Ads, WithoutAProviderThereIsNoSdkAndChoosingOneDropsWhatWasQueued) {
  Use({});
  bool ran = false;
  // Left in the queue on purpose: changing the provider has to empty it, so the later drain runs 0
  // callbacks and `ran` stays false.
  PostToMainThread([&] { ran = true; });
  UseProvider(nullptr);
  EXPECT_EQ(Sdk(), nullptr);
  EXPECT_EQ(DrainMainThread(), 0);
  EXPECT_FALSE(ran);
}
