// The controller of a screen that is not built yet: the shared first-frame step only (music,
// single touch), so the scene flow can be walked end to end.
#pragma once

#include "Scripts/Scenes/SceneManager.h"

namespace Scenes {

class PlaceholderSceneManager : public eng::ComponentT<PlaceholderSceneManager, SceneManager> {};

}  // namespace Scenes
