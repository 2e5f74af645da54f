/*
 * Keeps an object's active state, components and place among the world's roots in step with the
 * world. Changes to a live object are reported to the world, while a template's stay local.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

Object::Object(World& world, std::string name, bool isTemplate)
    : world_(&world), name_(std::move(name)), transform_(*this), isTemplate_(isTemplate) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
  if (destroyed_) return false;
  // The walk starts at this object's own transform, so one inactive link anywhere up to the root
  // is enough.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->object().activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes, since the world is given the earlier state.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  if (!isTemplate_) world_->OnActiveChanged(*this, was);
}

// Sets the back pointer before registering, because activation may run callbacks that use it.
// During construction the component is only stored.
void Object::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.object_ = this;
  components_.push_back(std::move(c));
  if (isTemplate_ || constructing_) return;
  world_->Register(ref);
  if (activeInHierarchy()) world_->Activate(ref);
}

void Object::OnParentChanged(bool wasActiveInHierarchy) {
  if (isTemplate_) return;
  auto& roots = world_->roots_;
  auto it = std::find(roots.begin(), roots.end(), this);
  if (transform_.parent() && it != roots.end()) roots.erase(it);
  if (!transform_.parent() && it == roots.end()) roots.push_back(this);
  world_->OnActiveChanged(*this, wasActiveInHierarchy);
}

// An object that is not a root gets the number of roots, not -1.
int Object::RootIndex() const {
  const auto& roots = world_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

}  // namespace eng
