/*
 * Keeps a coin total per car id in the preferences and derives stickers and jar level from that
 * total alone, so neither is stored separately.
 */
#include "Scripts/Rewards/CoinJar.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/services/Preferences.h"

namespace Rewards {

int CoinJar::StickersFor(int coins) {
  return std::clamp(coins / kCoinsPerSticker, 0, kMaxStickers);
}

float CoinJar::LevelFor(int coins) {
  if (coins <= 0) return 0;
  // At 300 coins the remainder is 0, which would show an empty jar; this keeps it full.
  if (StickersFor(coins) >= kMaxStickers) return 1;
  return float(coins % kCoinsPerSticker) / float(kCoinsPerSticker);
}

std::string CoinJar::Key(const std::string& carId) {
  return "CoinJar_" + carId;
}

int CoinJar::Coins(const std::string& carId) {
  return std::max(0, eng::Preferences::GetInt(Key(carId), 0));
}

CoinJar::Fill CoinJar::Add(const std::string& carId, int coins) {
  Fill fill;
  fill.before = fill.after = Coins(carId);
  if (coins <= 0) return fill;
  // Compares before adding, since the sum could overflow int; the total stops at INT_MAX.
  fill.after = fill.before > INT_MAX - coins ? INT_MAX : fill.before + coins;
  eng::Preferences::SetInt(Key(carId), fill.after);
  eng::Preferences::Save();
  return fill;
}

const char* StickerArt(int index) {
  static constexpr std::array<const char*, 6> kArt = {
      "art/stickers/star.svg",  "art/stickers/flame.svg", "art/stickers/flower.svg",
      "art/stickers/heart.svg", "art/stickers/bolt.svg",  "art/stickers/moon.svg"};
  // Index 7 wraps to the second picture; a negative index gives the first.
  return kArt[size_t(std::max(0, index)) % kArt.size()];
}

}  // namespace Rewards
