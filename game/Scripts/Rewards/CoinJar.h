// CoinJar: the coins a car slot has ever brought home, kept in the preferences under
// "CoinJar_<car id>" (not in the car's save, so a reset of the slot keeps them). Every
// kCoinsPerSticker coins earn the slot's card a sticker, at most kMaxStickers of them. The jar
// on the win popup shows the way to the next sticker: it fills from empty to full over
// kCoinsPerSticker coins, and once every sticker is won it stays full.
#pragma once

#include <string>

namespace Rewards {

class CoinJar {
 public:
  static constexpr int kCoinsPerSticker = 50;
  static constexpr int kMaxStickers = 6;

  // What one run's coins did to a jar.
  struct Fill {
    int before = 0, after = 0;  // coins in the jar
    int NewStickers() const { return StickersFor(after) - StickersFor(before); }
  };

  static int StickersFor(int coins);
  // 0 (empty) .. 1 (full) on the way to the next sticker.
  static float LevelFor(int coins);

  static std::string Key(const std::string& carId);
  static int Coins(const std::string& carId);
  static int Stickers(const std::string& carId) { return StickersFor(Coins(carId)); }
  // Adds a run's coins (none when `coins` is not positive) and stores the jar.
  static Fill Add(const std::string& carId, int coins);
};

// The sticker art, in the order a card earns them (the list repeats past its end).
const char* StickerArt(int index);

}  // namespace Rewards
