/*
 * Drives the road selection carousel and checks which card is in the middle, where the cards lie
 * and how large they are, what is heard and when input is taken again. One fixture assembles the
 * controller by hand with three cards and calls its methods directly; the other loads the
 * registered scene with the game's content and sends finger events. Time moves on by running
 * frames, and the card list is filled within the first three. The chosen index is a static that
 * outlives a test, so both set-ups assign it afresh.
 */
#include <gtest/gtest.h>

#include "../Scenes/GameWorld.h"
#include "Content/GameContent.h"
#include "Scenes/GameScenes.h"
#include "Scenes/Services.h"
#include "Scripts/LevelSelect/LevelSelectSceneManager.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManagerBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/AppData.h"
#include "engine/ui/EventSystem.h"
#include "tests/TempPath.h"

using LevelSelect::LevelSelectItem;
using LevelSelect::LevelSelectSceneManager;

namespace {

eng::AudioClipPtr Tone(const char* name) {
  // The samples are a constant 0.3, so a frame in which the clip sounds can be told from silence
  // by its peak alone.
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(48000 * 2, 0.3f));
}

void PoseScreen(int w, int h) {
  eng::Screen s;
  s.width = w;
  s.height = h;
  s.dpi = 300;
  eng::Screen::Set(s);
}

// The road screen's controller with three road cards, a loader and the sound manager.
struct RoadCarousel : ::testing::Test {
  GameWorld g;
  // Declared after g because members are initialised in that order and this one needs g.world.
  eng::AudioSystem& audio = eng::AudioSystem::Create(g.world, true);
  LevelSelectSceneManager* screen = nullptr;

  void SetUp() override {
    PoseScreen(2340, 1080);
    LevelSelectSceneManager::currentLevel = 0;
    Builders::PlaceServices(g.world);
    BuildSoundManager(g.world, Tone("click"));
    // The tap test brings this road to the middle and starts it, so its name needs a scene to
    // load.
    g.world.RegisterScene("RoadB", [](eng::World& w) { w.CreateObject("road B"); });
    auto* root = g.world.CreateObject("screen");
    // Switched off while it is put together: the sound, the parent and the cards are assigned
    // first, so code that runs on activation finds them filled in.
    root->SetActive(false);
    screen = root->AddComponent<LevelSelectSceneManager>();
    screen->audioLevelSwipe = Tone("whoosh");
    screen->levelsParent = &g.world.CreateObject("levels")->transform();
    for (const char* scene : {"RoadA", "RoadB", "RoadC"}) {
      auto* card = g.world.CreateObject(scene);
      card->SetActive(false);
      auto* item = card->AddComponent<LevelSelectItem>();
      item->levelData = std::make_shared<LevelInfo>(LevelInfo{scene, scene});
      screen->levels.push_back(item);
    }
    root->SetActive(true);
  }
  // Whole frames at 60 a second, rounded to the nearest: 0.62 s is 37.2, so 37 frames; 0.06 s is
  // 3.6, so 4.
  void Seconds(float s) { g.Frames(static_cast<int>(s * 60 + 0.5f)); }
  float Loudness() { return audio.headless()->lastPeak(); }
  // Indexes levelsList, which the controller fills, not the levels from SetUp, so it needs the
  // first three frames to have run.
  float CardX(int i) { return screen->levelsList[i]->LocalX(); }
};

}  // namespace

