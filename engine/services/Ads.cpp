/*
 * Brings advert reports onto the main thread through one mutex-guarded queue. Each Report method
 * wraps its handler call in a closure, Post ties that closure to the advert's destroyed flag, and
 * DrainMainThread later runs the queue in posting order.
 */
#include "engine/services/Ads.h"

#include <deque>
#include <mutex>
#include <vector>

namespace eng::ads {
namespace {

std::unique_ptr<AdsProvider>& Provider() {
  static std::unique_ptr<AdsProvider> provider;
  return provider;
}

struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
};

Queue& MainQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void RewardedAd::Post(std::function<void()> f) {
  // A report still queued when the advert is destroyed is dropped, as the SDK would.
  PostToMainThread([alive = destroyed_, f = std::move(f)] {
    // The closure holds its own share of the flag, so this test works even when the advert's
    // memory is gone; f may use the advert's `this` only past it.
    if (!*alive) f();
  });
}

void RewardedAd::ReportOpened() {
  Post([this] {
    if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
  });
}

void RewardedAd::ReportClosed() {
  Post([this] {
    if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
  });
}

void RewardedAd::ReportFailed(AdError error) {
  Post([this, error = std::move(error)] {
    if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(error);
  });
}

void RewardedAd::ReportReward(std::function<void(const Reward&)> onReward, Reward reward) {
  Post([onReward = std::move(onReward), reward = std::move(reward)] {
    if (onReward) onReward(reward);
  });
}

void UseProvider(std::unique_ptr<AdsProvider> provider) {
  {
    std::lock_guard lock(MainQueue().mutex);
    MainQueue().items.clear();
  }
  Provider() = std::move(provider);
}

AdsProvider* Sdk() {
  return Provider().get();
}

void PostToMainThread(std::function<void()> f) {
  std::lock_guard lock(MainQueue().mutex);
  MainQueue().items.push_back(std::move(f));
}

int DrainMainThread() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(MainQueue().mutex);
    batch.assign(std::make_move_iterator(MainQueue().items.begin()),
                 std::make_move_iterator(MainQueue().items.end()));
    // Emptied under the lock, but run after it is released: a callback that posts would otherwise
    // lock the same mutex twice. What it posts waits for the next drain.
    MainQueue().items.clear();
  }
  for (auto& f : batch) f();
  return int(batch.size());
}

}  // namespace eng::ads
