/*
 * Maps layer numbers to names and back through one shared table, and builds bit masks from names.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace eng {
namespace {
// Filled on first call, so it is ready even for use during static initialization.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) Names()[layer] = std::move(name);
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? Names()[layer] : std::string();
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold "", so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name gives -1, which adds no bit; "Default" and "Water" give 1 | 16 = 17.
  for (auto n : names) mask |= Of(NameToLayer(n));
  return mask;
}

}  // namespace eng
