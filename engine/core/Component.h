// Component: behaviour attached to an Object. Derive through ComponentT<Derived> so the
// component can be copied when a template is instantiated. Callbacks, in the order the
// World calls them: Awake (creation), OnEnable, Start (once, before the first Update),
// FixedUpdate, Update, LateUpdate, OnGUI, OnDisable, OnDestroy.
//
// References a component keeps to other entities are Ref<T>; list the ones that may point
// inside the same template in VisitRefs so that a copy points at the copied targets.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {

class Object;
class Transform;
class World;
class Routine;

// Remaps handles of a copied tree: every Ref visited that names an entity of the original
// tree is pointed at its copy.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual void Visit(HandleId& id) = 0;
  template <class T>
  void operator()(Ref<T>& ref) {
    HandleId id = ref.id();
    Visit(id);
    ref.SetId(id);
  }
};

class Component : public Entity {
 public:
  Component() = default;
  Component(const Component& other) : Entity(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }

  // A timed routine owned by this component: it runs at once up to its first wait and dies
  // when this component's object is deactivated or destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  // A call after `delay` seconds of game time, known by name; dies with this component.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  // The component's own class (not its bases) as an address, for loops run every step that
  // look for one class: comparing it costs less than a cast that fails.
  virtual const void* exactClass() const { return nullptr; }
  virtual void VisitRefs(RefVisitor&) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class Object;

  // The calls of every frame. Most components override none of them: these, Component's own,
  // mark the component the first time they run, and the world stops making that call (a
  // class's overrides never change). They are private so that no subclass can call them and
  // mark itself wrongly; overriding them is allowed at any access.
  enum Idle : uint8_t {
    kIdleFixedUpdate = 1,
    kIdleUpdate = 2,
    kIdleLateUpdate = 4,
    kIdleOnGUI = 8
  };
  virtual void FixedUpdate() { MarkIdle(kIdleFixedUpdate); }
  virtual void Update() { MarkIdle(kIdleUpdate); }
  virtual void LateUpdate() { MarkIdle(kIdleLateUpdate); }
  virtual void OnGUI() { MarkIdle(kIdleOnGUI); }
  void MarkIdle(Idle call);
  uint8_t idle_ = 0;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool callbacksEnabled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  size_t worldIndex_ = static_cast<size_t>(-1);
};

template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  static const void* ExactClass() { return &kClassTag; }
  const void* exactClass() const override { return &kClassTag; }

 private:
  static inline const char kClassTag = 0;
};

}  // namespace eng
