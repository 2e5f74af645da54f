// The ads controller over the scripted provider: start-up, the rewarded advert's whole life
// and every failure, with the reward always before the close and the game's audio paused
// while an advert covers the screen.
#include <string>
#include <vector>

#include "OnRoadWorld.h"
#include "Scripts/Scenes/FirstScene.h"
#include "engine/services/ScriptedAds.h"

using Utils::Ads::AdsController;

// `sdk` is a plain pointer into the provider handed to UseProvider, which owns it. It is good only
// until the next Start or the teardown replaces that provider. `calls` records the callbacks in
// the order they run.
struct AdsControl : OnRoadWorld {
  eng::ads::ScriptedAds* sdk = nullptr;
  std::vector<std::string> calls;

  AdsController* Start(eng::ads::AdsScript script, bool settle = true) {
    auto provider = std::make_unique<eng::ads::ScriptedAds>(script);
    sdk = provider.get();
    // The provider must be in place before Create, which starts the initialisation and the first
    // load.
    eng::ads::UseProvider(std::move(provider));
    AdsController* ads = SingletonClass<AdsController>::Instance();
    ads->Create();
    if (settle) g.Frames(3);  // initialised, then loaded
    return ads;
  }
  void Show(AdsController& ads) {
    ads.ShowRewarded([this] { calls.push_back("reward"); }, [this] { calls.push_back("closed"); });
  }
};

// The one entry in `adUnits` shows that start-up asked for a single advert, and for the rewarded
// unit.
TEST_F(AdsControl, StartUpConfiguresForChildrenInitialisesAndLoadsOneAdvert) {
  AdsController* ads = Start({});
  EXPECT_TRUE(g.Logged("Ads Controller Create"));
  ASSERT_EQ(sdk->configurations.size(), 1u);
  EXPECT_EQ(sdk->configurations[0].tagForUnderAgeOfConsent, true);
  EXPECT_FALSE(sdk->configurations[0].tagForChildDirectedTreatment) << "left unset";
  EXPECT_TRUE(g.Logged("Ads SDK initialized"));
  EXPECT_EQ(sdk->adUnits, std::vector<std::string>{AdsController::REWARDED_ID});
  EXPECT_TRUE(g.Logged("Rewarded Loaded"));
  EXPECT_TRUE(ads->IsRewardedReady());
  EXPECT_EQ(ads->object().name(), "AdsController");
  EXPECT_EQ(SingletonClass<AdsController>::Instance(), ads);
}

TEST_F(AdsControl, AWatchedAdvertPausesAudioRewardsBeforeClosingResumesAndLoadsTheNext) {
  // The advert stays on screen until EndShowing, which leaves time to look at the audio in
  // between.
  AdsController* ads = Start({.endAtOnce = false});
  Show(*ads);
  EXPECT_TRUE(calls.empty()) << "nothing runs inside ShowRewarded";
  g.Frames(1);
  EXPECT_TRUE(audio->paused()) << "paused while the advert covers the screen";
  sdk->EndShowing();
  bool pausedAtReward = false;
  // Swaps the stored reward callback while the advert is showing, to catch the audio state at the
  // very moment of the reward. The close callback is still the one given to Show.
  ads->_onRewardEarned = [&] {
    pausedAtReward = audio->paused();
    calls.push_back("reward");
  };
  g.Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_TRUE(pausedAtReward);
  EXPECT_FALSE(audio->paused());
  // One load came from start-up and the second from the close.
  EXPECT_EQ(sdk->loadCalls, 2) << "the next advert loads on close";
  EXPECT_FALSE(ads->_onRewardEarned);
  EXPECT_FALSE(ads->_onRewardClosed);
  g.Frames(1);
  EXPECT_TRUE(ads->IsRewardedReady());
}

