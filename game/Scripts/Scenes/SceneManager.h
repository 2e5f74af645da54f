// SceneManager: the base of every screen's controller. Its first-frame step switches
// multi-touch off, hands the scene's music to the sound manager (which changes the music only
// when the clip differs) and restores the music volume; a controller runs this step first,
// then its own start-up.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Scenes {

class SceneManager : public eng::Component {
 public:
  eng::AudioClipPtr backgroundMusic;

 protected:
  void Start() override;
};

}  // namespace Scenes
