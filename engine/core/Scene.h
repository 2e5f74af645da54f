// Scenes are built by C++ builders registered by name. Loading one destroys every scene
// object not marked to survive, runs the builder and raises World::sceneLoaded.
#pragma once

#include <functional>
#include <string>

namespace eng {

class World;

struct Scene {
  std::string name;
  int buildIndex = -1;
};

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(World&)>;

}  // namespace eng
