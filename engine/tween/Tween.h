// Tweening: values animated over time with easing, delays, loops and callbacks, in the manner
// of DOTween. A tween is created by To/ToVec3 or a DO* transform helper and starts on the
// frame it is created: its start value is read when its delay has run out, and from then on
// its setter is called once per frame until it completes or is killed. Tweens are owned by
// the TweenSystem of World::Current() (see EnsureTweens) and advanced in AfterRoutines.
//
// `Tween` and `Sequence` are cheap weak handles (a generation-checked id): a default handle,
// or one whose tween has finished or been killed, is inert and every call on it does nothing.
// A tween with a target entity (SetTarget, set by every DO* helper) is killed silently, with
// no further setter calls, once that target is destroyed. Times are seconds of scaled game
// time unless SetUpdate(true) asks for unscaled time; angles are degrees.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace eng {

class Transform;
class World;
class TweenCore;

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic
};
// Restart jumps back to the start value each loop; Yoyo plays forwards then backwards;
// Incremental carries on from where the previous loop ended.
enum class LoopType { Restart, Yoyo, Incremental };
// Fast takes the shortest way to the end angle; FastBeyond360 turns through the whole
// difference (0 to -360 is one full clockwise turn).
enum class RotateMode { Fast, FastBeyond360 };

// Eased progress for t in [0,1]; every ease maps 0 to 0 and 1 to 1 (Back and Elastic overshoot
// in between). t outside [0,1] is clamped.
float Evaluate(Ease ease, float t);

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease e);  // default Ease::OutQuad (Ease::Linear for sequences and punches)
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = endless
  Tween& SetUpdate(bool unscaledTime);                            // default: scaled game time
  Tween& SetTarget(const Entity* target);  // for KillTweensOf; nullptr clears it
  // Called once after the last loop; never for endless loops unless killed with complete=true.
  Tween& OnComplete(std::function<void()> f);
  Tween& OnStepComplete(std::function<void()> f);  // after every loop, the last one included
  Tween& OnUpdate(std::function<void()> f);        // after each frame's setter call
  Tween& Pause();
  Tween& Play();
  // complete=true jumps to the end value (the end of the current loop for endless loops) and
  // runs OnComplete; complete=false leaves the value where it is and runs nothing.
  // Tweens inside a sequence are killed with their sequence, never on their own.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  bool IsActive() const;   // alive: neither finished nor killed
  bool IsPlaying() const;  // active and not paused
  // Played time excluding the delay; with includeLoops, summed over loops. Duration of one
  // loop, or of all loops (infinity for endless ones).
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  bool operator==(const Tween& o) const { return id_ == o.id_; }
  explicit operator bool() const { return IsActive(); }

 private:
  friend class Sequence;
  friend class TweenSystem;
  explicit Tween(HandleId id) : id_(id) {}
  TweenCore* core() const;
  HandleId id_;
};

// A Tween of Vec3 values can be built from any getter/setter; float tweens use x only.
// Generic float tween: the getter is read once at start (after the delay), the setter each frame.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration);
Tween ToVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
             float duration);

// Transform helpers; each sets the transform as the target.
Tween DOMove(Transform& t, Vec3 to, float duration);
Tween DOLocalMove(Transform& t, Vec3 to, float duration);
Tween DOMoveX(Transform& t, float x, float duration);
Tween DOMoveY(Transform& t, float y, float duration);
Tween DOLocalMoveX(Transform& t, float x, float duration);
Tween DOLocalMoveY(Transform& t, float y, float duration);
// Rotation is about z only (eulerTo.z); x and y are ignored in 2D.
Tween DORotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween DOScale(Transform& t, Vec3 to, float duration);
Tween DOScale(Transform& t, float to, float duration);
// Shakes the local scale by up to `punch` and settles back on the start scale. vibrato is the
// number of oscillations per second; elasticity (0..1) how far each swing goes back past the
// start.
Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);

// A timeline of tweens, intervals and callbacks, itself a tween. Append places after the end
// of the timeline so far, Join at the start of the last placed item, Insert at a time. A tween
// placed in a sequence is owned by it: it is no longer updated on its own, and it must be
// fresh (never updated, not in another sequence). Items are placed on the frame the sequence
// is created, before it first updates; later placements are refused with a log line.
// Loops replay the whole timeline; the children's start values are captured in the first loop
// only, so every loop starts from the same base. Incremental loops act as Restart here.
// When no target is set, the sequence takes the target of the first targeted child.
class Sequence {
 public:
  Sequence() = default;
  static Sequence Create();

  Sequence& Append(Tween t);
  Sequence& Join(Tween t);
  Sequence& Insert(float atTime, Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& InsertCallback(float atTime, std::function<void()> f);

  operator Tween() const { return handle_; }  // NOLINT: a sequence is a tween

  Sequence& SetEase(Ease e);
  Sequence& SetDelay(float seconds);
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
  Sequence& SetUpdate(bool unscaledTime);
  Sequence& SetTarget(const Entity* target);
  Sequence& OnComplete(std::function<void()> f);
  Sequence& OnStepComplete(std::function<void()> f);
  Sequence& OnUpdate(std::function<void()> f);
  Sequence& Pause();
  Sequence& Play();
  void Kill(bool complete = false) { handle_.Kill(complete); }
  void Complete() { handle_.Kill(true); }
  bool IsActive() const { return handle_.IsActive(); }
  bool IsPlaying() const { return handle_.IsPlaying(); }
  float Elapsed(bool includeLoops = true) const { return handle_.Elapsed(includeLoops); }
  float Duration(bool includeLoops = true) const { return handle_.Duration(includeLoops); }
  int CompletedLoops() const { return handle_.CompletedLoops(); }

 private:
  explicit Sequence(Tween handle) : handle_(handle) {}
  Sequence& Place(float atTime, Tween t, bool moveEnd);
  Tween handle_;
};

// Kills the running tweens and sequences whose target is `target`; an object and its transform
// count as the same target. Children inside a sequence are not matched on their own.
// Returns how many were killed.
int KillTweensOf(const Entity* target, bool complete = false);
void KillAllTweens(bool complete = false);
int ActiveTweenCount();  // top-level tweens and sequences still alive

// Owns and advances every tween of its world. Tweens created while it is advancing (from a
// callback) take their first step on the next frame. Killed tweens are freed after the step.
class TweenSystem : public System {
 public:
  TweenSystem();
  ~TweenSystem() override;
  void AfterRoutines(World& world) override;
  void EndFrame(World& world) override;

  // Advances every tween by the given times (AfterRoutines passes the world's deltas).
  void Advance(float scaledDelta, float unscaledDelta);
  int Kill(const Entity* target, bool complete);  // target nullptr: every tween
  int ActiveCount() const;

  // Internal: used by the tween builders.
  Tween Adopt(std::unique_ptr<TweenCore> core);
  std::unique_ptr<TweenCore> Release(TweenCore& core);  // hands a fresh tween to a sequence

 private:
  void Sweep();
  std::vector<std::unique_ptr<TweenCore>> tweens_;
  bool advancing_ = false;
};

// The current world's TweenSystem, added if missing.
TweenSystem& EnsureTweens(World& world);

}  // namespace eng
