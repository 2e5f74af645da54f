// Internal to eng_tween: the live state behind a Tween handle. A core is an Entity so that a
// handle is a generation-checked id and reads as none once the core is freed.
//
// Time model: `position_` is the time since the tween's first step, delay included. Locate()
// turns it into (loop, t in [0,1]) and Render() shows that point; tweeners set their value,
// sequences move their children. Standalone cores advance by Step(); cores inside a sequence
// are moved by their sequence through Goto().
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class TweenCore : public Entity {
 public:
  ~TweenCore() override = default;

  // --- settings, written through the handle ---
  Ease ease = Ease::OutQuad;
  float delay = 0;
  int loops = 1;  // -1 = endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  HandleId target;  // generation 0: no target
  std::function<void()> onComplete, onStepComplete, onUpdate;

  TweenSystem* system = nullptr;  // owner of a standalone core
  TweenCore* parent = nullptr;    // owning sequence, when nested

  static constexpr double kEndless = std::numeric_limits<double>::infinity();

  bool killed() const { return killed_; }
  bool started() const { return started_; }
  bool fresh() const { return !stepped_ && !started_; }
  bool hasTarget() const { return target.generation != 0; }
  bool TargetAlive() const { return !hasTarget() || Entity::Resolve(target) != nullptr; }

  virtual float LoopDuration() const = 0;
  double Length() const;  // delay plus every loop; kEndless for endless loops
  double position() const { return position_; }
  int CurrentLoop() const { return currentLoop_; }

  // Standalone frame step: advance, show, and finish after the last loop.
  void Step(float dt);
  // Moves to a local time (used by sequences). False when the tween can no longer run.
  bool Goto(double position);
  // Shows the start value again if the tween has started (a sequence rewinding its loop).
  void Rewind();
  void Kill(bool complete);

 protected:
  // Reads start values; false when the target is gone.
  virtual bool Startup() = 0;
  // Shows the point t of the given loop. False when the tween can no longer run.
  virtual bool Render(int loop, float t) = 0;
  static void Fire(const std::function<void()>& f);

 private:
  void Locate(double position, int& loop, float& t) const;
  bool EnsureStarted();
  void Finish();
  void CompleteNow();

  double position_ = 0;
  int currentLoop_ = 0;
  bool started_ = false, stepped_ = false, killed_ = false;
  bool busy_ = false, completeRequested_ = false;
};

// A tween of one Vec3 value (float tweens use x only).
class Tweener final : public TweenCore {
 public:
  enum class Kind { Lerp, ShortestAngle, Punch };

  Tweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration,
          Kind kind = Kind::Lerp);
  float LoopDuration() const override { return duration_; }
  void SetPunch(int vibrato, float elasticity);

 protected:
  bool Startup() override;
  bool Render(int loop, float t) override;

 private:
  Vec3 ValueAt(int loop, float eased) const;

  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  Vec3 start_, end_, change_, stop_;  // stop_: the end as resolved at start
  float duration_;
  Kind kind_;
  float cycles_ = 0, elasticity_ = 1;
};

// A timeline of child tweens and callbacks.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }
  float LoopDuration() const override { return duration_; }

  // Children are kept in start-time order, placement order among equal starts.
  void AddChild(float start, std::unique_ptr<TweenCore> child);
  void AddCallback(float start, std::function<void()> f);
  void AddInterval(float seconds);
  void ExtendTo(float end) { duration_ = end > duration_ ? end : duration_; }
  float lastStart() const { return lastStart_; }

 protected:
  bool Startup() override { return true; }
  bool Render(int loop, float t) override;

 private:
  enum class State { Before, Running, Done };
  struct Child {
    float start = 0;
    float length = 0;
    std::unique_ptr<TweenCore> core;  // none for a callback
    std::function<void()> callback;
    State state = State::Before;
  };
  void Insert(Child child);
  bool Backwards(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
  bool RenderForward(float time);
  bool RenderBackward(float time);
  void RewindChildren();

  std::vector<Child> children_;
  float duration_ = 0, lastStart_ = 0;
  int shownLoop_ = 0;
};

}  // namespace eng
