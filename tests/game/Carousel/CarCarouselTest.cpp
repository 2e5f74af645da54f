#include <gtest/gtest.h>

#include <filesystem>

#include "../Scenes/GameWorld.h"
#include "Content/GameContent.h"
#include "Scenes/GameScenes.h"
#include "Scripts/Car/CarObject.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/SwipeDetector.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/AppData.h"
#include "engine/services/Preferences.h"
#include "tests/TempPath.h"

using CarSelect::CarSelectSceneManager;
namespace fs = std::filesystem;

namespace {

// The real car selection scene with the shipped content, on a fresh device.
struct CarCarousel : ::testing::Test {
  fs::path data = UniqueTempPath("car-carousel");
  std::unique_ptr<GameWorld> g;

  void SetUp() override {
    fs::remove_all(data);
    eng::AppData::SetFolder(data);
    eng::Preferences::Reload();
    eng::Screen s;
    s.width = 2340;
    s.height = 1080;
    s.dpi = 400;
    eng::Screen::Set(s);
  }
  void TearDown() override { fs::remove_all(data); }

  void Open() {
    g = std::make_unique<GameWorld>();
    eng::AudioSystem::Create(g->world, true);
    ASSERT_FALSE(
        GameContent::Load(GameContent::DefaultContentDir(), GameContent::DefaultSoundsDir()));
    Builders::RegisterGameScenes(g->world);
    g->world.LoadSceneNow("SelectCarScene");
    g->Frames(2);
  }
  CarSelectSceneManager& Screen() { return *g->world.FindObjectOfType<CarSelectSceneManager>(); }
  CarSelect::CarSelectItem& Card(int i) { return *Screen().levelsList[i]; }
  void Seconds(float s) { g->Frames(static_cast<int>(s * 60 + 0.5f)); }
  std::string SaveOf(const std::string& id) { return (data / "saves" / (id + ".save")).string(); }
};

}  // namespace

TEST_F(CarCarousel, FirstLaunchShowsSlotZeroAndWritesEverySlotsDefaultCar) {
  Open();
  EXPECT_EQ(CarSelectSceneManager::currentLevel, 0);
  ASSERT_EQ(Screen().levelsList.size(), CarsManager::DefaultCars().size());
  for (const auto& slot : CarsManager::DefaultCars()) EXPECT_TRUE(fs::exists(SaveOf(slot->id)));
  EXPECT_EQ(Card(0).LocalX(), 0);
  EXPECT_FALSE(Card(0).carObject->GetAllCarItems(false).empty()) << "the card shows its car";
}

TEST_F(CarCarousel, AStoredSlotOutOfRangeBecomesTheFirst) {
  eng::Preferences::SetInt("CarSelect_currentLevel", 9);
  Open();
  EXPECT_EQ(CarSelectSceneManager::currentLevel, 0);
}

TEST_F(CarCarousel, TheSlotIsStoredOnlyWhenTheGarageOpens) {
  eng::Preferences::SetInt("CarSelect_currentLevel", 1);
  Open();
  EXPECT_EQ(CarSelectSceneManager::currentLevel, 1);
  Screen().ClickOnLevel(Card(2));  // a side card moves the carousel by one
  Seconds(1);
  EXPECT_EQ(CarSelectSceneManager::currentLevel, 2);
  eng::Preferences::Reload();
  EXPECT_EQ(eng::Preferences::GetInt("CarSelect_currentLevel"), 1);

  Screen().ClickOnLevel(Card(2));
  EXPECT_EQ(eng::Preferences::GetInt("CarSelect_currentLevel"), 2);
  EXPECT_TRUE(g->Logged("Go To Garage: " + CarsManager::DefaultCars()[2]->id));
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

  screen.DeleteOnLevel(Card(1));  // not the middle card: nothing but the click
  EXPECT_FALSE(screen.deletePopup->blackBg->activeSelf());
  screen.DeleteOnLevel(Card(0));
  EXPECT_TRUE(screen.deletePopup->blackBg->activeSelf());
  EXPECT_FALSE(swipe->_enabled) << "no swipes while the popup is open";

  screen.DeletePopup_YES();
  EXPECT_FALSE(screen.deletePopup->blackBg->activeSelf());
  EXPECT_TRUE(swipe->_enabled);
  auto reloaded = CarsManager::Instance->LoadCar(id);
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded.value()->headId, CarsManager::DefaultCars()[0]->defaultCar->headId);
  EXPECT_EQ(Card(0).carObject->HeadId(), reloaded.value()->headId) << "the card shows it at once";
}