TEST_F(RoadCarousel, CardsComeAMomentAfterTheSceneAroundTheMiddleRoad) {
  // Still in time after SetUp, since the cards are laid out only once frames run.
  LevelSelectSceneManager::currentLevel = 1;
  g.Frames(1);
  EXPECT_TRUE(screen->levelsList.empty());
  g.Frames(2);
  ASSERT_EQ(screen->levelsList.size(), 3u);
  // One spacing to the left of the middle: (0 - 1) * 1080.
  EXPECT_EQ(CardX(0), -1080);
  EXPECT_EQ(CardX(1), 0);
  EXPECT_EQ(screen->levelsList[1]->transform().localScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_EQ(screen->levelsList[2]->transform().localScale(), (eng::Vec3{0.8f, 0.8f, 1}));
}

TEST_F(RoadCarousel, LayoutProfileFollowsThePixelShapeWithInclusiveDefaults) {
  // Each profile gets values of its own, so a case that lands in the wrong one shows.
  struct Case {
    int w, h, dpi;
    float up, down, distance;
  };
  const Case phone{0, 0, 0, 1, 0.8f, 1080}, tablet{0, 0, 0, 1.3f, 1.1f, 1180},
      wide{0, 0, 0, 1.5f, 1.2f, 1300};
  auto at = [](Case profile, int w, int h, int dpi) {
    profile.w = w, profile.h = h, profile.dpi = dpi;
    return profile;
  };
  // Width over height picks the profile: 2000/1000 = 2.0 and 2400/1000 = 2.4 are still phone,
  // 1.999 is tablet and 2.401 is wide. The rows with 0 dpi get their answer from the shape alone,
  // such as 2048/1536 = 1.33 for the tablet.
  for (Case c : {at(phone, 2000, 1000, 300), at(phone, 2400, 1000, 300),
                 at(tablet, 1999, 1000, 300), at(wide, 2401, 1000, 300), at(tablet, 2048, 1536, 0),
                 at(phone, 2340, 1080, 0), at(wide, 2800, 1080, 0)}) {
    eng::Screen s;
    s.width = c.w, s.height = c.h, s.dpi = static_cast<float>(c.dpi);
    eng::Screen::Set(s);
    // InitLevels writes the chosen profile into these three fields, so the phone values go back in
    // before each round. Otherwise the 1.3 of a tablet round would still be there for the next
    // phone row.
    screen->lvlUpScale = phone.up, screen->lvlDownScale = phone.down;
    screen->lvlDistanceBetween = phone.distance;
    screen->lvlUpScaleTablet = tablet.up, screen->lvlDownScaleTablet = tablet.down;
    screen->lvlDistanceBetweenTablet = tablet.distance;
    screen->lvlUpScaleUltraWide = wide.up, screen->lvlDownScaleUltraWide = wide.down;
    screen->lvlDistanceBetweenUltraWide = wide.distance;
    screen->levelsList.clear();
    screen->InitLevels();
    const auto where = testing::Message() << c.w << "x" << c.h << " at " << c.dpi << " dpi";
    EXPECT_EQ(screen->lvlUpScale, c.up) << where;
    EXPECT_EQ(screen->lvlDownScale, c.down) << where;
    EXPECT_EQ(screen->lvlDistanceBetween, c.distance) << where;
  }
}

TEST_F(RoadCarousel, EndStopBlocksInputBrieflyWithoutSound) {
  g.Frames(3);
  g.Frames(60);  // the music of nothing, the click of nothing: silence
  // Moving right goes towards lower indexes and road 0 has none below it, so the index stays while
  // input is blocked all the same.
  screen->LevelsToRight();
  EXPECT_EQ(LevelSelectSceneManager::currentLevel, 0);
  EXPECT_TRUE(screen->isAnimated);
  g.Frames(1);
  EXPECT_EQ(Loudness(), 0.f) << "an end stop plays no swipe sound";
  // With the frame above this makes 38 frames, 0.63 s, still blocked; three more make 41, 0.68 s,
  // and input is free.
  Seconds(0.62f);
  EXPECT_TRUE(screen->isAnimated);
  Seconds(0.05f);
  EXPECT_FALSE(screen->isAnimated) << "free again after 0.8 of the move time";
  EXPECT_EQ(CardX(0), 0);
}

TEST_F(RoadCarousel, AMoveIsHeardAndInputReturnsAtEightyPercent) {
  g.Frames(3);
  screen->LevelsToLeft();
  g.Frames(1);
  EXPECT_GT(Loudness(), 0.f);
  EXPECT_EQ(LevelSelectSceneManager::currentLevel, 1);
  // 37 frames since the move began, 0.62 s, is too early for the next one; the four frames further
  // down bring it to 41.
  Seconds(0.6f);
  screen->LevelsToLeft();
  EXPECT_EQ(LevelSelectSceneManager::currentLevel, 1) << "ignored while moving";
  Seconds(0.06f);
  screen->LevelsToLeft();
  EXPECT_EQ(LevelSelectSceneManager::currentLevel, 2) << "accepted at 80 % of the move";
  Seconds(1);
  EXPECT_NEAR(CardX(2), 0, 0.01f);
}

TEST_F(RoadCarousel, TappingTheMiddleRoadStartsItFromTheBeginning) {
  g.Frames(3);
  // Set by hand to tell the two taps apart: one that only moves the carousel leaves the flag
  // alone, one that starts a road clears it.
  Road::Respawn::RespawnPointsHolder::isRespawn = true;
  screen->ClickOnLevel(*screen->levelsList[2]);  // a side card: moves by one only
  EXPECT_EQ(LevelSelectSceneManager::currentLevel, 1);
  EXPECT_TRUE(Road::Respawn::RespawnPointsHolder::isRespawn);
  // The move has to end first, because input during it is ignored.
  Seconds(1);
  screen->ClickOnLevel(*screen->levelsList[1]);
  EXPECT_FALSE(Road::Respawn::RespawnPointsHolder::isRespawn);
  g.Frames(3);
  EXPECT_EQ(LevelManager::Instance->currentSceneName, "RoadB");
  EXPECT_EQ(LevelSelectSceneManager::currentLevel, 1) << "remembered for the next visit";
}

TEST_F(RoadCarousel, ARememberedIndexOutOfRangeBecomesTheFirstRoad) {
  // With three cards the valid indexes are 0 to 2; 7 falls back to 0, not to the nearest card.
  LevelSelectSceneManager::currentLevel = 7;
  g.Frames(3);
  EXPECT_EQ(LevelSelectSceneManager::currentLevel, 0);
  EXPECT_EQ(CardX(0), 0);
}

namespace {

// The real road selection scene with the shipped content on a tablet, where the middle card
// is drawn larger than its authored size (a card put back to that size shows).
struct RoadScreen : ::testing::Test {
  // A pointer, so that the world is made inside SetUp after the data folder and the screen are
  // set; a plain member would exist before both.
  std::unique_ptr<GameWorld> g;

  void SetUp() override {
    // A fresh device: no drawn roads between the five roads and the drawing card.
    const auto data = UniqueTempPath("road-screen");
    std::filesystem::remove_all(data);
    eng::AppData::SetFolder(data);
    eng::Screen s;
    s.width = 2048;
    s.height = 1536;
    s.dpi = 264;
    eng::Screen::Set(s);
    g = std::make_unique<GameWorld>();
    g->world.AddSystem(std::make_unique<eng::EventSystem>());
    eng::AudioSystem::Create(g->world, true);
    // A true result counts as a failed load; the fatal check ends SetUp and the test body is then
    // not run.
    ASSERT_FALSE(
        GameContent::Load(GameContent::DefaultContentDir(), GameContent::DefaultSoundsDir()));
    Builders::RegisterGameScenes(g->world);
    // The last card, the drawing card after the five roads: one more swipe goes nowhere.
    LevelSelectSceneManager::currentLevel = 5;
    g->world.LoadSceneNow("SelectRoadScene");
    g->Frames(3);
  }
  LevelSelectSceneManager& Screen() {
    return *g->world.FindObjectOfType<LevelSelectSceneManager>();
  }
  eng::Vec2 MiddleCard() {
    const eng::Rect r =
        Screen().levelsList[LevelSelectSceneManager::currentLevel]->rectTransform->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

}  // namespace

TEST_F(RoadScreen, APressThatIsNoTapLeavesEveryCardAtItsCarouselSize) {
  ASSERT_EQ(Screen().levelsList.size(), 6u);
  struct Case {
    const char* name;
    eng::Vec2 by;  // how far the finger goes before it lifts
  };
  for (Case c :
       {Case{"a swipe past the last road", {-500, 0}}, Case{"a slide off the card", {0, 700}}}) {
    const eng::Vec2 start = MiddleCard();
    g->FingerDown(start);
    // Five equal moves, 100 a step for the swipe and 140 for the slide, so the finger travels
    // instead of jumping.
    for (int step = 1; step <= 5; ++step) g->FingerMove(start + c.by * (float(step) / 5));
    g->FingerUp(start + c.by);
    // One and a half seconds, so that sizes are compared at rest and not halfway through a change.
    g->Frames(90);
    ASSERT_EQ(LevelSelectSceneManager::currentLevel, 5) << c.name;
    auto& screen = Screen();
    for (int i = 0; i < 6; ++i) {
      // Read from the controller, because its scale fields hold the profile chosen for this
      // screen.
      const float want = i == 5 ? screen.lvlUpScale : screen.lvlDownScale;
      EXPECT_EQ(screen.levelsList[i]->transform().localScale(), (eng::Vec3{want, want, 1}))
          << c.name << ": card " << i;
    }
  }
}
