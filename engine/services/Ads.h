// Rewarded adverts in the shape of a mobile ads SDK: set the request configuration, initialise
// with a completion, load a rewarded advert for an ad unit (completion with the advert or an
// error), ask whether it can show, show it with a reward handler, destroy it; the advert
// reports its full-screen content opened, closed and failed to show.
//
// One provider serves the run (UseProvider); Sdk() is none until one is chosen, which is how a
// build without adverts behaves. Every callback a provider makes reaches its caller through the
// main-thread queue: providers post (from any thread), and the queue is drained on the main
// thread at the start of each frame by AdsDispatch (tests call DrainMainThread). So no callback
// ever runs inside the provider call that caused it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/System.h"

namespace eng::ads {

struct RequestConfiguration {
  std::optional<bool> tagForUnderAgeOfConsent;  // none: left to the SDK
  std::optional<bool> tagForChildDirectedTreatment;
  std::optional<std::string> maxAdContentRating;
};

struct AdRequest {};

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const { return "Code: " + std::to_string(code) + ", " + message; }
};

struct Reward {
  std::string type = "continue";
  double amount = 1;
};

// One loaded advert. The three handlers are read when the report is delivered, so they may be
// attached after the advert has been handed over.
class RewardedAd {
 public:
  virtual ~RewardedAd() { *destroyed_ = true; }
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;

  virtual bool CanShowAd() const = 0;
  // The reward handler runs (through the queue) before the closed report of the same showing.
  virtual void Show(std::function<void(const Reward&)> onReward) = 0;
  // No report of this advert is delivered after it is destroyed.
  virtual void Destroy() = 0;
  bool destroyed() const { return *destroyed_; }

 protected:
  void ReportOpened();
  void ReportClosed();
  void ReportFailed(AdError error);
  void ReportReward(std::function<void(const Reward&)> onReward, Reward reward);
  void MarkDestroyed() { *destroyed_ = true; }

 private:
  std::shared_ptr<bool> destroyed_ = std::make_shared<bool>(false);
  void Post(std::function<void()> f);
};
using RewardedAdPtr = std::shared_ptr<RewardedAd>;
// Exactly one of the two is set.
using LoadCallback = std::function<void(RewardedAdPtr ad, std::optional<AdError> error)>;

class AdsProvider {
 public:
  virtual ~AdsProvider() = default;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                            LoadCallback onLoaded) = 0;
};

// The provider for the rest of the run; none switches adverts off. Drops anything still queued.
void UseProvider(std::unique_ptr<AdsProvider> provider);
AdsProvider* Sdk();

// Safe from any thread.
void PostToMainThread(std::function<void()> f);
// Runs everything posted so far, in order (also what those callbacks post, on the next drain).
// Main thread only. Returns how many ran.
int DrainMainThread();

class AdsDispatch : public System {
 public:
  void BeginFrame(World&) override { DrainMainThread(); }
};

}  // namespace eng::ads