// Each row gives the callbacks expected in order, and how often a log line starting with `logged`
// appears. An advert that was never ready still calls back with the close, so the caller is not
// left waiting; one that fails to show calls back with nothing.
TEST_F(AdsControl, EachEndingCallsBackAsTheCallerReliesOn) {
  struct Case {
    const char* name;
    eng::ads::AdsScript script;
    bool settle;
    std::vector<std::string> calls;
    const char* logged;
    int times;
  } cases[] = {
      {"before initialised", {}, false, {"closed"}, "Rewarded not ready", 1},
      {"never initialised", {.failInitialize = true}, true, {"closed"}, "Rewarded not ready", 1},
      // The close loads the next advert.
      {"closed early", {.closeEarly = true}, true, {"closed"}, "Rewarded Loaded", 2},
      {"watched", {}, true, {"reward", "closed"}, "Rewarded Loaded", 2},
      {"load failed", {.failLoads = -1}, true, {"closed"}, "Rewarded not ready", 1},
      {"show failed", {.failShow = true}, true, {}, "Rewarded failed to show: Code: 3", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.log.clear();
    calls.clear();
    AdsController* ads = Start(c.script, c.settle);
    Show(*ads);
    g.Frames(2);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Count(c.logged), c.times);
    EXPECT_FALSE(audio->paused()) << "never left paused";
    // The controller is a singleton, so it is destroyed and the holder reset before the next row.
    // Otherwise the next Start would get the old controller back instead of a new one.
    g.world.DestroyImmediate(&ads->object());
    SingletonClass<AdsController>::ResetForNewRun();
  }
}

// Both callbacks are optional, and the path without an advert must not call an empty one.
TEST_F(AdsControl, ShowWithNoCallbacksAndNoAdvertOnlyLogs) {
  AdsController* ads = Start({.failLoads = -1});
  ads->ShowRewarded(nullptr, nullptr);
  g.Frames(1);
  EXPECT_EQ(Count("Rewarded not ready"), 1);
}

TEST_F(AdsControl, AFailedLoadIsTriedAgainAFewTimesThenOnceMoreAtEachPress) {
  // With -1 each load fails until the script is changed further down.
  AdsController* ads = Start({.failLoads = -1});
  EXPECT_EQ(Count("Rewarded Load Error: Code: 2, No fill (scripted)."), 1);
  // Waits two delays longer than the retries need, so a retry beyond the limit would show up in
  // the count. The total is the first load plus kLoadRetries.
  Seconds(AdsController::kLoadRetryDelay * (AdsController::kLoadRetries + 2));
  EXPECT_EQ(sdk->loadCalls, 1 + AdsController::kLoadRetries) << "bounded";
  Show(*ads);
  g.Frames(2);
  EXPECT_EQ(sdk->loadCalls, 2 + AdsController::kLoadRetries) << "the press tries again";
  sdk->script.failLoads = 0;  // the network is back
  // Nothing is pressed here. The load from the last press failed and left a retry waiting, which
  // now succeeds one delay later.
  Seconds(AdsController::kLoadRetryDelay + 0.1f);
  EXPECT_TRUE(ads->IsRewardedReady()) << "the continue button works again";
  calls.clear();
  Show(*ads);
  g.Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(AdsControl, AFailedShowResumesAudioDropsTheCallbacksAndLoadsAnew) {
  AdsController* ads = Start({.failShow = true});
  Show(*ads);
  g.Frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(ads->_onRewardClosed);
  // The failed advert is used up: start-up made the first load and the failure itself starts the
  // second.
  EXPECT_EQ(sdk->loadCalls, 2);
  g.Frames(1);
  EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(AdsControl, TheStartUpStepMakesTheControllerBeforeTheLogGoesQuiet) {
  eng::ads::UseProvider(std::make_unique<eng::ads::ScriptedAds>(eng::ads::AdsScript{}));
  g.world.CreateObject("FirstScene")->AddComponent<Scenes::FirstScene>();
  g.Frames(1);
  auto* ads = g.world.FindObjectOfType<AdsController>();
  ASSERT_TRUE(ads);
  EXPECT_EQ(ads->object().name(), "AdsController");
  EXPECT_TRUE(g.Logged("Ads Controller Create"));
  EXPECT_FALSE(eng::Log::Enabled()) << "switched off after the ads set-up";
  // The first scene turned logging off through a static switch, so it is turned on again here
  // before the test goes on.
  eng::Log::SetEnabled(true);
  g.Frames(3);
  EXPECT_TRUE(ads->IsRewardedReady());
}
