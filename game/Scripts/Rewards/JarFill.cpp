/*
 * Animates a jar from one coin total to another. Play sets the starting picture and the pace,
 * Update launches coins when their time comes, and Landed counts a coin once its flight ends and
 * redraws through Show. Two counters run side by side: launched_ for coins sent off and shown_ for
 * coins landed, so the picture lags behind the launches by the flight time.
 */
#include "Scripts/Rewards/JarFill.h"

#include <algorithm>

#include "Utils/Managers/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Rewards {

void JarFill::VisitRefs(eng::RefVisitor& v) {
  v(coinsClip);
  v(jar);
  v(flyingCoin);
  for (auto& s : stickerSlots) v(s);
}

void JarFill::Play(CoinJar::Fill fill, float delay) {
  fill_ = fill;
  launched_ = shown_ = fill.before;
  Show(shown_);
  const int count = std::max(0, fill.after - fill.before);
  // 5 coins could be spread 0.5 s apart but are held to 0.15; 50 coins come every 0.05 s.
  interval_ = count > 0 ? std::min(kSlowestInterval, kMaxPouring / float(count)) : 0;
  wait_ = delay;
  pouring_ = count > 0;
}

void JarFill::Update() {
  if (!pouring_ || launched_ >= fill_.after) return;
  wait_ -= eng::Time::deltaTime();
  // One frame can owe several coins: at an interval of 0.025 s, a 0.05 s frame launches about two.
  // Adding the interval, rather than resetting the wait, carries the remainder over.
  while (wait_ <= 0 && launched_ < fill_.after) {
    DropCoin();
    wait_ += interval_;
  }
}

void JarFill::Show(int count) {
  if (coinsClip) {
    const float level = CoinJar::LevelFor(count);
    // An empty jar gets height 0, not fillBottom. Half full, the default sizes give 250 * (0.06 +
    // 0.74 * 0.5) = 107.5.
    coinsClip->sizeDelta.y =
        level > 0 ? jarHeight * (fillBottom + (fillTop - fillBottom) * level) : 0;
  }
  const int stickers = CoinJar::StickersFor(count);
  for (size_t i = 0; i < stickerSlots.size(); ++i)
    if (eng::Image* slot = stickerSlots[i].get()) {
      const bool won = int(i) < stickers && i < stickerArt.size();
      slot->sprite = won ? stickerArt[i] : emptySlotArt;
    }
}

// A copy of the waiting coin falls into the jar's mouth and counts when it lands.
void JarFill::DropCoin() {
  ++launched_;
  auto* from = flyingCoin ? flyingCoin->object().GetComponent<eng::RectTransform>() : nullptr;
  auto* mouth = jar ? jar->object().GetComponent<eng::RectTransform>() : nullptr;
  // Without a coin template or a jar there is no flight, but the coin still has to count or the
  // pouring would not finish.
  if (!from || !mouth) return Landed();
  eng::Object* copy = world().Instantiate(flyingCoin->object(), flyingCoin->transform().parent());
  copy->SetActive(true);
  auto* rect = copy->GetComponent<eng::RectTransform>();
  const eng::Vec2 to = mouth->anchoredPosition + eng::Vec2{0, mouth->sizeDelta.y * 0.3f};
  eng::Ref<JarFill> self = this;
  eng::Ref<eng::Object> coin = copy;
  eng::DOAnchorPos(*rect, to, kCoinFlight).SetEase(eng::Ease::InQuad).OnComplete([self, coin] {
    if (coin) coin->world().Destroy(coin.get());
    if (self) self->Landed();
  });
}

void JarFill::Landed() {
  // Taken before shown_ rises, so that crossing a sticker boundary, such as 49 to 50, can be
  // noticed below.
  const int before = CoinJar::StickersFor(shown_);
  Show(++shown_);
  SoundManager::Play(coinClip, 0.6f, 1);
  if (jar) {
    // Coins can land faster than the bounce lasts; stopping the old one and restoring the scale
    // keeps leftover squash from building up.
    eng::KillTweensOf(jar.get());
    jar->SetLocalScale({1, 1, 1});
    eng::DOPunchScale(*jar.get(), {0.08f, -0.06f, 0}, 0.25f, 8);
  }
  const int stickers = CoinJar::StickersFor(shown_);
  if (stickers > before) {
    eng::Log::Info("Sticker won: " + std::to_string(stickers));
    SoundManager::Play(stickerClip, 1, 1);
    if (size_t(stickers - 1) < stickerSlots.size())
      if (eng::Image* slot = stickerSlots[size_t(stickers - 1)].get()) {
        // Show has already put the art into this slot, so only the pop from small to full size
        // remains.
        slot->transform().SetLocalScale({0.2f, 0.2f, 1});
        eng::DOScale(slot->transform(), 1.f, 0.5f).SetEase(eng::Ease::OutBack);
      }
  }
  // Cleared on the last landing rather than the last launch, so pouring() stays true while coins
  // are in the air.
  if (shown_ >= fill_.after) pouring_ = false;
}

}  // namespace Rewards
