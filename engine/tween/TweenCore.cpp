#include "engine/tween/TweenCore.h"

#include <cmath>

namespace eng {

double TweenCore::Length() const {
  if (loops < 0) return kEndless;
  return delay + static_cast<double>(LoopDuration()) * loops;
}

void TweenCore::Fire(const std::function<void()>& f) {
  // A copy, because the callback may replace or drop the very function being run.
  if (auto copy = f) copy();
}

void TweenCore::Locate(double position, int& loop, float& t) const {
  const double duration = LoopDuration();
  const int lastLoop = loops < 0 ? 0 : loops - 1;
  if (duration <= 0) {
    loop = lastLoop;
    t = 1;
    return;
  }
  const double q = (position - delay) / duration;
  loop = static_cast<int>(std::floor(q));
  if (loops >= 0 && loop > lastLoop) {
    loop = lastLoop;
    t = 1;
    return;
  }
  t = static_cast<float>(q - loop);
}

bool TweenCore::EnsureStarted() {
  if (started_) return true;
  if (!TargetAlive()) return false;
  started_ = Startup();
  return started_;
}

bool TweenCore::Goto(double position) {
  if (!TargetAlive()) return false;
  position_ = position;
  if (position < delay) return started_ ? Render(0, 0) : true;
  if (!EnsureStarted()) return false;
  int loop;
  float t;
  Locate(position, loop, t);
  const bool crossed = loop > currentLoop_;
  currentLoop_ = loop;
  if (!Render(loop, t)) return false;
  if (crossed && !killed_) Fire(onStepComplete);
  return true;
}

void TweenCore::Rewind() {
  if (!started_ || !TargetAlive()) return;
  position_ = 0;
  currentLoop_ = 0;
  Render(0, 0);
}

void TweenCore::Step(float dt) {
  if (killed_ || paused) return;
  stepped_ = true;
  busy_ = true;
  const double length = Length();
  const double next = std::min(position_ + dt, length);
  if (!Goto(next)) {
    killed_ = true;  // the target is gone: stop without touching anything
  } else {
    if (!killed_) Fire(onUpdate);
    if (!killed_ && next >= length) Finish();
  }
  busy_ = false;
  if (completeRequested_ && !killed_) CompleteNow();
}

void TweenCore::Finish() {
  killed_ = true;
  Fire(onStepComplete);
  Fire(onComplete);
}

void TweenCore::Kill(bool complete) {
  if (killed_ || parent) return;  // nested tweens live and die with their sequence
  if (!complete) {
    killed_ = true;
  } else if (busy_) {
    completeRequested_ = true;  // finished by the step in progress, once it unwinds
  } else {
    CompleteNow();
  }
}

void TweenCore::CompleteNow() {
  busy_ = true;
  bool shown = false;
  if (EnsureStarted() && TargetAlive()) {
    // Endless tweens complete at the end of the loop they are in.
    const int loop = loops < 0 ? currentLoop_ : loops - 1;
    position_ = loops < 0 ? delay + static_cast<double>(LoopDuration()) * (loop + 1) : Length();
    currentLoop_ = loop;
    shown = Render(loop, 1);
  }
  killed_ = true;
  busy_ = false;
  if (!shown) return;
  Fire(onStepComplete);
  Fire(onComplete);
}

// --- Tweener ---

Tweener::Tweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration,
                 Kind kind)
    : get_(std::move(get)),
      set_(std::move(set)),
      end_(end),
      duration_(duration > 0 ? duration : 0),
      kind_(kind) {}

void Tweener::SetPunch(int vibrato, float elasticity) {
  cycles_ = std::max(1.f, std::round(static_cast<float>(vibrato) * duration_));
  elasticity_ = Clamp01(elasticity);
}

namespace {

float ShortestDelta(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

bool Tweener::Startup() {
  start_ = get_();
  Vec3 end = end_;
  if (kind_ == Kind::ShortestAngle) end = start_ + Vec3(0, 0, ShortestDelta(start_.z, end_.z));
  change_ = end - start_;
  stop_ = end;
  return true;
}

Vec3 Tweener::ValueAt(int loop, float eased) const {
  if (kind_ == Kind::Punch) {
    // Swings decay linearly to rest; swings back past the start are scaled by elasticity.
    float swing = std::sin(2 * 3.14159265f * cycles_ * eased);
    if (swing < 0) swing *= elasticity_;
    return start_ + end_ * (swing * (1 - eased));
  }
  if (loopType == LoopType::Incremental)
    return start_ + change_ * (static_cast<float>(loop) + eased);
  // Exactly the end value at the end: start + (end - start) may round differently.
  return eased == 1 ? stop_ : start_ + change_ * eased;
}

bool Tweener::Render(int loop, float t) {
  if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  set_(ValueAt(loop, Evaluate(ease, t)));
  return true;
}

// --- SequenceCore ---

void SequenceCore::Insert(Child child) {
  auto at = children_.begin();
  while (at != children_.end() && at->start <= child.start) ++at;
  lastStart_ = child.start;
  ExtendTo(child.start + child.length);
  children_.insert(at, std::move(child));
}

void SequenceCore::AddChild(float start, std::unique_ptr<TweenCore> core) {
  if (core->loops < 0) core->loops = 1;  // an endless child would never let the timeline end
  core->parent = this;
  Child child;
  child.start = start;
  child.length = static_cast<float>(core->Length());
  child.core = std::move(core);
  if (!hasTarget()) target = child.core->target;
  Insert(std::move(child));
}

void SequenceCore::AddCallback(float start, std::function<void()> f) {
  Child child;
  child.start = start;
  child.callback = std::move(f);
  Insert(std::move(child));
}

void SequenceCore::AddInterval(float seconds) {
  lastStart_ = duration_;
  ExtendTo(duration_ + std::max(seconds, 0.f));
}

bool SequenceCore::RenderForward(float time) {
  for (Child& c : children_) {
    if (killed()) break;
    if (c.state == State::Done || time < c.start) continue;
    if (!c.core) {
      c.state = State::Done;
      Fire(c.callback);
      continue;
    }
    const float local = std::min(time - c.start, c.length);
    if (!c.core->Goto(local)) return false;
    Fire(c.core->onUpdate);
    c.state = local >= c.length ? State::Done : State::Running;
    if (c.state == State::Done) Fire(c.core->onComplete);
  }
  return true;
}

bool SequenceCore::RenderBackward(float time) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Child& c = *it;
    if (killed()) break;
    if (!c.core || c.state == State::Before || time >= c.start + c.length) continue;
    const float local = std::max(time - c.start, 0.f);
    if (!c.core->Goto(local)) return false;
    Fire(c.core->onUpdate);
    c.state = local <= 0 ? State::Before : State::Running;
  }
  return true;
}

void SequenceCore::RewindChildren() {
  // Last to first, so that where children share a value the earliest one's start wins.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (it->core && it->state != State::Before) it->core->Rewind();
    it->state = State::Before;
  }
}

bool SequenceCore::Render(int loop, float t) {
  if (loop != shownLoop_) {
    // Close the loop on screen first, so that children skipped over by a long frame still
    // end where they should and callbacks still run.
    if (!(Backwards(shownLoop_) ? RenderBackward(0) : RenderForward(duration_))) return false;
    if (killed()) return true;
    if (loopType != LoopType::Yoyo) RewindChildren();
    shownLoop_ = loop;
  }
  const bool backwards = Backwards(loop);
  const float time = Evaluate(ease, backwards ? 1 - t : t) * duration_;
  return backwards ? RenderBackward(time) : RenderForward(time);
}

}  // namespace eng
