/*
 * Keeps the layer names in one static list, where a name's index is its drawing position. Set
 * makes sure "Default" is in it, which IndexOf falls back on.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace eng {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end())
    names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::names() {
  return Layers();
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return int(i);
  // Default need not come first: with {"Back", "Default"} an unknown name gives 1.
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == "Default") return int(i);
  return 0;
}

}  // namespace eng
