/*
 * Plays music and effects through a headless audio system and judges them by the peak of the last
 * mix, the clip and the play position. The clips hold one constant level, so the expected peak is
 * the sum of level times volume over what sounds. Some tests build the manager straight into the
 * world, others register scenes that each build their own copy and a controller that starts the
 * music. Calls go through the static Instance, which stays with the first manager across loads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Utils/Managers/SoundManager.h"
#include "Utils/Managers/SoundManagerBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Makes a clip whose samples all equal `level`, with two floats per frame for the two channels. A
// constant signal has the same peak wherever the mix happens to cut it.
eng::AudioClipPtr Level(float level, float seconds, const char* name) {
  const int frames = static_cast<int>(seconds * eng::AudioClip::kSampleRate);
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(frames * 2, level));
}

// Stands in for a scene controller: on its first frame it hands the scene's music over.
class SceneMusic : public eng::ComponentT<SceneMusic> {
 public:
  eng::AudioClipPtr backgroundMusic;

 protected:
  void Start() override {
    SoundManager::PlayBackground(backgroundMusic);
    // Brings the volume back to its start value as well, so a scene entered after a fade-out is
    // not silent.
    SoundManager::Instance->VolumeToStart();
  }
};

class SoundManagerTest : public testing::Test {
 protected:
  void StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.1 s gives 6 steps even if the division
    // lands just under 6.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Step(kFrame);
  }
  float Peak() const { return audio.headless()->lastPeak(); }
  eng::AudioSource& Music() const { return *SoundManager::Instance->_musicSource; }
  void RegisterScene(const char* name, eng::AudioClipPtr music) {
    // Capturing `this` is fine because the world holding the builder is a member of the same
    // fixture. The click is read when the scene is built, not here.
    world.RegisterScene(name, [this, music](eng::World& w) {
      BuildSoundManager(w, click, kMusicVolume);
      w.CreateObject("Controller")->AddComponent<SceneMusic>()->backgroundMusic = music;
    });
  }

  static constexpr float kMusicVolume = 0.5f;
  eng::World world;
  // Declared after the world because it is created inside it, and members are initialised in order
  // of declaration.
  eng::AudioSystem& audio = eng::AudioSystem::Create(world, /*headless=*/true);
  eng::AudioClipPtr click = Level(0.1f, 0.05f, "click");
  eng::AudioClipPtr menu = Level(0.4f, 20, "menu_loop");
};

TEST_F(SoundManagerTest, PlaysSceneMusicAndButtonClicks) {
  BuildSoundManager(world, click, kMusicVolume);
  ASSERT_NE(SoundManager::Instance, nullptr);
  EXPECT_FLOAT_EQ(SoundManager::Instance->startBgMusicVolume, kMusicVolume);

  SoundManager::PlayBackground(menu);
  SoundManager::Click();
  world.Step(kFrame);
  EXPECT_TRUE(Music().isPlaying());
  // 0.4 * 0.5 for the music plus 0.1 for the click gives 0.3.
  EXPECT_NEAR(Peak(), 0.4f * kMusicVolume + 0.1f, 1e-5);
}

TEST_F(SoundManagerTest, MusicRunsOnAcrossScenesSharingItsClip) {
  RegisterScene("SelectCarScene", menu);
  RegisterScene("GarageScene", menu);
  RegisterScene("RoadScene", Level(0.2f, 20, "road_music"));
  world.LoadSceneNow("SelectCarScene");
  SoundManager* first = SoundManager::Instance;
  StepSeconds(1);
  const float before = Music().time();

  world.LoadSceneAsync("GarageScene");
  float last = before;
  for (int i = 0; i < 30; ++i) {
    world.Step(kFrame);
    // The clip lasts 20 s and only about 1.5 s are played, so its position cannot wrap round and
    // has to grow on every frame, including those of the scene change.
    ASSERT_GT(Music().time(), last) << "the music restarted or stalled at frame " << i;
    last = Music().time();
  }
  EXPECT_EQ(SoundManager::Instance, first);
  EXPECT_EQ(world.FindObjectsOfType<SoundManager>().size(), 1u) << "the scene's copy is gone";

  world.LoadSceneAsync("RoadScene");
  StepSeconds(0.1f);
  EXPECT_EQ(Music().clip->name(), "road_music");
  // The old clip had reached about 1.5 s, so a position carried over to the new one would show
  // here.
  EXPECT_LT(Music().time(), 0.2f) << "a new clip starts from the beginning";
}

TEST_F(SoundManagerTest, FadedOutMusicComesBackAtItsStartVolume) {
  BuildSoundManager(world, click, kMusicVolume);
  SoundManager::PlayBackground(menu);
  SoundManager::Instance->AnimateVolumeTo(0, 1);
  StepSeconds(1);
  // One step beyond the 1 s fade, so the measured mix begins after the fade has ended.
  world.Step(kFrame);
  EXPECT_EQ(Peak(), 0);

  SoundManager::Instance->VolumeToStart();
  world.Step(kFrame);
  EXPECT_NEAR(Peak(), 0.4f * kMusicVolume, 1e-5);
}

TEST_F(SoundManagerTest, EffectsPlayAndOverlapWhileTheMusicIsMuted) {
  BuildSoundManager(world, click, kMusicVolume);
  SoundManager::PlayBackground(menu);
  world.Step(kFrame);
  SoundManager::Instance->ChangeMute(true);
  const eng::AudioClipPtr coin = Level(0.2f, 1, "coin");
  SoundManager::Play(coin, 1, 1);
  world.Step(kFrame);
  // The first coin lasts 1 s and still sounds, so the peak is 0.2 * 1 + 0.2 * 0.5 = 0.3. Audible
  // music would add another 0.2.
  SoundManager::Play(coin, 0.5f, 2);
  world.Step(kFrame);

  EXPECT_TRUE(SoundManager::Instance->isMute);
  EXPECT_NEAR(Peak(), 0.3f, 1e-5) << "both effects, no music";
  EXPECT_TRUE(Music().isPlaying()) << "muted music plays on in silence";
}

TEST_F(SoundManagerTest, NoneClipPlaysNothing) {
  BuildSoundManager(world, nullptr, kMusicVolume);
  SoundManager::Play(nullptr, 1, 1);
  SoundManager::Click();
  world.Step(kFrame);
  EXPECT_EQ(Peak(), 0);
  // A peak of 0 could also come from a silent voice, so the voice count shows that nothing was
  // started at all.
  EXPECT_EQ(audio.Lock()->voiceCount(), 0);
}

TEST_F(SoundManagerTest, MuteStaysWithTheMusicIntoTheNextScene) {
  const eng::AudioClipPtr garage = Level(0.3f, 20, "garage_music");
  RegisterScene("SelectCarScene", menu);
  RegisterScene("GarageScene", garage);
  world.LoadSceneNow("SelectCarScene");
  world.Step(kFrame);
  SoundManager::Instance->ChangeMute(true);

  world.LoadSceneAsync("GarageScene");
  StepSeconds(0.5f);
  // The clip differs from the first scene's, so new music really was started. Without the mute it
  // would peak at 0.3 * 0.5 = 0.15.
  EXPECT_EQ(Music().clip, garage);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Peak(), 0);
}

TEST(SoundManagerInstance, LeavesWithItsWorld) {
  {
    eng::World world;
    eng::AudioSystem::Create(world, true);
    BuildSoundManager(world, nullptr);
    ASSERT_NE(SoundManager::Instance, nullptr);
  }
  EXPECT_EQ(SoundManager::Instance, nullptr);
}

}  // namespace
