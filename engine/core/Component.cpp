/*
 * Ties a component to its object and world: timers and routines are passed on to the world, while
 * enabling or disabling triggers the matching callbacks. The accessors and timing calls
 * dereference object_, so they need an attached component; the enabled-state methods also accept a
 * detached one.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

Transform& Component::transform() const {
  return object_->transform();
}
World& Component::world() const {
  return object_->world();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::MarkIdle(Idle call) {
  idle_ |= call;
  if (object_ && !object_->isTemplate()) object_->world().perFrameStale_ = true;
}

// Stores the flag before the second return, so a component switched while detached, inactive or in
// a template keeps the setting without callbacks.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || object_->isTemplate() || destroyed_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    world().Activate(*this);
  } else if (callbacksEnabled_) {
    // Cleared first, so code run from OnDisable already finds the callbacks marked off.
    callbacksEnabled_ = false;
    OnDisable();
  }
}

void Component::StartCoroutine(Routine routine) {
  world().StartRoutine(*this, std::move(routine));
}
void Component::StopAllCoroutines() {
  world().StopRoutines(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  world().AddInvoke(*this, name, delay, std::move(call));
}
void Component::CancelInvoke(const std::string& name) {
  world().CancelInvokes(*this, &name);
}
void Component::CancelInvoke() {
  world().CancelInvokes(*this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
  return world().IsInvoking(*this, name);
}

}  // namespace eng
