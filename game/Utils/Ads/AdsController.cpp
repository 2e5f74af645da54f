/*
 * Keeps one rewarded advert in stock. Initialize leads to LoadRewarded, whose answer goes to
 * OnLoaded or OnLoadFailed, and an advert that closes or fails to show is replaced by a new load
 * at once. ShowRewarded parks the caller's two callbacks in fields, from which the advert's
 * handlers take them. Callbacks handed to the SDK or a timer hold a Ref and test it first, since
 * they may run after the controller is gone.
 */
#include "Utils/Ads/AdsController.h"

#include "Utils/InvokeUtility.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace Utils::Ads {

void AdsController::Awake() {
  SingletonClass<AdsController>::Awake();
  if (_instance.get() != this) return;  // a second copy, removing itself
  Initialize();
}

// Replaces the singleton's own step: the controller may be made again later in the run.
void AdsController::OnDestroy() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = nullptr;
}

void AdsController::Create() {
  eng::Log::Info("Ads Controller Create");
}

void AdsController::Initialize() {
  eng::ads::AdsProvider* sdk = eng::ads::Sdk();
  if (!sdk) return;
  eng::ads::RequestConfiguration configuration;
  configuration.tagForUnderAgeOfConsent = true;
  sdk->SetRequestConfiguration(configuration);
  eng::Ref<AdsController> self = this;
  sdk->Initialize([self] {
    if (!self) return;
    eng::Log::Info("Ads SDK initialized");
    self->initialized_ = true;
    self->LoadRewarded();
  });
}

void AdsController::LoadRewarded() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd = nullptr;
  }
  eng::ads::AdsProvider* sdk = eng::ads::Sdk();
  if (!sdk || !initialized_) return;
  loading_ = true;
  // Numbers this load, so that the answer to an earlier one is recognised as stale; its advert is
  // destroyed instead of replacing the newer one.
  const int generation = ++loadGeneration_;
  eng::Ref<AdsController> self = this;
  sdk->LoadRewarded(
      REWARDED_ID, eng::ads::AdRequest{},
      [self, generation](eng::ads::RewardedAdPtr ad, std::optional<eng::ads::AdError> error) {
        if (!self || generation != self->loadGeneration_) {
          if (ad) ad->Destroy();
          return;
        }
        self->loading_ = false;
        if (!ad || error)
          self->OnLoadFailed(error ? error->ToString() : "no advert");
        else
          self->OnLoaded(std::move(ad));
      });
}

void AdsController::OnLoadFailed(const std::string& error) {
  eng::Log::Error("Rewarded Load Error: " + error);
  // With 3 retries a round makes at most four loads: the first failure leaves 2, the second 1, the
  // third 0, and the fourth stops here.
  if (retriesLeft_ <= 0) return;  // the next press of continue tries once more
  --retriesLeft_;
  eng::Ref<AdsController> self = this;
  InvokeUtility::Invoke(
      this,
      [self] {
        // Checked again after the delay, because a press of continue may have started or finished
        // another load meanwhile.
        if (self && !self->rewardedAd && !self->loading_) self->LoadRewarded();
      },
      kLoadRetryDelay);
}

void AdsController::OnLoaded(std::shared_ptr<eng::ads::RewardedAd> ad) {
  rewardedAd = std::move(ad);
  // A success refills the retries, so the next load starts with a full round.
  retriesLeft_ = kLoadRetries;
  AttachHandlers(*rewardedAd);
  eng::Log::Info("Rewarded Loaded");
}

void AdsController::AttachHandlers(eng::ads::RewardedAd& ad) {
  eng::Ref<AdsController> self = this;
  ad.OnAdFullScreenContentOpened = [self] {
    if (self) self->PauseAudio(true);
  };
  ad.OnAdFullScreenContentClosed = [self] {
    if (!self) return;
    auto keep = self->rewardedAd;  // this handler belongs to it; LoadRewarded drops it
    self->PauseAudio(false);
    self->LoadRewarded();
    // Taken out of the field, and both fields cleared, before the call: the callback may call
    // ShowRewarded again, and clearing afterwards would wipe the callbacks that call has just
    // stored.
    auto closed = std::move(self->_onRewardClosed);
    self->_onRewardEarned = nullptr;
    self->_onRewardClosed = nullptr;
    if (closed) closed();
  };
  ad.OnAdFullScreenContentFailed = [self](const eng::ads::AdError& error) {
    if (!self) return;
    auto keep = self->rewardedAd;
    self->PauseAudio(false);
    eng::Log::Error("Rewarded failed to show: " + error.ToString());
    self->LoadRewarded();
    self->_onRewardEarned = nullptr;
    self->_onRewardClosed = nullptr;
  };
}

bool AdsController::IsRewardedReady() const {
  return rewardedAd && rewardedAd->CanShowAd();
}

void AdsController::ShowRewarded(std::function<void()> onRewardEarned,
                                 std::function<void()> onClosed) {
  if (!IsRewardedReady()) {
    eng::Log::Info("Rewarded not ready");
    // Adverts may have failed to load every retry: this press starts a fresh round.
    if (initialized_ && !loading_ && !rewardedAd) {
      retriesLeft_ = kLoadRetries;
      LoadRewarded();
    }
    // The caller is told even though nothing was shown, so it can carry on; the load started above
    // serves a later press.
    if (onClosed) onClosed();
    return;
  }
  _onRewardEarned = std::move(onRewardEarned);
  _onRewardClosed = std::move(onClosed);
  eng::Ref<AdsController> self = this;
  rewardedAd->Show([self](const eng::ads::Reward&) {
    if (self && self->_onRewardEarned) self->_onRewardEarned();
  });
}

void AdsController::PauseAudio(bool paused) {
  if (eng::AudioSystem* audio = eng::AudioSystem::Get()) audio->SetPaused(paused);
}

}  // namespace Utils::Ads
