/*
 * Steps a world with headless audio frame by frame and reads the peak of the last mixed block to
 * tell what was audible. Clips hold constant levels, so voices add up to predictable sums and a
 * missing or extra one shows in the number. The fixture owns the world and the audio system;
 * sources are set up first, and a step must follow before a change can be heard. Blocks near full
 * scale are the exception, as they are bent rather than summed plainly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
namespace {

constexpr float kFrame = 1.f / 60;  // 800 mixed frames at 48 kHz

// A clip holding one level throughout makes every mixed block's peak read as a sum of gains.
AudioClipPtr Level(float level, float seconds, const char* name = "level") {
  const int frames = static_cast<int>(seconds * AudioClip::kSampleRate);
  return std::make_shared<AudioClip>(name, std::vector<float>(frames * 2, level));
}

class AudioSourceTest : public testing::Test {
 protected:
  AudioSource& NewSource(const char* name, AudioClipPtr clip = nullptr) {
    auto* source = world.CreateObject(name)->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return *source;
  }
  // Rounds to whole frames, so that 0.5 s is 30 steps even if the float division comes out just
  // below 30.
  void StepSeconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Step(kFrame);
  }
  float Peak() const { return audio.headless()->lastPeak(); }

  World world;
  // Has to stay below the world, since members are initialised in order of declaration and this
  // one is created from it.
  AudioSystem& audio = AudioSystem::Create(world, /*headless=*/true);
};

TEST_F(AudioSourceTest, PlaysItsClipAndIsHeardInTheFrameItStarts) {
  AudioSource& music = NewSource("Music", Level(0.5f, 2));
  music.volume = 0.5f;
  music.Play();
  world.Step(kFrame);

  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), kFrame, 1e-4);
  EXPECT_EQ(audio.headless()->lastFrames(), 800);
  EXPECT_NEAR(Peak(), 0.25f, 1e-5);
}

TEST_F(AudioSourceTest, OneShotsStartedAFrameApartBothSound) {
  AudioSource& effects = NewSource("Effects");
  const AudioClipPtr pop = Level(0.2f, 1);
  effects.PlayOneShot(pop);
  world.Step(kFrame);
  EXPECT_NEAR(Peak(), 0.2f, 1e-5);

  effects.PlayOneShot(pop, 0.5f);
  world.Step(kFrame);
  EXPECT_NEAR(Peak(), 0.3f, 1e-5) << "the second must add to the first, not replace it";

  effects.clip = Level(0.1f, 1);
  effects.Play();
  effects.Stop();
  world.Step(kFrame);
  // The reading tells both mistakes apart: 0.4 if Stop left the clip playing, 0 if it had cut the
  // one-shots as well.
  EXPECT_NEAR(Peak(), 0.3f, 1e-5) << "Play and Stop leave one-shots alone";
}

TEST_F(AudioSourceTest, MutedMusicKeepsTimeWhileEffectsStillSound) {
  AudioSource& music = NewSource("Music", Level(0.4f, 5));
  AudioSource& effects = NewSource("Effects");
  music.loop = true;
  music.Play();
  world.Step(kFrame);

  music.mute = true;
  effects.PlayOneShot(Level(0.1f, 1));
  StepSeconds(0.5f);
  EXPECT_NEAR(Peak(), 0.1f, 1e-5);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.5f + kFrame, 1e-3) << "a muted source plays on in silence";

  music.mute = false;
  StepSeconds(0.1f);
  // The music's 0.4 is back on top of the effect's 0.1, whose one-second clip is only 0.6 s in.
  EXPECT_NEAR(Peak(), 0.5f, 1e-5);
}

TEST_F(AudioSourceTest, PitchScalesHowLongAClipPlays) {
  struct Case {
    float pitch;
    float seconds;  // a 1 s clip lasts 1/pitch
  };
  // At pitch 2 the clip lasts 30 frames. After 29 it stands one frame short of its end, at 1 -
  // 2/60 s, and the 30th finishes it.
  for (const Case c : {Case{2, 0.5f}, Case{1, 1}, Case{0.5f, 2}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
    AudioSource& source = NewSource("Voice", Level(0.3f, 1));
    source.pitch = c.pitch;
    source.Play();
    StepSeconds(c.seconds - kFrame);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1 - kFrame * c.pitch, 1e-3);
    world.Step(kFrame);
    EXPECT_FALSE(source.isPlaying());
    // The block in which the clip ended still held its last samples, so silence shows one frame
    // later.
    world.Step(kFrame);
    EXPECT_EQ(Peak(), 0);
  }
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndPlaysOn) {
  AudioSource& source = NewSource("Loop", Level(0.3f, 0.25f));
  source.loop = true;
  source.Play();
  StepSeconds(1.1f);
  EXPECT_TRUE(source.isPlaying());
  // Four full rounds of 0.25 s leave 0.1 s of the 1.1 s. With loop cleared, the remaining 0.15 s
  // run out within the next quarter second.
  EXPECT_NEAR(source.time(), 0.1f, 1e-3);
  EXPECT_NEAR(Peak(), 0.3f, 1e-5);

  source.loop = false;
  StepSeconds(0.25f);
  EXPECT_FALSE(source.isPlaying()) << "clearing loop lets the clip run out";
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEveryPositionInSilence) {
  AudioSource& music = NewSource("Music", Level(0.3f, 3));
  AudioSource& effects = NewSource("Effects");
  music.Play();
  effects.PlayOneShot(Level(0.2f, 1));
  StepSeconds(0.5f);

  audio.SetPaused(true);
  // A one-second pause is longer than the one-shot has left, so it would be over by now if its
  // position were not held.
  StepSeconds(1);
  EXPECT_EQ(Peak(), 0);
  EXPECT_NEAR(music.time(), 0.5f, 1e-3);
  EXPECT_TRUE(music.isPlaying());

  audio.SetPaused(false);
  StepSeconds(0.25f);
  EXPECT_NEAR(music.time(), 0.75f, 1e-3);
  EXPECT_NEAR(Peak(), 0.5f, 1e-5) << "the one-shot resumes too";
}

