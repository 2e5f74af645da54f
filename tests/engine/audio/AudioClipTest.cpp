/*
 * Writes small WAV files to temporary paths, loads them and checks the resulting samples, names
 * and lengths, then how long the cache keeps a clip. Clips come out as interleaved stereo floats,
 * whatever the channels and rate of the file. The cache tests delete the files between loads, so a
 * later load can succeed only from memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Log.h"
#include "tests/TempPath.h"

namespace eng {
namespace {

// Writes the low bytes first, as WAV requires, whatever the machine's own byte order: 48000
// (0xBB80) in 4 bytes becomes 80 BB 00 00.
void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 16-bit samples, interleaved when there are two channels.
std::string WriteWav(const std::string& name, uint32_t channels, uint32_t rate,
                     const std::vector<int16_t>& samples) {
  const auto path = UniqueTempPath(name);
  std::ofstream out(path, std::ios::binary);
  const uint32_t bytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  Put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  // In order: chunk size, format 1 (PCM), channels, sample rate, bytes per second, bytes per frame
  // and bits per sample. Mono at 24000 Hz gives 48000 bytes per second and 2 per frame.
  for (auto [value, size] : {std::pair{16u, 4},
                             {1u, 2},
                             {channels, 2},
                             {rate, 4},
                             {rate * channels * 2, 4},
                             {channels * 2, 2},
                             {16u, 2}})
    Put(out, value, size);
  out.write("data", 4);
  Put(out, bytes, 4);
  for (int16_t sample : samples) Put(out, static_cast<uint16_t>(sample), 2);
  return path.string();
}

// 16-bit mono at 24 kHz: different from the mixer's format in every respect.
std::string WriteMonoWav(const std::string& name, int frames, int16_t level) {
  return WriteWav(name, 1, 24000, std::vector<int16_t>(size_t(frames), level));
}

TEST(AudioClip, LoadsAWavIntoTheMixerFormat) {
  const std::string path = WriteMonoWav("bb_audio_test_tone.wav", 12000, 16384);
  AudioClipPtr clip = AudioClip::LoadWav(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "bb_audio_test_tone");
  // 12000 frames at 24000 Hz last half a second, and the level 16384 / 32768 is 0.5. Both are
  // compared loosely because the clip is resampled.
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  const int middle = clip->frames() / 2;
  EXPECT_NEAR(clip->samples()[2 * middle], 0.5f, 0.01f);
  EXPECT_NEAR(clip->samples()[2 * middle + 1], 0.5f, 0.01f) << "mono fills both channels";
  std::filesystem::remove(path);
}

TEST(AudioClip, AWavInTheMixersOwnLayoutKeepsEverySampleInItsChannel) {
  // Covers both ends of the 16-bit range. Every int16 divided by 32768 fits a float exactly, so
  // the values can be compared without a tolerance.
  const std::vector<int16_t> samples = {-32768, 32767, 0, -1, 16384, -16384, 1, 12345};
  const std::string path = WriteWav("bb_audio_test_stereo.wav", 2, 48000, samples);
  AudioClipPtr clip = AudioClip::LoadWav(path);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->frames(), 4);
  for (size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(clip->samples()[i], float(samples[i]) / 32768.f) << "sample " << i;
  std::filesystem::remove(path);
}

TEST(AudioClip, MissingFileIsNoneWithAReason) {
  std::string logged;
  Log::SetSink([&](Log::Level, std::string_view line) { logged = line; });
  EXPECT_EQ(AudioClip::LoadWav("/nonexistent/boom.wav"), nullptr);
  // The sink refers to the local string, so it has to be taken out before the test returns.
  Log::SetSink({});
  EXPECT_NE(logged.find("/nonexistent/boom.wav"), std::string::npos);
}

TEST(ClipCache, LoadsEachPathOnce) {
  const std::string path = WriteMonoWav("bb_audio_test_cache.wav", 2400, 1000);
  ClipCache cache;
  AudioClipPtr first = cache.Load(path);
  std::filesystem::remove(path);
  EXPECT_EQ(cache.Load(path), first) << "served from the cache, the file is gone";
  EXPECT_EQ(cache.size(), 1u);
}

// A clip lives while something plays or holds it (a scene's sounds, a road's music) and is
// read again afterwards, so that the clips of screens left behind do not pile up.
TEST(ClipCache, HoldsAClipOnlyWhileItIsInUse) {
  const std::string music = WriteMonoWav("bb_audio_test_music.wav", 48000, 1000);
  const std::string sound = WriteMonoWav("bb_audio_test_sound.wav", 2400, 1000);
  ClipCache cache;
  AudioClipPtr playing = cache.Load(music);
  ASSERT_NE(playing, nullptr);
  // The returned pointer is a temporary that dies with this statement, which leaves the sound
  // without an owner while the music still has one.
  ASSERT_NE(cache.Load(sound), nullptr);
  std::filesystem::remove(music);
  std::filesystem::remove(sound);
  EXPECT_EQ(cache.Load(music), playing) << "in use: served without the file";
  EXPECT_EQ(cache.size(), 1u) << "the sound nobody holds is gone";
  EXPECT_EQ(cache.Load(sound), nullptr) << "let go: read again, and the file is gone";
  // Drops the last owner; the count falls to zero without another load.
  playing.reset();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.Load(music), nullptr);
}

}  // namespace
}  // namespace eng
