// AdsController: the game's wrapper around the rewarded-ads SDK (eng::ads). It exists once per
// run (SingletonClass), initialises the SDK at start-up for an audience under the age of
// consent, keeps one rewarded advert loaded, shows it on request and reports back through two
// callbacks: the reward, always before the close. The game's audio is paused while an advert
// covers the screen. Every callback runs on the main thread (the SDK's answers come through
// the engine's main-thread queue).
//
// A failed load is tried again a few times, a few seconds apart, and once more whenever an
// advert is asked for and none is ready; a run is thus never left without adverts for good.
#pragma once

#include <functional>
#include <memory>

#include "Utils/SingletonClass.h"
#include "engine/services/Ads.h"

namespace Utils::Ads {

class AdsController : public SingletonClass<AdsController> {
 public:
  static constexpr const char* REWARDED_ID = "ca-app-pub-0000000000000000/0000000000";
  static constexpr int kLoadRetries = 3;       // after a failed load
  static constexpr float kLoadRetryDelay = 5;  // seconds of game time between them

  std::shared_ptr<eng::ads::RewardedAd> rewardedAd;
  std::function<void()> _onRewardEarned;
  std::function<void()> _onRewardClosed;

  void Create();
  void Initialize();
  void LoadRewarded();
  bool IsRewardedReady() const;
  // onClosed runs once per call (at once when no advert is ready), unless showing fails.
  void ShowRewarded(std::function<void()> onRewardEarned, std::function<void()> onClosed);

  bool isInitialized() const { return initialized_; }
  bool isLoading() const { return loading_; }
  int retriesLeft() const { return retriesLeft_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoaded(std::shared_ptr<eng::ads::RewardedAd> ad);
  void OnLoadFailed(const std::string& error);
  void AttachHandlers(eng::ads::RewardedAd& ad);
  void PauseAudio(bool paused);

  bool initialized_ = false, loading_ = false;
  int retriesLeft_ = kLoadRetries;
  int loadGeneration_ = 0;  // answers to a load that was dropped since are ignored
};

}  // namespace Utils::Ads
