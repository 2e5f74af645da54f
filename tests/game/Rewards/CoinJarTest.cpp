// The coin jar's arithmetic (stickers every 50 coins, at most six; the jar's level on the way
// to the next one) and its keeping in the preferences, one jar per car slot.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scripts/Rewards/CoinJar.h"
#include "engine/services/AppData.h"
#include "engine/services/Preferences.h"
#include "tests/TempPath.h"

using Rewards::CoinJar;

TEST(CoinJarArithmetic, AStickerEveryFiftyCoinsAndNoMoreThanSix) {
  // The level is what remains after whole fifties, over 50: 275 is five stickers and 25 coins, so
  // 0.5. At 300 the remainder would be 0, but with all six stickers won the level stays at 1. A
  // negative count reads as an empty jar.
  struct Case {
    int coins, stickers;
    float level;
  } cases[] = {{0, 0, 0},      {1, 0, 0.02f}, {49, 0, 0.98f}, {50, 1, 0},      {51, 1, 0.02f},
               {99, 1, 0.98f}, {100, 2, 0},   {275, 5, 0.5f}, {299, 5, 0.98f}, {300, 6, 1},
               {301, 6, 1},    {5000, 6, 1},  {-7, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CoinJar::StickersFor(c.coins), c.stickers) << c.coins << " coins";
    EXPECT_NEAR(CoinJar::LevelFor(c.coins), c.level, 1e-5f) << c.coins << " coins";
  }
}

TEST(CoinJarArithmetic, ARunEarnsTheStickersItCrosses) {
  // The result is the stickers at `after` less those at `before`: 45 to 160 goes from 0 to 3. The
  // limit of six holds here too, so 290 to 400 gives 6 - 5 = 1 and 300 to 380 gives none.
  struct Case {
    int before, after, newStickers;
  } cases[] = {{0, 49, 0}, {49, 50, 1}, {45, 160, 3}, {290, 400, 1}, {300, 380, 0}, {10, 10, 0}};
  for (const Case& c : cases)
    EXPECT_EQ((CoinJar::Fill{c.before, c.after}.NewStickers()), c.newStickers)
        << c.before << " to " << c.after;
}

struct CoinJarStore : ::testing::Test {
  std::filesystem::path data = UniqueTempPath("coin-jar");
  void SetUp() override {
    std::filesystem::remove_all(data);
    eng::AppData::SetFolder(data);
    // Reload comes after the folder is emptied and set, or values held in memory from an earlier
    // test would stay in use.
    eng::Preferences::Reload();
  }
  void TearDown() override { std::filesystem::remove_all(data); }
};

TEST_F(CoinJarStore, EachSlotKeepsItsOwnJarAcrossRuns) {
  EXPECT_EQ(CoinJar::Coins("car_red"), 0) << "a new slot's jar is empty";
  CoinJar::Fill first = CoinJar::Add("car_red", 30);
  EXPECT_EQ(first.before, 0);
  EXPECT_EQ(first.after, 30);
  CoinJar::Fill second = CoinJar::Add("car_red", 25);
  EXPECT_EQ(second.before, 30);
  EXPECT_EQ(second.after, 55);
  EXPECT_EQ(second.NewStickers(), 1);
  CoinJar::Add("car_blue", 7);

  // Nothing here asks for a save, so the counts survive the reload only if Add has stored them
  // itself.
  eng::Preferences::Reload();  // the next run
  EXPECT_EQ(CoinJar::Coins("car_red"), 55);
  EXPECT_EQ(CoinJar::Stickers("car_red"), 1);
  EXPECT_EQ(CoinJar::Coins("car_blue"), 7);
  // Pins the stored key's form; changing it would leave players' existing jars unread.
  EXPECT_EQ(eng::Preferences::GetInt("CoinJar_car_red"), 55);
}

TEST_F(CoinJarStore, NoCoinsOrADamagedCountChangeNothingForTheWorse) {
  CoinJar::Add("car_red", 20);
  EXPECT_EQ(CoinJar::Add("car_red", 0).after, 20);
  EXPECT_EQ(CoinJar::Add("car_red", -5).after, 20);
  eng::Preferences::SetInt("CoinJar_car_green", -40);  // a hand-edited file
  EXPECT_EQ(CoinJar::Coins("car_green"), 0);
  // The damaged count is taken as 0 before adding, so the result is 3 and not -37.
  EXPECT_EQ(CoinJar::Add("car_green", 3).after, 3);
  eng::Preferences::SetInt("CoinJar_car_purple", 2147483640);
  // Only 7 more coins fit in an int here. A plain sum would overflow, which is undefined for
  // signed numbers, so the total has to stop at the maximum.
  EXPECT_EQ(CoinJar::Add("car_purple", 100).after, 2147483647) << "a full jar stays full";
}
