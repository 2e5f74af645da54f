// FirstScene: the start-up scene's one job: apply the app-wide settings on the first frame
// and hand over to the car selection screen.
#pragma once

#include "engine/core/World.h"

namespace Scenes {

class FirstScene : public eng::ComponentT<FirstScene> {
 protected:
  void Start() override;
};

}  // namespace Scenes