TEST_F(AudioSourceTest, PauseAndUnPauseHoldOneSource) {
  AudioSource& music = NewSource("Music", Level(0.3f, 3));
  music.Play();
  StepSeconds(0.5f);
  music.Pause();
  StepSeconds(0.5f);
  // A source paused by itself reports that it is not playing, unlike one held by the global pause.
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(Peak(), 0);
  music.UnPause();
  StepSeconds(0.5f);
  EXPECT_NEAR(music.time(), 1, 1e-3);
}

TEST_F(AudioSourceTest, DestroyedOrDisabledSourceIsSilentNextFrame) {
  AudioSource& music = NewSource("Music", Level(0.3f, 3));
  AudioSource& effects = NewSource("Effects");
  music.Play();
  effects.PlayOneShot(Level(0.2f, 3));
  world.Step(kFrame);
  ASSERT_NEAR(Peak(), 0.5f, 1e-5);

  world.Destroy(&music.object());
  world.Step(kFrame);
  // One step is enough: the music is already missing from the block mixed in the frame that
  // destroys it.
  EXPECT_NEAR(Peak(), 0.2f, 1e-5);

  effects.SetEnabled(false);
  world.Step(kFrame);
  EXPECT_EQ(Peak(), 0);
  // Disabling removes the voice altogether, one-shots included, instead of only silencing it.
  EXPECT_EQ(audio.Lock()->voiceCount(), 0);
}

TEST_F(AudioSourceTest, HeadlessMixingFollowsTheFramesStepped) {
  const int64_t before = audio.headless()->framesMixed();
  StepSeconds(1);
  EXPECT_EQ(audio.headless()->framesMixed() - before, 48000);

  world.SetTimeScale(0);  // sound runs on unscaled time
  // 0.1 s is 4800 more frames, although scaled time stands still.
  world.Step(0.1f);
  EXPECT_EQ(audio.headless()->framesMixed() - before, 52800);
}

TEST_F(AudioSourceTest, LoudSumsBendBelowFullScale) {
  AudioSource& effects = NewSource("Effects");
  for (int i = 0; i < 4; ++i) effects.PlayOneShot(Level(0.5f, 1));
  world.Step(kFrame);
  EXPECT_LT(Peak(), 1);
  EXPECT_GT(Peak(), 0.9f);

  audio.SetMasterVolume(0.25f);
  world.Step(kFrame);
  // The master volume acts before the bend: the sum of 2 times 0.25 is 0.5, low enough to pass
  // unchanged. Applied after it, the peak would stay below 0.25.
  EXPECT_NEAR(Peak(), 0.5f, 1e-5);
}

TEST_F(AudioSourceTest, CopiesCarrySettingsButNotWhatPlays) {
  Object* prefab = world.CreateTemplate("Horn");
  auto* original = prefab->AddComponent<AudioSource>();
  original->clip = Level(0.3f, 1);
  original->volume = 0.5f;
  AudioSource& playing = NewSource("Playing", original->clip);
  playing.Play();
  world.Step(kFrame);

  Object* copy = world.Instantiate(playing.object());
  auto* copied = copy->GetComponent<AudioSource>();
  EXPECT_FALSE(copied->isPlaying());
  EXPECT_EQ(copied->clip, playing.clip);

  // Set on the template only now, so the copy made next is the one that starts by itself.
  original->playOnAwake = true;
  auto* horn = world.Instantiate(*prefab)->GetComponent<AudioSource>();
  EXPECT_TRUE(horn->isPlaying()) << "playOnAwake starts the copy when it becomes active";
  EXPECT_FLOAT_EQ(horn->volume, 0.5f);
}

TEST_F(AudioSourceTest, FadeTakesTheVolumeThereOverItsDuration) {
  AudioSource& music = NewSource("Music", Level(0.4f, 5));
  music.Play();
  DOFade(music, 0, 1);
  StepSeconds(0.5f);
  // A loose bound, so that the test does not depend on the easing: a linear fade would be at 0.2
  // here.
  EXPECT_GT(Peak(), 0.05f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(music.volume, 0);
  // Volume changes glide across one block, so the block of the fade's last frame may still sound;
  // the next is silent.
  world.Step(kFrame);
  EXPECT_EQ(Peak(), 0);

  DOPitch(music, 2, 0.5f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(music.pitch, 2);
}

}  // namespace
}  // namespace eng
