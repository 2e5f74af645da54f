// The road's HUD as the road scene builds it: which popup opens after which ending and when,
// the fuel needle and the low-fuel lamp with its warning sound, and the progress bar.
#include "OnRoadWorld.h"
#include "Scenes/RoadHud.h"
#include "Scripts/Car/RaceCar.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Scripts/Road/RoadFinish.h"
#include "Scripts/Road/UI/Progressbar.h"
#include "Scripts/Road/UI/RoadFuelIndicator.h"
#include "Scripts/Road/UI/RoadUI.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace Road::UI;

// The HUD of a road that runs along x from 0 to 100, with a plain object in place of the car.
// Nothing drives or burns fuel; the tests raise the car's and the finish line's static events
// themselves.
struct Hud : OnRoadWorld {
  eng::Object* start = nullptr;
  eng::Object* end = nullptr;
  eng::Object* car = nullptr;
  Progressbar* bar = nullptr;
  RoadUI* ui = nullptr;

  void SetUp() override {
    OnRoadWorld::SetUp();
    start = g.world.CreateObject("Start");
    end = g.world.CreateObject("End");
    end->transform().SetPosition({100, 0, 0});
    car = g.world.CreateObject("Car");
    Build();
  }
  // Can be called again within a test. The old canvases are destroyed at once, so the search below
  // finds the new RoadUI and no popup or status carries over. The closing frame lets the new HUD
  // start before an event is raised.
  void Build() {
    for (const char* name : {"RoadHudCanvas", "RoadPopupCanvas"})
      if (eng::Object* old = g.world.FindObject(name)) g.world.DestroyImmediate(old);
    bar = Builders::PlaceRoadHud(g.world,
                                 {&start->transform(), &end->transform(), &car->transform()});
    ui = g.world.FindObjectOfType<RoadUI>();
    g.Frames(1);
  }
  bool WinOpen() const { return ui->popupRoadWin->isOpen(); }
  bool LoseOpen() const { return ui->popupRoadLose->isOpen(); }
  static void Finish() { Road::RoadFinish::OnRoadFinishEvent.Raise(); }
  static void Crash() { Car::RaceCar::OnCrashEvent.Raise(); }
  static void NoFuel() { Car::RaceCar::OnNoFuelEvent.Raise(); }
  bool LampLit() const { return ui->LowBenzLight->activeSelf(); }
};

// Each popup is checked 0.05 s before and 0.05 s after it is due. For the finish that means closed
// at 1.95 s and open at 2.05 s. The status, in contrast, is set as soon as the event comes.
TEST_F(Hud, EachEndingOpensItsPopupAfterItsDelay) {
  struct Case {
    void (*ending)();
    float delay;
    PopupStatus status;
    // The win row leaves its lose type at the default, as the type is compared only for lost runs.
    bool win;
    PopupLoseType type;
  } cases[] = {{Finish, 2, PopupStatus::WIN, true, {}},
               {Crash, 3, PopupStatus::LOSE, false, PopupLoseType::Crash},
               {NoFuel, 1, PopupStatus::LOSE, false, PopupLoseType::Benzo}};
  for (const Case& c : cases) {
    Build();
    EXPECT_FALSE(WinOpen() || LoseOpen()) << "hidden until opened";
    c.ending();
    EXPECT_EQ(ui->currentPopupStatus, c.status);
    Seconds(c.delay - 0.05f);
    EXPECT_FALSE(WinOpen() || LoseOpen()) << "not before " << c.delay << " s";
    Seconds(0.1f);
    EXPECT_EQ(WinOpen(), c.win);
    EXPECT_EQ(LoseOpen(), !c.win);
    if (!c.win) {
      PopupRoadLose& lose = *ui->popupRoadLose;
      EXPECT_EQ(lose.popupType, c.type);
      EXPECT_EQ(lose.crashImage->object().activeSelf(), c.type == PopupLoseType::Crash);
      EXPECT_EQ(lose.benzoImage->object().activeSelf(), c.type == PopupLoseType::Benzo);
    }
  }
}

TEST_F(Hud, OnlyTheFirstEndingOfARunGetsAPopup) {
  Crash();
  Finish();  // the wreck rolls over the line
  NoFuel();
  // Five seconds is longer than the longest delay of 3 s, so a second popup would have opened by
  // now.
  Seconds(5);
  EXPECT_TRUE(LoseOpen());
  EXPECT_FALSE(WinOpen());
  EXPECT_EQ(ui->popupRoadLose->popupType, PopupLoseType::Crash);
}

