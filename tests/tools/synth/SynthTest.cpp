/*
 * Renders the synth's recipes and checks the samples: length, loudness, peak, quiet ends for
 * one-time sounds, a smooth seam for loops, and the same output on a repeated render. The
 * parameterized tests take their recipes from AllRecipes, split by the loop flag, and share
 * renders through the cache in Rendered. Plain tests cover the click, the menu loop's length and
 * the reading of note names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Recipes.h"

namespace synth {

// Names the recipe in test output instead of dumping its bytes.
void PrintTo(const Recipe& r, std::ostream* os) {
  *os << r.name;
}

namespace {

// Each recipe is rendered once for the whole run; the menu tune takes a while in a debug build.
const Track& Rendered(const Recipe& r) {
  // Keyed by name, so two recipes of one name would share a track. Adding to a std::map leaves its
  // elements in place, so references handed out earlier stay valid.
  static std::map<std::string, Track> cache;
  auto it = cache.find(r.name);
  if (it == cache.end()) it = cache.emplace(r.name, Render(r)).first;
  return it->second;
}

float Mono(const Track& t, int i) {
  return (t.left(i) + t.right(i)) / 2;
}

float Rms(const Track& t) {
  double sum = 0;
  for (int i = 0; i < t.frames(); ++i)
    sum += double(t.left(i)) * t.left(i) + double(t.right(i)) * t.right(i);
  return static_cast<float>(std::sqrt(sum / (2.0 * t.frames())));
}

// Second differences (how much the slope changes from one sample to the next) of a channel,
// read round the end as a loop plays it. A clicking seam is a spike among them.
std::vector<float> Bends(const Track& t, bool left) {
  const int n = t.frames();
  // Adding n before the remainder keeps index -1 in range: with 3840 frames it reads frame 3839,
  // and index 3840 reads frame 0.
  auto at = [&](int i) { return left ? t.left((i + n) % n) : t.right((i + n) % n); };
  std::vector<float> bends(n);
  // A steady ramp such as 0, 1, 2 gives 0, while a sudden step 0, 0, 1 gives 1.
  for (int i = 0; i < n; ++i) bends[i] = std::fabs(at(i + 1) - 2 * at(i) + at(i - 1));
  return bends;
}

float RmsOf(const std::vector<float>& v) {
  double sum = 0;
  for (float x : v) sum += double(x) * x;
  return static_cast<float>(std::sqrt(sum / v.size()));
}

TEST(Synth, RendersTheClickAsAShortSoftTick) {
  const Recipe* click = FindRecipe("click");
  ASSERT_NE(click, nullptr);
  const Track track = Render(*click);
  EXPECT_EQ(track.frames(), 3840);  // 80 ms at 48 kHz
  EXPECT_NEAR(track.Peak(), click->peak, 1e-4);
  EXPECT_FLOAT_EQ(Mono(track, 0), 0);
}

std::vector<Recipe> Select(bool loops) {
  std::vector<Recipe> out;
  for (const Recipe& r : AllRecipes())
    if (r.loop == loops) out.push_back(r);
  return out;
}

// Tests written for EveryRecipe are not run again for the two derived suites; each suite runs its
// own tests on the list it is instantiated with below.
class EveryRecipe : public testing::TestWithParam<Recipe> {};
class OneTimeSound : public EveryRecipe {};
class LoopingSound : public EveryRecipe {};

TEST_P(EveryRecipe, IsAudibleUnclippedAndOfItsLength) {
  const Recipe& r = GetParam();
  const Track& track = Rendered(r);
  EXPECT_EQ(track.frames(), std::lround(r.seconds * kSampleRate));
  EXPECT_GT(Rms(track), 0.02f) << "too quiet to hear";
  EXPECT_LE(track.Peak(), r.peak + 1e-4f);
  EXPECT_LT(r.peak, 0.9f) << "no headroom left";
  std::printf("[ figures  ] %-12s %.3f s  peak %.3f  rms %.3f\n", r.name, r.seconds, track.Peak(),
              Rms(track));
}

TEST_P(OneTimeSound, StartsAndEndsOnSilence) {
  const Recipe& r = GetParam();
  const Track& track = Rendered(r);
  EXPECT_FLOAT_EQ(std::fabs(Mono(track, 0)), 0);
  EXPECT_LT(std::fabs(Mono(track, track.frames() - 1)), 1e-3f);
}

TEST_P(LoopingSound, JoinsItsEndsWithoutAStep) {
  const Recipe& r = GetParam();
  const Track& track = Rendered(r);
  for (bool left : {true, false}) {
    const std::vector<float> bends = Bends(track, left);
    // The first bend reads the last sample and the last bend reads the first one, so these two are
    // the ones that span the join.
    const float seam = std::max(bends.front(), bends.back());
    EXPECT_LE(seam, 4 * RmsOf(bends)) << (left ? "left" : "right");
    if (left)
      std::printf("[ figures  ] %-12s seam bend %.6f, typical bend %.6f\n", r.name, seam,
                  RmsOf(bends));
  }
}

// Compares the cached track with a fresh render, so state carried over between renders would show.
// It samples every 97th frame of the left channel.
TEST_P(EveryRecipe, RendersTheSameSamplesEveryTime) {
  const Track& a = Rendered(GetParam());
  const Track b = Render(GetParam());
  for (int i = 0; i < a.frames(); i += 97) ASSERT_EQ(a.left(i), b.left(i)) << "frame " << i;
}

// GoogleTest accepts only letters, digits and underscores here, and no duplicates, so recipe names
// must keep to that.
std::string NameOf(const testing::TestParamInfo<Recipe>& info) {
  return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Sounds, EveryRecipe, testing::ValuesIn(AllRecipes()), NameOf);
INSTANTIATE_TEST_SUITE_P(Sounds, OneTimeSound, testing::ValuesIn(Select(false)), NameOf);
INSTANTIATE_TEST_SUITE_P(Sounds, LoopingSound, testing::ValuesIn(Select(true)), NameOf);

TEST(Synth, MenuLoopIsAWholeNumberOfBars) {
  const Recipe* menu = FindRecipe("menu_loop");
  ASSERT_NE(menu, nullptr);
  // Four beats at 128 a minute last 1.875 s, so the limits below allow 5 to 8 bars, 9.375 s to 15
  // s.
  const double bar = 4 * 60.0 / 128;
  const double bars = menu->seconds / bar;
  EXPECT_DOUBLE_EQ(bars, std::round(bars));
  EXPECT_GE(menu->seconds, 8);
  EXPECT_LE(menu->seconds, 16);
}

TEST(Synth, ReadsNoteNames) {
  struct Case {
    const char* name;
    int midi;
  };
  // Octaves start at C and C4 is 60, so F#3 is 48 + 6 = 54 and Bb5 is 72 + 10 = 82. An unknown
  // letter or a missing octave must give -1.
  for (const Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#3", 54}, Case{"Bb5", 82},
                       Case{"H4", -1}, Case{"C", -1}, Case{"C#", -1}}) {
    EXPECT_EQ(NoteNumber(c.name), c.midi) << c.name;
  }
  EXPECT_NEAR(MidiToHz(69), 440, 1e-9);
}

}  // namespace
}  // namespace synth
