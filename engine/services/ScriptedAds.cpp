/*
 * Answers each ads request as AdsScript says, after counting or recording it for later checks.
 * Initialise and load answers go through PostToMainThread, while a show reports its outcome from
 * inside Show(). Loading hands the game an Ad and keeps a weak reference to it, through which
 * EndShowing() finishes the advert.
 */
#include "engine/services/ScriptedAds.h"

namespace eng::ads {

class ScriptedAds::Ad : public RewardedAd {
 public:
  explicit Ad(ScriptedAds& owner) : owner_(owner) {}

  bool CanShowAd() const override { return !destroyed() && !shown_; }
  void Show(std::function<void(const Reward&)> onReward) override {
    ++owner_.showCalls;
    if (!CanShowAd()) return;
    shown_ = true;
    if (owner_.script.failShow) return ReportFailed({3, "The ad failed to show (scripted)."});
    // Stored before the advert opens, because End() may run a few lines further down and needs it.
    onReward_ = std::move(onReward);
    onShow_ = true;
    ReportOpened();
    if (owner_.script.endAtOnce) End();
  }
  void Destroy() override { MarkDestroyed(); }
  void End() {
    if (!onShow_) return;
    // Cleared before reporting, so a callback that calls EndShowing() again finds nothing left to
    // end.
    onShow_ = false;
    if (!owner_.script.closeEarly) ReportReward(onReward_, Reward{});
    ReportClosed();
  }

 private:
  ScriptedAds& owner_;
  std::function<void(const Reward&)> onReward_;
  bool shown_ = false, onShow_ = false;
  friend class ScriptedAds;
};

void ScriptedAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  configurations.push_back(configuration);
}

void ScriptedAds::Initialize(std::function<void()> onComplete) {
  ++initializeCalls;
  if (script.failInitialize) return;
  PostToMainThread(std::move(onComplete));
}

void ScriptedAds::LoadRewarded(const std::string& adUnitId, const AdRequest&,
                               LoadCallback onLoaded) {
  ++loadCalls;
  adUnits.push_back(adUnitId);
  if (script.failLoads != 0) {
    // With 2, two loads fail and the third succeeds; a negative count stays as it is.
    if (script.failLoads > 0) --script.failLoads;
    PostToMainThread([onLoaded] { onLoaded(nullptr, AdError{2, "No fill (scripted)."}); });
    return;
  }
  auto ad = std::make_shared<Ad>(*this);
  showing_ = ad;
  PostToMainThread([onLoaded, ad] { onLoaded(ad, std::nullopt); });
}

void ScriptedAds::EndShowing() {
  if (auto ad = showing_.lock()) ad->End();
}

}  // namespace eng::ads
