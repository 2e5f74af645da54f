/*
 * Implements the tween handle, the builders and the global calls on top of TweenCore and
 * TweenSystem. Handle calls look the core up by id each time and do nothing when it is gone.
 * Builders wrap a getter and a setter into a Tweener over Vec3, whatever the animated type, and
 * Make passes it to the current world's TweenSystem, which owns it from then on. That system must
 * exist before the first tween is built: builders log an error and return an inert handle without
 * it, while the global calls quietly do nothing.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace eng {

// --- handle ---

TweenCore* Tween::core() const {
  // The cast gives null both for an id that resolves to nothing and for an entity that is no
  // tween. The killed flag is tested as well because a killed core stays in memory until the
  // system frees it, so its id may still resolve.
  auto* c = dynamic_cast<TweenCore*>(Entity::Resolve(id_));
  // A nested tween is alive only as long as every sequence around it.
  for (TweenCore* p = c; p; p = p->parent)
    if (p->killed()) return nullptr;
  return c;
}

Tween& Tween::SetEase(Ease e) {
  if (auto* c = core()) c->ease = e;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Written as a test for greater than zero so that NaN becomes 0 along with negative delays.
  if (auto* c = core()) c->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* c = core()) {
    // Stores -1 for every negative count and turns 0 into a single play, so loops is never 0: -5
    // becomes -1, 0 becomes 1.
    c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* c = core()) c->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(const Entity* target) {
  // Keeps the id rather than the pointer, so a destroyed target can be noticed instead of leaving
  // a dangling pointer.
  if (auto* c = core()) c->target = target ? target->handleId() : HandleId{};
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> f) {
  if (auto* c = core()) c->onComplete = std::move(f);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> f) {
  if (auto* c = core()) c->onStepComplete = std::move(f);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> f) {
  if (auto* c = core()) c->onUpdate = std::move(f);
  return *this;
}

Tween& Tween::Pause() {
  if (auto* c = core()) c->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (auto* c = core()) c->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto* c = core()) c->Kill(complete);
}

bool Tween::IsActive() const {
  return core() != nullptr;
}

bool Tween::IsPlaying() const {
  auto* c = core();
  return c && !c->paused;
}

float Tween::Elapsed(bool includeLoops) const {
  auto* c = core();
  if (!c) return 0;
  // position() counts the delay too, and the clamp gives 0 while it is still running. With a delay
  // of 1, a position of 4.5 and loops of 2 seconds, 3.5 seconds are played; in loop 1 that leaves
  // 1.5 without includeLoops.
  const double played = std::max(0.0, c->position() - c->delay);
  const double loop = c->LoopDuration();
  if (includeLoops || loop <= 0) return static_cast<float>(played);
  return static_cast<float>(played - loop * c->CurrentLoop());
}

float Tween::Duration(bool includeLoops) const {
  auto* c = core();
  if (!c) return 0;
  if (!includeLoops) return c->LoopDuration();
  // Must come before the product, where a count of -1 would give a negative duration.
  if (c->loops < 0) return std::numeric_limits<float>::infinity();
  return c->LoopDuration() * static_cast<float>(c->loops);
}

int Tween::CompletedLoops() const {
  auto* c = core();
  return c ? c->CurrentLoop() : 0;
}

// --- builders ---

namespace {

TweenSystem* CurrentTweens() {
  World* world = World::Current();
  TweenSystem* system = world ? world->GetSystem<TweenSystem>() : nullptr;
  if (!system) Log::Error("Tween not created: the current world has no TweenSystem");
  return system;
}

Tween Make(std::unique_ptr<TweenCore> core, const Entity* target) {
  TweenSystem* system = CurrentTweens();
  // Returning here destroys the core together with the getter and setter it holds.
  if (!system) return {};
  if (target) core->target = target->handleId();
  return system->Adopt(std::move(core));
}

Tween MakeTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                  float duration, const Entity* target, Tweener::Kind kind = Tweener::Kind::Lerp) {
  return Make(std::make_unique<Tweener>(std::move(get), std::move(set), end, duration, kind),
              target);
}

}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration) {
  // Calling an empty std::function throws, and the getter first runs only after the delay, so
  // empty ones are refused here while the caller can still be told.
  if (!getter || !setter) {
    Log::Error("Tween not created: To needs a getter and a setter");
    return {};
  }
  // A float travels in x, with y and z held at 0.
  return MakeTweener([g = std::move(getter)] { return Vec3(g(), 0, 0); },
                     [s = std::move(setter)](Vec3 v) { s(v.x); }, Vec3(endValue, 0, 0), duration,
                     nullptr);
}

Tween ToVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
             float duration) {
  if (!getter || !setter) {
    Log::Error("Tween not created: ToVec3 needs a getter and a setter");
    return {};
  }
  return MakeTweener(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

// The transform helpers capture a raw pointer: it is only used while the target check of the
// tween finds the transform alive.

Tween DOMove(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return MakeTweener([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to,
                     duration, p);
}

Tween DOLocalMove(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return MakeTweener([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); },
                     to, duration, p);
}

namespace {

// One axis of a position; the other axes are read fresh each frame so that other movers of
// the same transform are not overwritten.
Tween MoveAxis(Transform& t, float to, float duration, bool local, int axis) {
  Transform* p = &t;
  auto get = [p, local] { return local ? p->localPosition() : p->position(); };
  // The animated value sits in x whichever axis it belongs to; write puts it back on the right
  // one. An axis other than 0 means y.
  auto read = [get, axis] { return Vec3(axis == 0 ? get().x : get().y, 0, 0); };
  auto write = [p, get, local, axis](Vec3 v) {
    // get reads in the same space that the setter below writes. Mixing local and world positions
    // would shift the untouched axes under a moved parent.
    Vec3 pos = get();
    (axis == 0 ? pos.x : pos.y) = v.x;
    local ? p->SetLocalPosition(pos) : p->SetPosition(pos);
  };
  return MakeTweener(read, write, Vec3(to, 0, 0), duration, p);
}

Tween Rotate(Transform& t, float z, float duration, RotateMode mode, bool local) {
  Transform* p = &t;
  auto get = [p, local] { return Vec3(0, 0, local ? p->localEulerZ() : p->eulerZ()); };
  auto set = [p, local](Vec3 v) { local ? p->SetLocalEulerZ(v.z) : p->SetEulerZ(v.z); };
  // From 350 to 10 degrees, Fast turns forward by 20, while Lerp goes back through 340.
  auto kind = mode == RotateMode::Fast ? Tweener::Kind::ShortestAngle : Tweener::Kind::Lerp;
  return MakeTweener(get, set, Vec3(0, 0, z), duration, p, kind);
}

}  // namespace

Tween DOMoveX(Transform& t, float x, float duration) {
  return MoveAxis(t, x, duration, false, 0);
}
Tween DOMoveY(Transform& t, float y, float duration) {
  return MoveAxis(t, y, duration, false, 1);
}
Tween DOLocalMoveX(Transform& t, float x, float duration) {
  return MoveAxis(t, x, duration, true, 0);
}
Tween DOLocalMoveY(Transform& t, float y, float duration) {
  return MoveAxis(t, y, duration, true, 1);
}

Tween DORotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode) {
  return Rotate(t, eulerTo.z, duration, mode, false);
}

Tween DOLocalRotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode) {
  return Rotate(t, eulerTo.z, duration, mode, true);
}

Tween DOScale(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return MakeTweener([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to,
                     duration, p);
}

Tween DOScale(Transform& t, float to, float duration) {
  return DOScale(t, Vec3(to, to, to), duration);
}

Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  // Built here rather than through MakeTweener because SetPunch needs the Tweener type, which is
  // lost once Make takes the core. The punch goes in the place of the end value but is an offset
  // from the start scale, not a scale to reach.
  auto core = std::make_unique<Tweener>([p] { return p->localScale(); },
                                        [p](Vec3 v) { p->SetLocalScale(v); }, punch, duration,
                                        Tweener::Kind::Punch);
  core->SetPunch(vibrato, elasticity);
  core->ease = Ease::Linear;  // the swings carry their own shape
  return Make(std::move(core), p);
}

// --- global control ---

namespace {

// Unlike CurrentTweens this logs nothing: with no system there is nothing to kill or count, which
// is a valid answer.
TweenSystem* ExistingTweens() {
  World* world = World::Current();
  return world ? world->GetSystem<TweenSystem>() : nullptr;
}

}  // namespace

int KillTweensOf(const Entity* target, bool complete) {
  TweenSystem* system = ExistingTweens();
  // A null target has to stop here, because TweenSystem::Kill takes nullptr to mean every tween.
  return system && target ? system->Kill(target, complete) : 0;
}

void KillAllTweens(bool complete) {
  if (TweenSystem* system = ExistingTweens()) system->Kill(nullptr, complete);
}

int ActiveTweenCount() {
  TweenSystem* system = ExistingTweens();
  return system ? system->ActiveCount() : 0;
}

TweenSystem& EnsureTweens(World& world) {
  // Looking first makes repeated calls return the same system. The builders use World::Current(),
  // so this helps them only when given that world.
  if (auto* system = world.GetSystem<TweenSystem>()) return *system;
  return world.AddSystem(std::make_unique<TweenSystem>());
}

}  // namespace eng
