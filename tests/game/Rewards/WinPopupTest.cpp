// The road's HUD with the coin jar: the run's coins counted, put in the driven slot's jar at
// the run's first ending, and poured into the jar on the win popup, where a full jar pops
// the next sticker into its row.
#include "../OnRoad/OnRoadWorld.h"
#include "Scenes/RoadHud.h"
#include "Scripts/Car/RaceCar.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Rewards/CoinJar.h"
#include "Scripts/Road/Collectables/ItemCoin.h"
#include "Scripts/Road/RoadFinish.h"
#include "Scripts/Road/UI/RoadUI.h"
#include "engine/services/Preferences.h"

using Rewards::CoinJar;
using namespace Road::UI;

namespace {

struct JarHud : OnRoadWorld {
  RoadUI* ui = nullptr;
  std::string carId;

  // Slot 1 is driven rather than slot 0, so coins put in the wrong jar by default would show. The
  // choice is made before the HUD is built.
  void SetUp() override {
    OnRoadWorld::SetUp();
    eng::Preferences::Reload();
    CarSelect::CarSelectSceneManager::currentLevel = 1;
    carId = CarsManager::DefaultCars()[1]->id;
    auto* start = g.world.CreateObject("Start");
    auto* end = g.world.CreateObject("End");
    end->transform().SetPosition({100, 0, 0});
    auto* car = g.world.CreateObject("Car");
    Builders::PlaceRoadHud(g.world, {&start->transform(), &end->transform(), &car->transform()});
    ui = g.world.FindObjectOfType<RoadUI>();
    g.Frames(1);
  }
  void TearDown() override {
    // The chosen slot is static and outlives the test, so it is put back for whichever runs next.
    CarSelect::CarSelectSceneManager::currentLevel = 0;
    OnRoadWorld::TearDown();
  }
  static void Coins(int n) {
    for (int i = 0; i < n; ++i) Road::Collectables::ItemCoin::OnCoinCollectedEvent.Raise();
  }
  Rewards::JarFill& Jar() { return *ui->popupRoadWin->jar; }
  // A slot counts as won only when it shows the art of its own index; a sticker in the wrong place
  // does not count.
  int StickersShown() {
    int n = 0;
    for (size_t i = 0; i < Jar().stickerSlots.size(); ++i)
      n += Jar().stickerSlots[i]->sprite == Jar().stickerArt[i];
    return n;
  }
};

TEST_F(JarHud, TheWinPutsTheRunsCoinsInTheDrivenSlotsJarAndThePopupPoursThemIn) {
  eng::Preferences::SetInt(CoinJar::Key(carId), 40);
  Coins(13);
  Road::RoadFinish::OnRoadFinishEvent.Raise();
  // These five must not be added: 40 + 13 = 53 is expected below, not 58.
  Coins(5);  // rolling on past the line: the run is over
  EXPECT_EQ(CoinJar::Coins(carId), 53) << "stored at the finish, before the popup";
  EXPECT_EQ(CoinJar::Coins(CarsManager::DefaultCars()[0]->id), 0) << "only the driven slot's";

  // The waits step through the popup: just after it opens, part of the way through the pouring,
  // then past the longest pouring plus the last coin's flight. The stored total is already 53
  // while the shown one still climbs from 40.
  Seconds(RoadUI::kWinDelay + 0.1f);
  ASSERT_TRUE(ui->popupRoadWin->isOpen());
  EXPECT_EQ(Jar().shownCoins(), 40) << "the jar shows what it held before the run";
  EXPECT_EQ(StickersShown(), 0);
  Seconds(ui->popupRoadWin->animationTime + 0.5f);
  EXPECT_GT(Jar().shownCoins(), 40) << "the coins go in once the panel is up";
  EXPECT_LT(Jar().shownCoins(), 53) << "one after the other";
  Seconds(Rewards::JarFill::kMaxPouring + Rewards::JarFill::kCoinFlight);
  EXPECT_EQ(Jar().shownCoins(), 53);
  EXPECT_FALSE(Jar().pouring());
  EXPECT_EQ(StickersShown(), 1) << "the fiftieth coin popped the first sticker";
  EXPECT_EQ(Count("Sticker won: 1"), 1);
}

TEST_F(JarHud, ALostRunKeepsItsCoinsToo) {
  struct Case {
    void (*ending)();
  } cases[] = {{[] { Car::RaceCar::OnCrashEvent.Raise(); }},
               {[] { Car::RaceCar::OnNoFuelEvent.Raise(); }}};
  int expected = 0;
  for (const Case& c : cases) {
    // Both endings use one HUD, so its status and coin count are cleared by hand to stand for a
    // new run. The jar itself is not cleared, which is why the expected total goes 6, then 12.
    ui->currentPopupStatus = PopupStatus::NONE;
    ui->coinsThisRun = 0;
    Coins(6);
    c.ending();
    c.ending();  // a second ending banks nothing twice
    expected += 6;
    EXPECT_EQ(CoinJar::Coins(carId), expected);
  }
}

}  // namespace
