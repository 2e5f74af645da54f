// LayerMask: a set of object layers (0..31) as a bit mask, and the names of the layers.
// Unnamed layers read as "" and an unknown name as layer -1, which no mask contains.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kEverything = 0xffffffffu;
  static constexpr uint32_t kNothing = 0;

  static constexpr uint32_t Of(int layer) {
    return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
  }
  static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }

  // Layer 0 is "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static void SetLayerName(int layer, std::string name);
  static std::string LayerToName(int layer);
  static int NameToLayer(std::string_view name);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
