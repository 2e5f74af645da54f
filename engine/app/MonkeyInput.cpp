/*
 * Builds a repeatable list of random touch and key events from a seed. MonkeyInput moves a clock
 * forward: Timeline::Gesture picks a gesture, appends its events to the shared list and returns
 * the time it ends, and a random pause then sets the next start. One Dice stream drives the
 * gestures and another the pauses. Each draw advances its stream, so adding, removing or
 * reordering draws changes what follows for the same seed.
 */
#include "engine/app/MonkeyInput.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// splitmix64: small, and the same numbers on every platform (std distributions are not).
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The top 53 bits divided by 2^53 give a fraction from 0 up to but not including 1, which a
  // double holds exactly.
  double Real(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
  }
  int Int(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

class Timeline {
 public:
  Timeline(std::uint64_t seed, int width, int height) : dice_(seed), w_(width), h_(height) {}

  // Of the ten rolls, 0-3 tap, 4-5 drag, 6 swipes, 7 pinches, and 8-9 reach the default and press
  // a key.
  double Gesture(double t) {
    switch (dice_.Int(10)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return Tap(t);
      case 4:
      case 5:
        return Drag(t, dice_.Real(0.3, 1.5), 12);
      case 6:
        return Drag(t, dice_.Real(0.08, 0.25), 4);  // a swipe
      case 7:
        return Pinch(t);
      default:
        return Press(t);
    }
  }

  std::vector<ScriptEvent> events;

 private:
  Vec2 Anywhere() {
    // Braced initialisers run left to right, so x is drawn before y on any compiler.
    return {static_cast<float>(dice_.Real(0, w_ - 1)), static_cast<float>(dice_.Real(0, h_ - 1))};
  }
  Vec2 Clamped(Vec2 p) const {
    return {std::clamp(p.x, 0.f, static_cast<float>(w_ - 1)),
            std::clamp(p.y, 0.f, static_cast<float>(h_ - 1))};
  }
  void Touch(double t, ScriptEvent::Kind kind, Vec2 p, int finger) {
    ScriptEvent e;
    e.time = t;
    e.kind = kind;
    // A pinch can reach past the edge: on a screen 1280 wide, x = 1500 becomes 1279.
    e.position = Clamped(p);
    e.finger = finger;
    events.push_back(e);
  }

  double Tap(double t) {
    const Vec2 p = Anywhere();
    Touch(t, ScriptEvent::Kind::Down, p, 0);
    const double up = t + dice_.Real(0.03, 0.15);
    Touch(up, ScriptEvent::Kind::Up, p, 0);
    return up;
  }

  double Drag(double t, double duration, int steps) {
    const Vec2 from = Anywhere(), to = Anywhere();
    Touch(t, ScriptEvent::Kind::Down, from, 0);
    for (int i = 1; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      Touch(t + duration * k, ScriptEvent::Kind::Move, from + (to - from) * k, 0);
    }
    Touch(t + duration, ScriptEvent::Kind::Up, to, 0);
    return t + duration;
  }

  double Pinch(double t) {
    const Vec2 centre = Anywhere();
    const float angle = static_cast<float>(dice_.Real(0, 6.2831853));
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    const float small = static_cast<float>(dice_.Real(20, 80));
    // Adding 151 keeps the upper bound above 150 on even the smallest screen; at 1280 by 720 it is
    // 0.4 * 720 + 151 = 439.
    const float large = static_cast<float>(dice_.Real(150, 0.4 * std::min(w_, h_) + 151));
    const bool spread = dice_.Int(2) == 0;
    const float r0 = spread ? small : large, r1 = spread ? large : small;
    const double duration = dice_.Real(0.3, 1.0);
    const int steps = 10;
    Touch(t, ScriptEvent::Kind::Down, centre + dir * r0, 0);
    Touch(t, ScriptEvent::Kind::Down, centre - dir * r0, 1);
    for (int i = 1; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      const float r = r0 + (r1 - r0) * k;
      Touch(t + duration * k, ScriptEvent::Kind::Move, centre + dir * r, 0);
      Touch(t + duration * k, ScriptEvent::Kind::Move, centre - dir * r, 1);
    }
    Touch(t + duration, ScriptEvent::Kind::Up, centre + dir * r1, 0);
    Touch(t + duration, ScriptEvent::Kind::Up, centre - dir * r1, 1);
    return t + duration;
  }

  double Press(double t) {
    static constexpr Key kKeys[] = {Key::Left,   Key::Right, Key::Up, Key::Down, Key::Space,
                                    Key::Return, Key::A,     Key::D,  Key::W,    Key::S};
    ScriptEvent e;
    e.time = t;
    e.kind = ScriptEvent::Kind::KeyDown;
    e.key = kKeys[dice_.Int(static_cast<int>(std::size(kKeys)))];
    events.push_back(e);
    // The event is reused, so the release carries the same key as the press.
    e.time = t + dice_.Real(0.05, 2.0);  // long enough to drive on a road
    e.kind = ScriptEvent::Kind::KeyUp;
    events.push_back(e);
    return e.time;
  }

  Dice dice_;
  int w_, h_;
};

}  // namespace

std::vector<ScriptEvent> MonkeyInput(std::uint64_t seed, double seconds, int width, int height) {
  // Sizes of at least 1 keep w_ - 1 and h_ - 1 from going negative, since std::clamp needs a low
  // bound no higher than the high one.
  Timeline timeline(seed, std::max(width, 1), std::max(height, 1));
  Dice pauses(seed ^ 0xA5A5A5A5A5A5A5A5ull);
  for (double t = pauses.Real(0.2, 0.6); t < seconds; t += pauses.Real(0.05, 0.6)) {
    t = timeline.Gesture(t);
  }
  // A drag's last move and its release share the time t + duration. The stable sort keeps them in
  // the order they were added, so the finger arrives before it lifts.
  auto& events = timeline.events;
  // A gesture started near the end may run past it: its later events are simply never fed.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return events;
}

}  // namespace eng
