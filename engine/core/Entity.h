// Entity: the common base of everything a weak handle can point at (objects, transforms,
// components). Each live entity owns one slot of the registry; a handle is the slot index
// plus the slot's generation, so a handle to something destroyed reads as none instead of
// dangling, even after the slot is reused.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live entity
  constexpr bool operator==(const HandleId&) const = default;
};

class Entity {
 public:
  Entity();
  virtual ~Entity();
  Entity(const Entity&);  // a copy is a new entity with its own slot
  Entity& operator=(const Entity&) { return *this; }

  HandleId handleId() const { return id_; }
  // Frees the handle before the memory goes: from here on every Ref to this reads as none.
  void RetireHandle();

  // The live entity of a handle, or nullptr once it is gone.
  static Entity* Resolve(HandleId id);

 private:
  HandleId id_;
};

}  // namespace eng
