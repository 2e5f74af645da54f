/*
 * Collects the frame's draw items and gives each a sort key of levels, outermost group first and
 * the item's own key last, for DrawsBefore to compare.
 */
#include "engine/render/DrawItem.h"

namespace eng {

bool DrawsBefore(const SortLevel* a, int aCount, const SortLevel* b, int bCount) {
  for (int i = 0; i < aCount && i < bCount; ++i) {
    const SortLevel &x = a[i], &y = b[i];
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    if (x.z != y.z) return x.z > y.z;
    if (x.sequence != y.sequence) return x.sequence < y.sequence;
  }
  return aCount < bCount;
}

void DrawList::Add(DrawItem item, int layer, int16_t order, float z) {
  // Nesting deeper than the item can hold keeps the outer groups, which decide the most.
  int n = 0;
  for (; n < int(groups_.size()) && n < DrawItem::kMaxLevels - 1; ++n) item.levels[n] = groups_[n];
  // Groups and items number from one counter, so two groups with equal keys never interleave. With
  // five groups open, levels 0 to 2 hold the outer three and level 3 this key.
  item.levels[n++] = SortLevel{layer, order, z, NextSequence()};
  item.levelCount = n;
  item.mask = masks_.empty() ? nullptr : masks_.back();
  items_.push_back(item);
}

void DrawList::Clear() {
  items_.clear();
  groups_.clear();
  masks_.clear();
  sequence_ = 0;
}

void DrawList::PushGroup(int layer, int16_t order, float z) {
  groups_.push_back(SortLevel{layer, order, z, NextSequence()});
}
void DrawList::PopGroup() {
  // Needs a group still open: pop_back on an empty vector is undefined.
  groups_.pop_back();
}
void DrawList::PushMask(const SpriteMask* mask) {
  masks_.push_back(mask);
}
void DrawList::PopMask() {
  masks_.pop_back();
}

}  // namespace eng
