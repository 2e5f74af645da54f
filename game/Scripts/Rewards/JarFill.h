// JarFill: the coin jar of the win popup. Play() drops the run's coins into it one after the
// other: each coin flies from above into the jar's mouth, chimes, and the jar bounces as its
// coins rise. Every kCoinsPerSticker coins the jar is full: the next sticker pops into its
// place in the row below with a cheer, and the jar starts again from empty. The row shows the
// stickers the slot had before the run from the start.
#pragma once

#include <vector>

#include "Scripts/Rewards/CoinJar.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Rewards {

class JarFill : public eng::ComponentT<JarFill> {
 public:
  static constexpr float kCoinFlight = 0.35f;       // seconds from above to the jar's mouth
  static constexpr float kMaxPouring = 2.5f;        // however many coins the run brought
  static constexpr float kSlowestInterval = 0.15f;  // between two coins of a short run

  // The coins inside: a picture as large as the jar, shown up to the height of its clip (a
  // RectMask2D standing on the jar's bottom, as tall as the jar when full).
  eng::Ref<eng::RectTransform> coinsClip;
  eng::Ref<eng::Transform> jar;                    // what bounces
  eng::Ref<eng::Image> flyingCoin;                 // template of a coin on its way in (inactive)
  std::vector<eng::Ref<eng::Image>> stickerSlots;  // CoinJar::kMaxStickers of them
  std::vector<eng::SpritePtr> stickerArt;          // in the order they are won
  eng::SpritePtr emptySlotArt;
  eng::AudioClipPtr coinClip, stickerClip;
  float jarHeight = 250;
  float fillBottom = 0.06f, fillTop = 0.8f;  // of the jar's height: empty and full

  // Shows the jar as `fill.before`, then after `delay` seconds pours in the rest.
  void Play(CoinJar::Fill fill, float delay);
  int shownCoins() const { return shown_; }
  bool pouring() const { return pouring_; }

  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Update() override;

 private:
  void Show(int coins);
  void DropCoin();
  void Landed();

  CoinJar::Fill fill_;
  int shown_ = 0, launched_ = 0;
  float wait_ = 0, interval_ = 0;
  bool pouring_ = false;
};

}  // namespace Rewards
