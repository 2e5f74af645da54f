// AudioClip: immutable sample data in the mixer's one format, 48 kHz interleaved stereo float
// in [-1, 1]. Clips are shared (AudioClipPtr) between sources, voices and the cache; a null
// AudioClipPtr is "no clip". Sources compare clips by identity, not by content.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  // `interleaved` holds left/right pairs already at kSampleRate.
  AudioClip(std::string name, std::vector<float> interleaved);

  // Decodes a WAV file (any PCM or float layout SDL reads) and converts it to the mixer's
  // format. Returns null with a logged reason when the file is missing or unreadable. The
  // clip is named after the file name without folder and extension.
  static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);

  const std::string& name() const { return name_; }
  int frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / kSampleRate; }  // seconds
  const float* samples() const { return samples_.data(); }

 private:
  std::string name_;
  std::vector<float> samples_;
  int frames_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
