// Track: a stereo float buffer at 48 kHz that recipes write into. A looping track wraps every
// write past its end back to the start, so a note still ringing when the loop ends carries on
// over its beginning and the seam cannot click; a one-time track drops such writes.
#pragma once

#include <vector>

namespace synth {

constexpr int kSampleRate = 48000;

class Track {
 public:
  Track(double seconds, bool loop);

  int frames() const { return frames_; }
  bool loop() const { return loop_; }
  int FrameAt(double seconds) const;

  // pan -1 (left) .. 1 (right), equal power.
  void Add(int frame, float value, float pan = 0);
  void AddStereo(int frame, float left, float right);
  // Adds voice(t) for t = 0 .. seconds after `start`, t in seconds since the event began.
  template <class Voice>
  void Write(double start, double seconds, float pan, Voice&& voice) {
    const int first = FrameAt(start);
    const int count = FrameAt(seconds);
    for (int i = 0; i < count; ++i)
      Add(first + i, voice(static_cast<double>(i) / kSampleRate), pan);
  }

  float left(int frame) const { return left_[frame]; }
  float right(int frame) const { return right_[frame]; }
  float Peak() const;
  void Scale(float gain);
  void FadeEdges(double inSeconds, double outSeconds);

 private:
  int frames_;
  bool loop_;
  std::vector<float> left_, right_;
};

}  // namespace synth
