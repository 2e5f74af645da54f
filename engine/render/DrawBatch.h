// DrawBatch: the order in which a frame's queued draws reach the renderer. Draws that do not
// touch the same pixels give the same picture in either order, so a draw may move ahead of
// such draws to follow one with the same texture: every change of texture is a change of
// state for the GPU, and a software GL driver copies tens of kilobytes of state per change.
// Draws that do touch keep their order.
#pragma once

#include <vector>

namespace eng {

struct DrawBox {
  float x0, y0, x1, y1;  // the pixels a draw may touch, edges included
  const void* key;       // what changes state between draws (the texture; none for a fill)
};

// The indices of `boxes` in drawing order: a permutation in which every pair of boxes that
// meet keeps its order, and draws with the same key follow each other where that allows.
std::vector<int> BatchOrder(const std::vector<DrawBox>& boxes);

// How many times the key changes from one draw to the next in that order.
int KeyChanges(const std::vector<DrawBox>& boxes, const std::vector<int>& order);

}  // namespace eng
