/*
 * Runs the car selection scene with simulated frames and finger presses and checks what the player
 * sees against what is stored. Each test sets any preferences it needs and then calls Open, which
 * loads the content and the scene; the card helpers work only after that. Many tests put a marked
 * car into slot 0 and follow it through the delete popup, where it is either reset or kept. The
 * preferences, the saves and the cards on screen are read separately, since each may change at a
 * different moment.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../Scenes/GameWorld.h"
#include "Content/GameContent.h"
#include "Scenes/GameScenes.h"
#include "Scripts/Car/CarObject.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Tools/GrownUpsGate.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/SwipeDetector.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/AppData.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutFrame.h"
#include "tests/TempPath.h"

using CarSelect::CarSelectSceneManager;
namespace fs = std::filesystem;

namespace {

// The real car selection scene with the shipped content, on a fresh device.
struct CarCarousel : ::testing::Test {
  // Unique to the test and wiped before and after it, so no save or preference leaks from one test
  // into another.
  fs::path data = UniqueTempPath("car-carousel");
  std::unique_ptr<GameWorld> g;
  eng::AudioSystem* audio = nullptr;

  void SetUp() override {
    fs::remove_all(data);
    eng::AppData::SetFolder(data);
    // Must follow SetFolder: the preferences are reread so that values from an earlier folder do
    // not linger.
    eng::Preferences::Reload();
    eng::Screen s;
    s.width = 2340;
    s.height = 1080;
    s.dpi = 400;
    eng::Screen::Set(s);
  }
  void TearDown() override { fs::remove_all(data); }

  // Kept apart from SetUp so that a test can store preferences first, as the scene reads them when
  // it loads.
  void Open() {
    g = std::make_unique<GameWorld>();
    g->world.AddSystem(std::make_unique<eng::EventSystem>());
    audio = &eng::AudioSystem::Create(g->world, true);
    // A false result means that the content loaded. The scene needs it, so this comes before the
    // scenes are registered and opened.
    ASSERT_FALSE(
        GameContent::Load(GameContent::DefaultContentDir(), GameContent::DefaultSoundsDir()));
    Builders::RegisterGameScenes(g->world);
    g->world.LoadSceneNow("SelectCarScene");
    g->Frames(2);
  }
  CarSelectSceneManager& Screen() { return *g->world.FindObjectOfType<CarSelectSceneManager>(); }
  CarSelect::CarSelectItem& Card(int i) { return *Screen().levelsList[i]; }
  // Rounds to whole frames at 60 a second: 0.5 s gives 30 frames and 0.7 s gives 42.
  void Seconds(float s) { g->Frames(static_cast<int>(s * 60 + 0.5f)); }
  std::string SaveOf(const std::string& id) { return (data / "saves" / (id + ".save")).string(); }

  // The popup's tick and where a finger finds it.
  Tools::GrownUpsGate& Tick() {
    return *Screen().deletePopup->popupBg->GetComponentInChildren<Tools::GrownUpsGate>();
  }
  // Taken from the tick's current rectangle, so call it only once the popup has finished moving.
  eng::Vec2 OnTick() {
    const eng::Rect r = Tick().object().GetComponent<eng::RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Slot 0 holds a car of no parts at all, whose head no default car has.
  std::shared_ptr<CarData> SaveBuiltCar() {
    // The robot head acts as a marker: reading it back later means the built car survived, and
    // reading the default head means it was reset.
    const std::string id = Card(0).levelData->id;
    auto built = std::make_shared<CarData>(id, "head_robot");
    EXPECT_TRUE(CarsManager::Instance->SaveCar(id, built).ok);
    return built;
  }
  // Read through the store, not from the card. A failed load and a car without a head both give
  // nullopt.
  std::optional<std::string> SavedHead() {
    auto car = CarsManager::Instance->LoadCar(Card(0).levelData->id);
    return car ? car.value()->headId : std::nullopt;
  }
  // The largest absolute sample since the capture was last cleared; silence gives 0.
  float PeakHeard() {
    float peak = 0;
    for (float v : audio->headless()->capture()) peak = std::max(peak, std::abs(v));
    return peak;
  }
};

}  // namespace

TEST_F(CarCarousel, FirstLaunchShowsSlotZeroAndWritesEverySlotsDefaultCar) {
  Open();
  EXPECT_EQ(CarSelectSceneManager::currentLevel, 0);
  ASSERT_EQ(Screen().levelsList.size(), CarsManager::DefaultCars().size());
  // Opening the scene must leave a save file for each slot, not only for the one in the middle.
  for (const auto& slot : CarsManager::DefaultCars()) EXPECT_TRUE(fs::exists(SaveOf(slot->id)));
  EXPECT_EQ(Card(0).LocalX(), 0);
  EXPECT_FALSE(Card(0).carObject->GetAllCarItems(false).empty()) << "the card shows its car";
}

TEST_F(CarCarousel, AStoredSlotOutOfRangeBecomesTheFirst) {
  // 9 lies past the last slot, so using it unchecked would index beyond the cards.
  eng::Preferences::SetInt("CarSelect_currentLevel", 9);
  Open();
  EXPECT_EQ(CarSelectSceneManager::currentLevel, 0);
}

TEST_F(CarCarousel, TheSlotIsStoredOnlyWhenTheGarageOpens) {
  eng::Preferences::SetInt("CarSelect_currentLevel", 1);
  Open();
  EXPECT_EQ(CarSelectSceneManager::currentLevel, 1);
  // Slot 1 is in the middle, so this click only turns the carousel. The current slot becomes 2 in
  // memory while the stored one stays 1.
  Screen().ClickOnLevel(Card(2));  // a side card moves the carousel by one
  Seconds(1);
  EXPECT_EQ(CarSelectSceneManager::currentLevel, 2);
  // Rereads the stored values, so the check below sees what was really kept and not a value only
  // held in memory.
  eng::Preferences::Reload();
  EXPECT_EQ(eng::Preferences::GetInt("CarSelect_currentLevel"), 1);

  // The same card is now in the middle, so the same click opens the garage and stores the slot.
  Screen().ClickOnLevel(Card(2));
  EXPECT_EQ(eng::Preferences::GetInt("CarSelect_currentLevel"), 2);
  EXPECT_TRUE(g->Logged("Go To Garage: " + CarsManager::DefaultCars()[2]->id));
  // The scene change is not immediate; a few frames let it complete.
  g->Frames(3);
  EXPECT_EQ(LevelManager::Instance->currentSceneName, "GarageScene");
}

TEST_F(CarCarousel, ConfirmedDeleteResetsTheMiddleSlotWhileSwipesWait) {
  Open();
  auto& screen = Screen();
  auto* swipe = Utils::SwipeDetector::_currentInstance.get();
  ASSERT_NE(swipe, nullptr);
  const std::string id = Card(0).levelData->id;
  auto built = std::make_shared<CarData>(id, "head_robot");  // a car with no parts at all
  ASSERT_TRUE(CarsManager::Instance->SaveCar(id, built).ok);

  // The popup opens only for the middle card, so this call must leave the screen as it was.
  screen.DeleteOnLevel(Card(1));  // not the middle card: nothing but the click
  EXPECT_FALSE(screen.deletePopup->blackBg->activeSelf());
  screen.DeleteOnLevel(Card(0));
  EXPECT_TRUE(screen.deletePopup->blackBg->activeSelf());
  EXPECT_FALSE(swipe->_enabled) << "no swipes while the popup is open";

  screen.DeletePopup_YES();
  EXPECT_FALSE(screen.deletePopup->blackBg->activeSelf());
  EXPECT_TRUE(swipe->_enabled);
  // Reads the save again rather than trusting the card, then compares the two, so neither may lag
  // behind the other.
  auto reloaded = CarsManager::Instance->LoadCar(id);
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded.value()->headId, CarsManager::DefaultCars()[0]->defaultCar->headId);
  EXPECT_EQ(Card(0).carObject->HeadId(), reloaded.value()->headId) << "the card shows it at once";
}

TEST_F(CarCarousel, ACardShowsItsJarsStickersAndKeepsThemWhenTheCarIsReset) {
  eng::Preferences::SetInt("CoinJar_car_red", 149);   // two stickers, nearly three
  eng::Preferences::SetInt("CoinJar_car_blue", 900);  // more than six stickers' worth
  Open();
  const auto& cars = CarsManager::DefaultCars();
  ASSERT_EQ(cars[0]->id, "car_red");
  ASSERT_EQ(cars[1]->id, "car_blue");
  // Counts the stickers switched on for a card. The third card has no stored jar and must show
  // none.
  auto shown = [this](int card) {
    int n = 0;
    for (auto& s : Card(card).stickers) n += s->activeSelf();
    return n;
  };
  EXPECT_EQ(shown(0), 2);
  EXPECT_EQ(shown(1), 6);
  EXPECT_EQ(shown(2), 0);
  // Gives slot 0 a car that differs from the default, so the reset can be seen to have happened
  // before the stickers are checked.
  SaveBuiltCar();
  Screen().DeleteOnLevel(Card(0));
  Screen().DeletePopup_YES();
  Seconds(0.5f);
  EXPECT_EQ(SavedHead(), cars[0]->defaultCar->headId) << "the car was reset";
  EXPECT_EQ(shown(0), 2) << "its stickers stay";
  EXPECT_EQ(eng::Preferences::GetInt("CoinJar_car_red"), 149);
}

TEST_F(CarCarousel, OnlyATwoSecondHoldOfTheTickResetsTheCar) {
  Open();
  auto& screen = Screen();
  SoundManager::Instance->ChangeMute(true);  // the music off: what is heard is the answer
  int resets = 0;
  // The handler holds a reference to a local counter, so it must be removed under the same key
  // before the test ends.
  CarsManager::CarResetEvent.Add(this, [&resets](const std::string&) { ++resets; });
  const std::string defaultHead = *CarsManager::DefaultCars()[0]->defaultCar->headId;
  struct Case {
    const char* name;
    int heldFrames;  // the press's own frame counts: 120 frames of 1/60 s are 2 s
    int resets;
  };
  for (Case c :
       {Case{"a tap", 1, 0}, Case{"a release at 1.9 s", 114, 0}, Case{"a 2 s hold", 120, 1}}) {
    // Saved anew for each case, because a completed hold replaces the car with the default one.
    SaveBuiltCar();
    resets = 0;
    screen.DeleteOnLevel(Card(0));
    Seconds(0.7f);  // the panel has popped in
    const eng::Vec2 at = OnTick();
    Tools::GrownUpsGate& tick = Tick();
    // Cleared so that sounds from opening the popup or from the previous case do not count as the
    // tick's answer.
    audio->headless()->ClearCapture();
    audio->headless()->SetCapture(true);
    g->FingerDown(at);
    // The press itself accounts for the first held frame. The two-second case therefore runs 119
    // more, and the reset must already have happened with the finger still down.
    g->Frames(c.heldFrames - 1);
    EXPECT_EQ(resets, c.resets) << c.name << ", the finger still down";
    // Another second of holding must not trigger a second reset; the count is compared again after
    // the release.
    if (c.resets) g->Frames(60);  // held on: nothing more happens
    g->FingerUp(at);
    g->Frames(4);
    // Read a few frames after the release and before the longer wait, because the wiggle is a
    // passing movement.
    const float turned = std::abs(tick.transform().localEulerZ());
    Seconds(0.5f);
    audio->headless()->SetCapture(false);
    EXPECT_EQ(resets, c.resets) << c.name;
    if (c.resets) {
      EXPECT_EQ(SavedHead(), defaultHead) << c.name << ": the default car is saved";
      EXPECT_FALSE(screen.deletePopup->blackBg->activeSelf()) << c.name;
      // A completed hold has already closed the popup, so the checks for a refused press and the
      // closing call below do not apply.
      continue;
    }
    EXPECT_EQ(SavedHead(), "head_robot") << c.name << ": the built car is kept";
    EXPECT_TRUE(screen.deletePopup->blackBg->activeSelf()) << c.name << ": the question stays";
    EXPECT_GT(turned, 1.f) << c.name << ": the tick wiggles";
    EXPECT_GT(PeakHeard(), 0.01f) << c.name << ": and is heard";
    // Closes the popup so that the next case opens it afresh.
    screen.DeletePopup_NO();
  }
  CarsManager::CarResetEvent.Remove(this);
}

TEST_F(CarCarousel, TheHeldTicksRingAndEveryPartOfThePopupStayInsideItsFrame) {
  Open();
  Screen().DeleteOnLevel(Card(0));
  Seconds(0.7f);  // the panel has popped in
  Tools::GrownUpsGate& tick = Tick();
  g->FingerDown(OnTick());
  // With the frame of the press this makes 114, just short of the 120 that would reset the car and
  // close the popup. The ring is then almost at its fullest, which is the hardest moment for the
  // frame.
  g->Frames(113);  // 1.9 s: all but the last dots of the ring lit, the reset not yet made
  const auto* frame = Screen().deletePopup->popupBg->GetComponent<eng::LayoutFrame>();
  ASSERT_NE(frame, nullptr);
  const eng::Rect in = frame->insideScreenRect();
  int dots = 0;
  for (const auto& part : frame->Parts()) {
    dots += part.name == "HoldDot";
    const eng::Rect& r = part.rect;
    // All four edges are tested, and a part touching the edge still counts as inside.
    EXPECT_TRUE(r.x >= in.x && r.y >= in.y && r.x + r.width <= in.x + in.width &&
                r.y + r.height <= in.y + in.height)
        << part.name << " at " << r.x << "," << r.y << " size " << r.width << "," << r.height
        << " inside " << in.x << "," << in.y << " size " << in.width << "," << in.height;
  }
  // Makes sure the ring was really part of the check: at most two dots may still be unlit at 1.9
  // s.
  EXPECT_GE(dots, int(tick.ringDots.size()) - 2);
  g->FingerUp(OnTick());
  Screen().DeletePopup_NO();
}

TEST_F(CarCarousel, ThePopupShowsTheCarAsItIsAndAsItWillBe) {
  Open();
  SaveBuiltCar();
  auto& popup = *Screen().deletePopup;
  Screen().DeleteOnLevel(Card(0));
  const auto& slot = *CarsManager::DefaultCars()[0];
  EXPECT_TRUE(popup.pictures->activeSelf());
  EXPECT_EQ(popup.carAsItIs->HeadId(), "head_robot");
  EXPECT_TRUE(popup.carAsItIs->GetAllCarItems(false).empty());
  EXPECT_EQ(popup.carAsItWillBe->HeadId(), slot.defaultCar->headId);
  // The expected count is the sum of the default's four lists, so the second picture must hold the
  // whole default car while the first, of the built car, holds no parts.
  EXPECT_EQ(popup.carAsItWillBe->GetAllCarItems(false).size(),
            slot.defaultCar->CarItems_body->size() + slot.defaultCar->CarItems_engine->size() +
                slot.defaultCar->CarItems_accessory->size() +
                slot.defaultCar->CarItems_wheel->size());
  // The default car is only shown at this point; the save must keep the built one until the reset
  // is confirmed.
  EXPECT_EQ(SavedHead(), "head_robot") << "picturing the default car writes nothing";
  Screen().DeletePopup_NO();
  EXPECT_FALSE(popup.pictures->activeSelf()) << "the pictures go with the popup";
}
