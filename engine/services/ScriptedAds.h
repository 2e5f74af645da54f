// ScriptedAds: an ads provider whose answers are set beforehand, for tests and for trying the
// game's failure paths (--ads fail-load, --ads fail-show). It can fail to initialise, fail a
// number of loads, fail to show, or let the player close an advert before the reward. A shown
// advert stays on screen until EndShowing() (or at once with endAtOnce), so a test can look at
// the game while it covers the screen. It keeps what the game asked of it, for checking.
#pragma once

#include <memory>
#include <vector>

#include "engine/services/Ads.h"

namespace eng::ads {

struct AdsScript {
  bool failInitialize = false;  // the completion never comes
  int failLoads = 0;            // this many loads fail first; -1: every load fails
  bool failShow = false;        // showing fails instead of opening
  bool closeEarly = false;      // the advert is closed before its reward
  bool endAtOnce = true;        // a shown advert ends right after it opens
};

class ScriptedAds : public AdsProvider {
 public:
  explicit ScriptedAds(AdsScript script) : script(script) {}

  AdsScript script;
  // What the game did.
  std::vector<RequestConfiguration> configurations;
  int initializeCalls = 0, loadCalls = 0, showCalls = 0;
  std::vector<std::string> adUnits;

  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void()> onComplete) override;
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                    LoadCallback onLoaded) override;
  // Ends the advert on screen, if one is: the reward (unless closeEarly), then the close.
  void EndShowing();

 private:
  class Ad;
  std::weak_ptr<Ad> showing_;
};

}  // namespace eng::ads