TEST_F(Hud, RunningDryAfterAWinFadesTheWarningAndKeepsTheWin) {
  ui->OnFuelUpdate(70);
  EXPECT_TRUE(LampLit());
  Finish();
  NoFuel();
  // Long enough for both the win popup at 2 s and the lose popup that an empty tank would open
  // after 1 s.
  Seconds(3);
  EXPECT_EQ(ui->currentPopupStatus, PopupStatus::WIN);
  EXPECT_FALSE(LoseOpen());
  EXPECT_NEAR(ui->LowFuelAudioSource->volume, 0, 1e-3) << "faded over 1 s";
}

// After a crash or an empty tank no fuel update comes, and after the finish they come on: at
// every ending the lamp goes out at once and the warning fades over a second.
TEST_F(Hud, EveryEndingPutsTheLampOutAndFadesItsWarning) {
  // `fuelGoesOn` marks the ending after which the car keeps sending fuel updates.
  struct Case {
    const char* name;
    void (*ending)();
    bool fuelGoesOn;
  } cases[] = {{"finish", Finish, true}, {"crash", Crash, false}, {"empty tank", NoFuel, false}};
  for (const Case& c : cases) {
    Build();
    eng::AudioSource& warning = *ui->LowFuelAudioSource;
    ui->OnFuelUpdate(70);
    ASSERT_TRUE(LampLit());
    ASSERT_FALSE(warning.mute);
    // The volume before the ending, against which the fade is measured halfway.
    const float loud = warning.volume;
    c.ending();
    EXPECT_FALSE(LampLit()) << c.name;
    Seconds(0.5f);
    // 72 lies in the warning range, so this update would light the lamp again if the HUD still
    // acted on it.
    if (c.fuelGoesOn) ui->OnFuelUpdate(72);
    EXPECT_FALSE(LampLit()) << c.name;
    EXPECT_FALSE(warning.mute) << c.name << ": fading, not cut off";
    EXPECT_GT(warning.volume, 0) << c.name;
    EXPECT_LT(warning.volume, loud) << c.name;
    // Brings the total to 1.1 s, just past the one-second fade. Only then is the source muted.
    Seconds(0.6f);
    EXPECT_NEAR(warning.volume, 0, 1e-3) << c.name;
    EXPECT_TRUE(warning.mute) << c.name;
    EXPECT_FALSE(LampLit()) << c.name;
  }
}

// The gauge counts the other way from the tank: -75 is full and 75 is empty. The lamp lights above
// 50 and goes out again at 80, so 50 and 80 are dark while 50.01 and 79.9 are lit.
TEST_F(Hud, TheNeedleFollowsTheFuelAndTheLampLightsForTheLastTwentyFiveUnits) {
  struct Case {
    float value;
    bool lit;
  } cases[] = {{-75, false}, {0, false},    {50, false}, {50.01f, true},
               {75, true},   {79.9f, true}, {80, false}};
  for (const Case& c : cases) {
    ui->OnFuelUpdate(c.value);
    EXPECT_FLOAT_EQ(ui->benzoArrow->eulerZ(), c.value) << "absolute degrees";
    EXPECT_EQ(LampLit(), c.lit) << c.value;
    EXPECT_EQ(ui->LowFuelAudioSource->mute, !c.lit) << c.value;
  }
  EXPECT_TRUE(ui->LowFuelAudioSource->clip) << "the warning has a sound";
  EXPECT_TRUE(ui->LowFuelAudioSource->loop);
}

TEST_F(Hud, OnceAPopupIsDueTheLampStaysOffAndTheNeedleStill) {
  // Puts the needle at a known 10, so it can be seen that the later update to 70 does not move it.
  ui->OnFuelUpdate(10);
  Crash();
  ui->OnFuelUpdate(70);
  EXPECT_FALSE(LampLit());
  EXPECT_TRUE(ui->LowFuelAudioSource->mute);
  EXPECT_FLOAT_EQ(ui->benzoArrow->eulerZ(), 10);
}

TEST_F(Hud, TheFuelEventDrivesTheGaugeWhileTheHudIsActive) {
  Car::RaceCar::OnFuelUpdateEvent.Raise(60);
  EXPECT_TRUE(LampLit());
  ui->object().SetActive(false);
  // Raised while the HUD is inactive. The needle keeps the 60 from before, which shows that
  // deactivating drops the subscription.
  Car::RaceCar::OnFuelUpdateEvent.Raise(-20);
  EXPECT_FLOAT_EQ(ui->benzoArrow->eulerZ(), 60) << "unsubscribed";
}

