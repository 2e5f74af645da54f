#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace eng {

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

void TweenSystem::AfterRoutines(World& world) {
  Advance(world.deltaTime(), world.unscaledDeltaTime());
}

void TweenSystem::EndFrame(World&) {
  Sweep();
}

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
  if (advancing_) return;  // a callback stepping the tweens again would reorder everything
  advancing_ = true;
  // Tweens created by callbacks land past `count` and wait for the next frame; slots emptied
  // by a sequence taking a tween are skipped. Cores are only freed by Sweep, so a callback
  // killing anything never frees a core that is still on the stack.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = tweens_[i].get();
    if (core) core->Step(core->unscaled ? unscaledDelta : scaledDelta);
  }
  advancing_ = false;
  Sweep();
}

namespace {

// An object and its transform are one target: helpers target the transform, while callers
// often hold the object.
HandleId Partner(const Entity* target) {
  if (auto* obj = dynamic_cast<const Object*>(target)) return obj->transform().handleId();
  if (auto* tr = dynamic_cast<const Transform*>(target)) return tr->object().handleId();
  return {};
}

}  // namespace

int TweenSystem::Kill(const Entity* target, bool complete) {
  const HandleId id = target ? target->handleId() : HandleId{};
  const HandleId partner = Partner(target);
  auto matches = [&](const TweenCore& core) {
    return !target || core.target == id || (partner.generation && core.target == partner);
  };
  int killed = 0;
  // By index: completing a tween runs callbacks that may create more.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = tweens_[i].get();
    if (!core || core->killed() || !matches(*core)) continue;
    core->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](auto& core) { return core && !core->killed(); }));
}

Tween TweenSystem::Adopt(std::unique_ptr<TweenCore> core) {
  core->system = this;
  Tween handle(core->handleId());
  tweens_.push_back(std::move(core));
  return handle;
}

std::unique_ptr<TweenCore> TweenSystem::Release(TweenCore& core) {
  for (auto& slot : tweens_) {
    if (slot.get() != &core) continue;
    core.system = nullptr;
    return std::move(slot);  // leaves an empty slot; Sweep drops it
  }
  return nullptr;
}

void TweenSystem::Sweep() {
  if (advancing_) return;
  std::erase_if(tweens_, [](auto& core) { return !core || core->killed(); });
}

}  // namespace eng
