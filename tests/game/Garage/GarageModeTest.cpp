/*
 * Runs the whole garage with car_red loaded and checks that one mode rules everything the child
 * sees. Taps on the delete and screw buttons go through the event system, and after a wait the
 * mode, both toggles, the dragger and the table must agree. The later tests alter the live car,
 * then read the stored car back to learn which moments save it. The last ones watch the finish
 * button's hint and the reminder hook.
 */
#include <memory>

#include "GarageWorld.h"
#include "Scripts/Garage/FinishButtonHint.h"
#include "Utils/Buttons/BreathAnimation.h"
#include "engine/core/Application.h"

namespace garage_test {
namespace {

using Garage::GarageMode;
using Garage::Table::TableState;

struct GarageModeTest : GarageWorld {
  UIButtonScale& Delete() { return *garage->buttonDelete; }
  UIButtonScale& Screw() { return *garage->buttonScrew; }
  TableState Table() { return garage->tableControl->tableState; }
};

TEST_F(GarageModeTest, EntryBuildsWithBothToolsOffAndTheTableRisen) {
  // Entry has run only two frames so far; this gives the table time to finish rising.
  Seconds(0.6f);
  EXPECT_EQ(garage->currentGarageMode, GarageMode::Build);
  EXPECT_FALSE(Delete().toogleState);
  EXPECT_FALSE(Screw().toogleState);
  EXPECT_TRUE(dragger->canDrag);
  EXPECT_EQ(Table(), TableState::Top);
  EXPECT_EQ(Parts(CarItemType::Wheel).size(), 2u);  // car_red is in the garage
}

// Presses in order, then what the mode, the two pictures, the dragger and the table show.
struct ModeCase {
  // No field for dragging: the test derives it, since parts may be dragged in Build mode and in no
  // other.
  const char* name;
  std::vector<char> presses;  // 'd' delete, 's' screw, 't' the table button
  GarageMode mode;
  bool deleteOn, screwOn;
  TableState table;
};

TEST_F(GarageModeTest, BothTogglesAlwaysPictureTheMode) {
  const ModeCase cases[] = {
      {"delete", {'d'}, GarageMode::Delete, true, false, TableState::Bottom},
      {"delete twice", {'d', 'd'}, GarageMode::Build, false, false, TableState::Top},
      {"screw", {'s'}, GarageMode::Screw, false, true, TableState::Bottom},
      {"screw while deleting", {'d', 's'}, GarageMode::Screw, false, true, TableState::Bottom},
      {"delete while screwing", {'s', 'd'}, GarageMode::Delete, true, false, TableState::Bottom},
      {"screw twice", {'s', 's'}, GarageMode::Build, false, false, TableState::Top},
      // The table button builds again but leaves the table down where the tool put it.
      {"table button while deleting",
       {'d', 't'},
       GarageMode::Build,
       false,
       false,
       TableState::Bottom},
  };
  // The cases share one garage, so each first undoes the one before. Show is called besides the
  // change to Build because Build alone does not prove the table is up, as the last case shows.
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    garage->ChangeGarageMode(GarageMode::Build);
    garage->tableControl->Show();
    Seconds(0.7f);
    for (char press : c.presses) {
      // The two tools are tapped at the centre of their control, while the table button's handler
      // is called directly.
      if (press == 'd') Press(Delete());
      if (press == 's') Press(Screw());
      if (press == 't') garage->OnTableButtonClick();
      Seconds(0.7f);
    }
    EXPECT_EQ(garage->currentGarageMode, c.mode);
    EXPECT_EQ(Delete().toogleState, c.deleteOn);
    EXPECT_EQ(Screw().toogleState, c.screwOn);
    EXPECT_EQ(dragger->canDrag, c.mode == GarageMode::Build);
    EXPECT_EQ(Table(), c.table);
  }
}

TEST_F(GarageModeTest, EveryModeChangeIsAnnounced) {
  std::vector<GarageMode> seen;
  // The handler holds a reference to the local `seen` and the event is static, so it must be
  // removed before the test returns.
  Scenes::GarageSceneManager::OnGarageModeChanged.Add(this,
                                                      [&](GarageMode m) { seen.push_back(m); });
  Press(Delete());
  Press(Screw());
  garage->OnTableButtonClick();
  Scenes::GarageSceneManager::OnGarageModeChanged.Remove(this);
  // Going from delete straight to screw is one change: a passing visit to Build would add a fourth
  // entry and fail here.
  EXPECT_EQ(seen,
            (std::vector<GarageMode>{GarageMode::Delete, GarageMode::Screw, GarageMode::Build}));
}

// The save file's wheels, as the store reads it back.
size_t SavedWheels() {
  auto car = CarsManager::Instance->LoadCar("car_red");
  // 99 means the car or its wheel list could not be read, so it cannot be mistaken for a car saved
  // with no wheels. A null list counts as unreadable, an empty one as 0.
  if (!car || !car.value() || !car.value()->CarItems_wheel) return 99;
  return car.value()->CarItems_wheel->size();
}

TEST_F(GarageModeTest, TheCarIsKeptWhenTheAppGoesToTheBackgroundOrQuits) {
  ASSERT_EQ(SavedWheels(), 2u);
  // The live car now has one wheel and the save two, so each later count tells whether a save took
  // place.
  g.world.Destroy(&Parts(CarItemType::Wheel)[0]->object());
  g.Frames(1);
  eng::Application::pausing.Raise(false);  // coming back saves nothing
  EXPECT_EQ(SavedWheels(), 2u);
  eng::Application::pausing.Raise(true);
  EXPECT_EQ(SavedWheels(), 1u);

  // Takes off the last wheel after the pause has saved, so that only a save made by quitting can
  // bring the count from 1 to 0.
  g.world.Destroy(&Parts(CarItemType::Wheel)[0]->object());
  g.Frames(1);
  g.world.Quit();
  EXPECT_EQ(SavedWheels(), 0u);
}

TEST_F(GarageModeTest, BackSavesTheCarBeforeAskingForTheCars) {
  g.world.Destroy(&Parts(CarItemType::Engine)[0]->object());
  g.Frames(1);
  garage->OnBackClick();
  // No frame runs between the click and this load, so the save must be complete when OnBackClick
  // returns.
  auto car = CarsManager::Instance->LoadCar("car_red");
  ASSERT_TRUE(car && car.value());
  EXPECT_TRUE(!car.value()->CarItems_engine || car.value()->CarItems_engine->empty());
}

TEST_F(GarageModeTest, FinishBreathesWhileABodyAndTwoWheelsAreJoinedToTheFigure) {
  auto* hint = g.world.FindObjectOfType<Garage::FinishButtonHint>();
  ASSERT_NE(hint, nullptr);
  auto breathing = [&] {
    // The hint is judged by whether the animation component is present, as the scale may pass
    // through its rest value in mid-breath.
    return hint->target->GetComponent<Utils::Buttons::BreathAnimation>() != nullptr;
  };
  Seconds(0.3f);
  EXPECT_TRUE(breathing()) << "car_red drives as it is";
  // The finish button is breathing now, so the rest scale is taken from the delete button; the
  // check below needs both to rest at the same x scale.
  const eng::Vec3 rest = garage->buttonDelete->transform().localScale();
  // One wheel still holds, but the hint needs two.
  Parts(CarItemType::Wheel)[0]->DeactivateAllScrews();  // one wheel loose
  Seconds(0.3f);
  EXPECT_FALSE(breathing());
  EXPECT_EQ(hint->target->transform().localScale().x, rest.x) << "back at rest";
  garage->OnFinishClick();  // a hint, not a gate
  EXPECT_TRUE(g.Logged("Saving... car car_red, head head_boy"));
}

// The reminder service, standing in: it records when the garage asked for it.
struct ReminderTest : GarageWorld {
  int asked = 0;
  // Starts at 99 so that a hook that never ran is not taken for one that ran before the car had
  // parts.
  size_t partsLoadedWhenAsked = 99;
  void SetUp() override {
    // Set before the base SetUp, which loads the scene and so triggers the hook. It reads Instance
    // because `garage` is still null until Enter is done.
    Scenes::GarageSceneManager::comeBackReminder = [this] {
      ++asked;
      partsLoadedWhenAsked =
          Scenes::GarageSceneManager::Instance->carObject->GetAllCarItems(false).size();
    };
    GarageWorld::SetUp();
  }
  void TearDown() override {
    // The static hook captures this fixture, so it must not outlive the test.
    Scenes::GarageSceneManager::comeBackReminder = nullptr;
    GarageWorld::TearDown();
  }
};

TEST_F(ReminderTest, StartUpSchedulesTheReminderOnceBeforeTheCarLoads) {
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(partsLoadedWhenAsked, 0u);
  // Five parts once entry is over: the zero above came from the timing, not from an empty car.
  EXPECT_EQ(garage->carObject->GetAllCarItems(false).size(), 5u);
}

}  // namespace
}  // namespace garage_test
