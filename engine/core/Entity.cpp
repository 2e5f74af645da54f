#include "engine/core/Entity.h"

namespace eng {
namespace {

struct Slot {
  Entity* entity = nullptr;
  uint32_t generation = 1;
};

// Slots are never returned to the allocator; a freed slot bumps its generation and goes on
// the free list, which keeps handles cheap (two integers) and checks O(1).
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero handle is always none
  std::vector<uint32_t> freeList;

  HandleId Acquire(Entity* e) {
    uint32_t index;
    if (!freeList.empty()) {
      index = freeList.back();
      freeList.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back({});
    }
    slots[index].entity = e;
    return {index, slots[index].generation};
  }

  void Release(HandleId id) {
    Slot& s = slots[id.index];
    s.entity = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    freeList.push_back(id.index);
  }
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

Entity::Entity() : id_(registry().Acquire(this)) {}
Entity::Entity(const Entity&) : id_(registry().Acquire(this)) {}
Entity::~Entity() {
  RetireHandle();
}

void Entity::RetireHandle() {
  if (id_.generation == 0) return;
  registry().Release(id_);
  id_ = {};
}

Entity* Entity::Resolve(HandleId id) {
  auto& r = registry();
  if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index];
  return s.generation == id.generation ? s.entity : nullptr;
}

}  // namespace eng
