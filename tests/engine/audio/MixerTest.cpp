#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"

namespace eng {
namespace {

// A ramp 0, 0.1, 0.2, ... on both channels: interpolated reads land between the steps.
AudioClipPtr Ramp(int frames) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) samples.insert(samples.end(), 2, 0.1f * i);
  return std::make_shared<AudioClip>("ramp", std::move(samples));
}

TEST(Mixer, SlowPitchReadsBetweenSamples) {
  Mixer mixer;
  const GroupId group = mixer.AddGroup();
  mixer.SetGroup(group, {.volume = 1, .pitch = 0.5f});
  mixer.Play(group, Ramp(8), 1, false);
  std::vector<float> out(2 * 6);
  mixer.Mix(out.data(), 6);
  const float expected[] = {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-6) << "frame " << i;
}

// Whole-sample and in-between reads take different paths; both must wrap a looping clip onto
// its first sample and end a one-shot at its last, however the frames are split into blocks.
TEST(Mixer, ClipsWrapOrEndAtTheirLastSampleAtAnyPitchAndBlockSize) {
  struct Case {
    float pitch;
    bool loop;
    std::vector<float> expected;  // ten frames, left channel
    int voicesAfter;
  } cases[] = {
      {1, true, {0, .1f, .2f, .3f, 0, .1f, .2f, .3f, 0, .1f}, 1},
      {1, false, {0, .1f, .2f, .3f, 0, 0, 0, 0, 0, 0}, 0},
      {0.5f, true, {0, .05f, .1f, .15f, .2f, .25f, .3f, .15f, 0, .05f}, 1},
      {0.5f, false, {0, .05f, .1f, .15f, .2f, .25f, .3f, .3f, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    for (int split : {10, 3}) {
      SCOPED_TRACE(testing::Message()
                   << "pitch " << c.pitch << " loop " << c.loop << " split " << split);
      Mixer mixer;
      const GroupId group = mixer.AddGroup();
      mixer.SetGroup(group, {.volume = 1, .pitch = c.pitch});
      mixer.Play(group, Ramp(4), 1, c.loop);
      std::vector<float> out(2 * 10);
      mixer.Mix(out.data(), split);
      mixer.Mix(out.data() + 2 * split, 10 - split);
      for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[2 * i], c.expected[i], 1e-6) << "frame " << i;
      EXPECT_EQ(mixer.voiceCount(), c.voicesAfter);
    }
  }
}

TEST(Mixer, VolumeChangesGlideOverOneBlock) {
  Mixer mixer;
  const GroupId group = mixer.AddGroup();
  mixer.Play(group, std::make_shared<AudioClip>("one", std::vector<float>(2 * 100, 0.5f)), 1, true);
  std::vector<float> out(2 * 10);
  mixer.Mix(out.data(), 10);
  mixer.SetGroup(group, {.volume = 0});
  mixer.Mix(out.data(), 10);
  // A step from 0.5 to 0 would click; the block ramps down instead.
  EXPECT_NEAR(out[0], 0.45f, 1e-6);
  EXPECT_NEAR(out[2 * 9], 0, 1e-6);
  for (int i = 1; i < 10; ++i) EXPECT_LT(out[2 * i], out[2 * (i - 1)]);
}

TEST(Mixer, NothingToPlayGivesNoVoice) {
  Mixer mixer;
  const GroupId group = mixer.AddGroup();
  EXPECT_EQ(mixer.Play(group, nullptr, 1, false), 0u);
  EXPECT_EQ(mixer.Play(group + 1, Ramp(4), 1, false), 0u) << "unknown group";
  EXPECT_EQ(mixer.Play(group, std::make_shared<AudioClip>("empty", std::vector<float>{}), 1, false),
            0u);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
}  // namespace eng