// The share of the way is held between 0 and 1: x = 25 on the road of 100 gives 0.25, -30 gives 0
// and 180 gives 1. The car's height of 7 has no influence.
TEST_F(Hud, TheCarPictureMovesFromStartToEndAndStopsAtBoth) {
  auto* picture = bar->_avaImage->rectTransform();
  struct Case {
    float x, percent;
  } cases[] = {{-30, 0}, {0, 0}, {25, 0.25f}, {100, 1}, {180, 1}};
  for (const Case& c : cases) {
    car->transform().SetPosition({c.x, 7, 0});
    g.Frames(1);
    EXPECT_FLOAT_EQ(bar->GetPercentPosition(&car->transform()), c.percent) << c.x;
    // The picture's place is the share times the track's width plus its offset, so 0 puts it at
    // the offset and 1 a full track width further.
    EXPECT_FLOAT_EQ(picture->anchoredPosition.x, c.percent * bar->trackWidth + bar->trackOffset);
  }
}

// The fill is (75 - value) / 150, so -75 gives 1, 0 gives 0.5 and 75 gives 0. At 90 the formula
// would fall to -0.1, which is held at 0.
TEST_F(Hud, TheFillGaugeMapsAFullTankToFullAndAnEmptyOneToNothing) {
  EXPECT_FLOAT_EQ(RoadFuelIndicator::FillFor(-75), 1);
  EXPECT_FLOAT_EQ(RoadFuelIndicator::FillFor(0), 0.5f);
  EXPECT_FLOAT_EQ(RoadFuelIndicator::FillFor(75), 0);
  EXPECT_FLOAT_EQ(RoadFuelIndicator::FillFor(90), 0);
}

TEST_F(Hud, ContinueWithoutARewardLeavesThePopupOpenAndTriesAgainNextPress) {
  NoFuel();
  Seconds(1.1f);
  ASSERT_TRUE(LoseOpen());
  // Pressed twice in a row: the second press must be answered like the first, so a refused advert
  // may not leave the button blocked.
  ui->popupRoadLose->OnWatchAdsClick();  // no provider: no advert
  ui->popupRoadLose->OnWatchAdsClick();
  g.Frames(1);
  EXPECT_TRUE(LoseOpen());
  EXPECT_EQ(Count("Rewarded not ready"), 2);
  // The respawn flag is static and would carry into the next road, so it may be set only after a
  // reward.
  EXPECT_FALSE(Road::Respawn::RespawnPointsHolder::isRespawn);
}

// 12 mm: 189 px on the phone (2340 x 1080 at 400 dpi), 125 px on the tablet (2048 x 1536 at
// 264 dpi). The road's canvases lay out against the width.
TEST_F(Hud, EveryButtonAndGaugeIsAtLeastTwelveMillimetresOnThePhoneAndTheTablet) {
  // The scale is the screen's width over 1920: about 1.22 on the phone and 1.07 on the tablet. A
  // side therefore needs about 156 canvas units to reach 189 pixels on the phone and about 118 to
  // reach 125 on the tablet, which makes the phone the stricter of the two.
  struct Device {
    eng::Vec2 screen;
    float minPixels;
  } devices[] = {{{2340, 1080}, 189}, {{2048, 1536}, 125}};
  std::vector<const char*> names = {"BackButton", "RestartButton", "ContinueButton",
                                    "FuelGauge",  "LowFuelLamp",   "CarPicture"};
  int found = 0;
  // Inactive objects are included because the popups are closed at this point and their buttons
  // would otherwise be passed over.
  for (auto* rect : g.world.FindObjectsOfType<eng::RectTransform>(true))
    for (const char* name : names)
      if (rect->object().name() == name) {
        ++found;
        for (const Device& d : devices) {
          const float scale = eng::Canvas::ScaleFactorFor(d.screen, {1920, 1080}, 0);
          const eng::Vec2 size = rect->sizeDelta * scale;
          EXPECT_GE(std::min(size.x, size.y), d.minPixels) << name << " on " << d.screen.x;
        }
      }
  // Guards the loop above: a control that was renamed or removed would be skipped without failing
  // any size check, but the count would no longer add up.
  EXPECT_EQ(found, 2 + 3 + 3) << "two popups' back and restart, one continue, the HUD's three";
}
