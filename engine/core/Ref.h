// Ref<T>: a weak handle to an object, transform or component. It reads as none once the
// target is destroyed. Keep a Ref, never a raw pointer, to anything that may die before you.
#pragma once

#include <type_traits>

#include "engine/core/Entity.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: none converts implicitly, as null references do
  Ref(T* target) {        // NOLINT: pointers convert implicitly for easy assignment
    if (target) id_ = static_cast<const Entity*>(target)->handleId();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const {
    // Entities are polymorphic, so a dynamic_cast also guards against a remapped handle
    // of the wrong type.
    return dynamic_cast<T*>(Entity::Resolve(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  HandleId id() const { return id_; }
  void SetId(HandleId id) { id_ = id; }

 private:
  HandleId id_;
};

}  // namespace eng
