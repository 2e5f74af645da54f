// Object: a named scene object with an active flag, a layer, a transform and components.
// Objects are created and owned by the World; destroy them through World::Destroy (end of
// frame) or World::DestroyImmediate. A template is an object tree that lives outside the
// scenes: it never runs callbacks and is copied with World::Instantiate.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

class Object final : public Entity {
 public:
  Object(World& world, std::string name, bool isTemplate);
  ~Object() override;
  Object(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }
  bool survivesSceneLoads() const { return survivesLoads_; }
  bool isDestroyed() const { return destroyed_; }
  // Marked by World::Destroy: still here until the end of the frame, but already gone for
  // anything that records what a scene holds.
  bool isPendingDestroy() const { return pendingDestroy_; }

  // Adds a component; its creation step (and activation when enabled) runs at once when the
  // object is active in the hierarchy, otherwise at the object's first activation.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // Depth first, children in sibling order, starting with this object.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->object().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged(bool wasActiveInHierarchy);
  int RootIndex() const;
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
  }
  template <class T>
  static void CollectInChildren(Object& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    o.AppendComponents(out);
    for (Transform* child : o.transform_.children())
      CollectInChildren(child->object(), includeInactive, out);
  }

  World* world_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool isTemplate_;
  bool survivesLoads_ = false;
  bool destroyed_ = false;       // destruction has begun; callbacks no longer run
  bool pendingDestroy_ = false;  // marked to go at the end of the frame
  bool constructing_ = false;    // being copied: components are attached without callbacks
  size_t worldIndex_ = 0;
};

}  // namespace eng
