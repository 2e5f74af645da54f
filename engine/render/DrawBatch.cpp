#include "engine/render/DrawBatch.h"

#include <cstddef>

namespace eng {
namespace {

bool Meet(const DrawBox& a, const DrawBox& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

// Greedy: of the draws whose earlier neighbours (earlier draws they meet) have all been
// drawn, take the first with the key drawn last, else the first not yet drawn, which is
// always free to go. A few hundred draws a frame make this a few tens of thousands of box
// tests, far below the cost of the state changes it saves.
std::vector<int> BatchOrder(const std::vector<DrawBox>& boxes) {
  const int n = int(boxes.size());
  std::vector<int> waiting(size_t(n), 0);  // earlier neighbours not drawn yet
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < j; ++i)
      if (Meet(boxes[size_t(i)], boxes[size_t(j)])) ++waiting[size_t(j)];
  std::vector<bool> drawn(size_t(n), false);
  std::vector<int> order;
  order.reserve(size_t(n));
  int first = 0;  // the first draw not drawn yet
  const void* key = nullptr;
  while (int(order.size()) < n) {
    while (drawn[size_t(first)]) ++first;
    int next = first;
    if (!order.empty() && boxes[size_t(first)].key != key)
      for (int k = first + 1; k < n; ++k)
        if (!drawn[size_t(k)] && waiting[size_t(k)] == 0 && boxes[size_t(k)].key == key) {
          next = k;
          break;
        }
    drawn[size_t(next)] = true;
    order.push_back(next);
    key = boxes[size_t(next)].key;
    for (int j = next + 1; j < n; ++j)
      if (!drawn[size_t(j)] && Meet(boxes[size_t(next)], boxes[size_t(j)])) --waiting[size_t(j)];
  }
  return order;
}

int KeyChanges(const std::vector<DrawBox>& boxes, const std::vector<int>& order) {
  int changes = 0;
  for (size_t k = 1; k < order.size(); ++k)
    if (boxes[size_t(order[k])].key != boxes[size_t(order[k - 1])].key) ++changes;
  return changes;
}

}  // namespace eng
